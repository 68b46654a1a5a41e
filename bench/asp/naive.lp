% Naive sets, from the definition: conflict-free sets that no other
% conflict-free set contains, so every argument outside that does not
% attack itself attacks a member or is attacked by one. Facts: arg(X),
% att(X,Y) (X attacks Y).
{ in(X) } :- arg(X).
:- in(X), in(Y), att(X,Y).
conflicting(X) :- in(Y), att(X,Y).
conflicting(X) :- in(Y), att(Y,X).
:- arg(X), not in(X), not att(X,X), not conflicting(X).
