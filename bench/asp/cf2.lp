% CF2 extensions, by the characterisation of Gaggl and Woltran: E is a CF2
% extension exactly when it is conflict-free and naive in the framework
% left when the arguments of D are removed and so are the attacks between
% its strongly connected components, where D is the least fixpoint of
%   Delta(S) = { a | a member b other than a attacks a, and a does not
%                reach b through the arguments outside S }.
% D is guessed and checked to be a fixpoint only: Delta grows with S, so
% every fixpoint holds the least one, and E naive in what a larger
% fixpoint leaves is naive in what the least one leaves (an argument
% between the two is attacked by a member within its component there).
% One E may then come with several fixpoints: list and count with
% --project, which gives each set of in/1 atoms once.
% Facts: arg(X), att(X,Y) (X attacks Y).
{ in(X) } :- arg(X).
:- in(X), in(Y), att(X,Y).
{ d(X) } :- arg(X).
% A path from X to Y through arguments outside D.
reach(X,Y) :- att(X,Y), not d(X), not d(Y).
reach(X,Z) :- reach(X,Y), att(Y,Z), not d(Z).
delta(X) :- in(Y), att(Y,X), X != Y, not reach(X,Y).
:- d(X), not delta(X).
:- delta(X), not d(X).
% Naive in what is left: every argument left outside E that does not attack
% itself conflicts with a member in its own component.
conflicting(X) :- in(Y), att(X,Y), reach(Y,X).
conflicting(X) :- in(Y), att(Y,X), reach(X,Y).
:- arg(X), not in(X), not d(X), not att(X,X), not conflicting(X).
#project in/1.
