% Credulous acceptance of query(X): some extension holds X. With
% complete.lp, an answer set exists exactly when X is credulously accepted.
:- query(X), not in(X).
