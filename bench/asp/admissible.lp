% Admissible sets, from the definition: conflict-free sets that attack
% every attacker of each member. Facts: arg(X), att(X,Y) (X attacks Y).
{ in(X) } :- arg(X).
:- in(X), in(Y), att(X,Y).
% Defeated: attacked by a member.
defeated(X) :- in(Y), att(Y,X).
:- in(X), att(Y,X), not defeated(Y).
