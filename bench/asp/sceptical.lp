% Sceptical acceptance of query(X): with an encoding whose answer sets are
% exactly the extensions (complete.lp with preferred.lp and
% --enum-mode=domRec, or stable.lp), every answer set is listed, and the one
% atom shown, missing, stands in those that lack X: X is sceptically
% accepted when no answer shows it. With semi-stable.lp only one extension
% per maximal range is listed, so the answer is exact only where no two
% semi-stable extensions share a range.
missing :- query(X), not in(X).
#show.
#show missing/0.
