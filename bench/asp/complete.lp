% Complete extensions, from the definition: a conflict-free set that holds
% exactly the arguments it defends. Facts: arg(X), att(X,Y) (X attacks Y).
{ in(X) } :- arg(X).
% Conflict-free: no member attacks a member.
:- in(X), in(Y), att(X,Y).
% Defeated: attacked by a member.
defeated(X) :- in(Y), att(Y,X).
% Undefended: some attacker of X is not defeated.
undefended(X) :- att(Y,X), not defeated(Y).
% Admissible: every member is defended; complete: every defended argument
% is a member.
:- in(X), undefended(X).
:- arg(X), not in(X), not undefended(X).
