% Stable extensions, from the definition: a conflict-free set that attacks
% every argument outside it. Facts: arg(X), att(X,Y) (X attacks Y).
{ in(X) } :- arg(X).
:- in(X), in(Y), att(X,Y).
defeated(X) :- in(Y), att(Y,X).
:- arg(X), not in(X), not defeated(X).
