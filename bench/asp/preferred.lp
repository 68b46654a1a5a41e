% Preferred extensions: the subset-maximal complete extensions. With
%   clingo complete.lp preferred.lp FACTS --heuristic=Domain --enum-mode=domRec
% every answer set is maximal in its in/1 atoms, so -n 0 enumerates exactly
% the preferred extensions.
#heuristic in(X) : arg(X). [1,true]
