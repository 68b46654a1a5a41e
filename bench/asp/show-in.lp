% What a listed answer set shows: its extension's arguments, as the program
% prints them for EE.
#show in/1.
