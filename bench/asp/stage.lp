% Stage extensions: the conflict-free sets whose range (members and the
% arguments they attack) is subset-maximal. With
%   clingo stage.lp FACTS --heuristic=Domain --enum-mode=domRec
% every answer set is maximal in its range/1 atoms. clingo gives one answer
% set per maximal range, not every extension of that range, so it answers SE
% but neither counts nor lists the extensions (on a random framework of 100
% arguments with three attackers each, 10,050 ranges of 10,703 stage
% extensions). Facts: arg(X), att(X,Y) (X attacks Y).
{ in(X) } :- arg(X).
:- in(X), in(Y), att(X,Y).
defeated(X) :- in(Y), att(Y,X).
range(X) :- in(X).
range(X) :- defeated(X).
#heuristic range(X) : arg(X). [1,true]
