% Semi-stable extensions: the complete extensions whose range (members and
% the arguments they attack) is subset-maximal. Used with complete.lp and
%   --heuristic=Domain --enum-mode=domRec
% clingo then gives one answer set per maximal range: of several semi-stable
% extensions with the same range (the two of a mutual attack), it lists one,
% so its lists and counts can fall short, and a sceptical answer read from
% them (sceptical.lp) can say accepted where an extension of a range already
% listed lacks the argument.
range(X) :- in(X).
range(X) :- defeated(X).
#heuristic range(X) : arg(X). [1,true]
