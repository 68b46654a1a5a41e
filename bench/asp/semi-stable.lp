% Semi-stable extensions: the complete extensions whose range (members and
% the arguments they attack) is subset-maximal. Used with complete.lp and
%   --heuristic=Domain --enum-mode=domRec
range(X) :- in(X).
range(X) :- defeated(X).
#heuristic range(X) : arg(X). [1,true]
