// `velmora --help` (or -h) and `velmora --version`.
#include <ostream>

#include "cli/CommandLine.h"
#include "cli/Usage.h"

namespace velmora {

namespace {

// Has no line end of its own, unlike the help text, which closes with one. RunHelp adds it.
constexpr const char* kVersion = "velmora 0.1.0";

// A raw string, printed exactly as it stands here, so spaces and line breaks count. The text
// starts right after the opening parenthesis, which keeps a blank line from appearing first, and
// it must not contain a closing parenthesis directly followed by a double quote, since that pair
// ends the literal. Its facts are typed by hand and must change together with the code: the 10 s
// for a named pipe is kPipeWait, and the pane names are those IsPaneName accepts. The list of
// semantics codes has to stay, because the error for an unknown code sends the user here.
constexpr const char* kHelp = R"(Usage: velmora                     open the window
       velmora --window FILE       open the window with FILE loaded and run
       velmora --report [FILE]     print the analysis of a theory
       velmora --convert [FILE] --to FORMAT
                                   print the theory in another format
       velmora --draw [FILE] --to svg|png|pdf|dot|tikz [--color WHAT]
                                   draw the attack graph
       velmora --explain ARG [--semantics grounded|preferred] [FILE]
                                   why ARG stands or falls: the winner's
                                   strategy in the argument game
       velmora --rounds [FILE]     the grounded labelling round by round
       velmora -p TASK -f FILE [-a ARG] [-fo FORMAT] [--memory MB]
                                   solve a task of the argumentation
                                   competition, as its solvers do
       velmora --problems          list those tasks
       velmora --batch -p TASK[,TASK...] [--timeout SECONDS] [--jobs N]
               [--memory MB] [--csv FILE] [--part K/N] [-a ARG] PATH...
                                   run tasks over a benchmark set
       velmora --check SEMANTICS THEORY ANSWER [--show]
                                   check an answer: the extensions listed
                                   in ANSWER, one set per line
       velmora --exercise SEMANTICS [--args N] [--seed S]
                                   write a theory worth solving
       velmora --help | --version

The theory is read from FILE, or from standard input when FILE is "-" or
absent, in the input notation: one statement per line or separated by
commas; the first word names an argument, the words after it its attackers
("a b c": b and c attack a). A named pipe that no program opens for writing
within 10 s is given up. After "--" a word is a file name even when it
begins with "-"; each option is given at most once.

A file's extension gives its format: .apx for APX, .tgf for TGF, .af or .i23
for ICCMA'23, anything else the input notation.
  --format NAME   read the input as notation, apx, tgf or iccma whatever
                  its name

Options of the drawing:
  --color WHAT    colour the arguments IN, OUT or neither by grounded,
                  preferred:N, semi-stable:N or stable:N (N from 1, in the
                  Extensions pane's order) or by a labeling as the panes
                  write it, such as 'a c (b)'
  --depth TEXT    the search depth of the run that finds the extensions

Options of the batch (PATH: a file, or a folder searched for .af, .i23,
.apx, .tgf and .txt files; DC and DS tasks ask about -a ARG, or else about
the argument in the file beside the instance, "x.af.arg"):
  --timeout S     each run's time-out in seconds (default 60)
  --jobs N        how many runs at once (default: the cores this process may
                  use)
  --memory MB     each run's memory bound (default 2048)
  --csv FILE      write the table to FILE instead of standard output
  --part K/N      run only the Kth of every N instances, for a scheduler
The table has one row per file and task, sorted by file, then task:
file,task,argument,status,answer,seconds,peak_mb, the status being
answered, timeout, memory or error. A batch whose table is written exits 0,
whatever its rows say.

Options of the explanation:
  --semantics NAME  the game: grounded (the default), which the proponent
                  wins exactly for the grounded extension's arguments, or
                  preferred, which it wins for those of some preferred
                  extension

Options of the report:
  --pane NAME     print only the lines of one pane: rephrased, trace,
                  options, extensions or labellings
  --semantics LIST
                  list the extensions of these semantics as three-valued
                  labellings, 'IN (OUT) [UNDEC]', under [labellings]; LIST
                  is codes separated by commas, or all: CF, AD, NA, CO, GR,
                  PR, ST, SST, STG, ID, EA, CF2, STG2 (as for -p)
  --depth TEXT    the search depth, as typed into the depth field
                  (default 100)
  --no-trace      run with the trace switched off

Options of the check and the exercise (SEMANTICS is grounded, complete,
preferred, stable, semi-stable, stage, ideal, admissible or naive):
  --show          print the extensions after the check
  --args N        the exercise's number of arguments, 1 to 100 (default 6)
  --seed S        the seed the exercise is drawn from, 0 to 2^64-1: the
                  same seed gives the same theory (default: a fresh one,
                  named on standard error with the question)
An answer's line is a set as the panes write it: the IN names ('a c' or
'<Empty>'), then, if given, the OUT names in parentheses and the UNDEC
names in brackets ('a c (b) [d]'); each is checked.

The report ends standard error with a summary line: the number of preferred,
semi-stable and stable extensions, the run's time, and every limit that cut
the results, with what to do about it.

Exit status: 0 on success, 1 when the input cannot be read, the theory
cannot be written in the format asked for or the output cannot be written,
2 on bad usage, 3 when the report is written but a limit (the depth, the
defence combination bound, the ambiguous arguments, a list's cap of 1000,
the engine's time, the memory bound, a stop) cut its results, or when a conversion or a check stopped at the
memory bound and wrote nothing, or when an explanation's tree is cut at
10,000 moves or the rounds at 128 MB; 4 when a checked answer is not right.
A check exits 1 also on an answer's line that names no argument of the
theory, an exercise when no theory worth solving turned up, and an
explanation when the theory has no argument of that name.
)";

// The match is exact and heeds case: "--Help" is not a help word. "--version" counts as one too,
// since one mode answers both questions; RunHelp tells them apart later.
bool IsHelpWord(const std::string& word) {
    return word == "--help" || word == "-h" || word == "--version";
}

// Claims the command line only when the help word is its sole word. With "--help --pane" the size
// is 2 and the answer is false, so the words are left to the other modes; the report's own parser
// refuses "--help" as an unknown option. The size is tested first, so an empty command line gives
// false without touching options[0].
bool WantsHelp(std::span<const std::string> options) {
    return options.size() == 1 && IsHelpWord(options[0]);
}

// Reads no input and takes no file. It looks at Args[0] without a check, so it may be called only
// when there is at least one word, as is the case once WantsHelp has accepted the command line.
int RunHelp(const TCommandLine& line) {
    // Anything but "--version" prints the help, which is how "-h" and "--help" come to share one
    // branch.
    const bool version = line.Args[0] == "--version";
    line.Out << (version ? kVersion : kHelp);
    // Only the version needs this; after the help it would print an extra blank line.
    if (version)
        line.Out << '\n';
    // The check comes after the last write, so that a failure in any part of the output counts. A
    // failed write ends in the same status as unreadable input, the 1 that the help text promises
    // for output that cannot be written.
    return Written(line.Out, line.Err, version ? "version" : "help") ? kExitOk : kExitInputError;
}

} // namespace

// A const object at namespace scope is private to its file by default; "extern" makes this one
// visible to the others. It pairs the test with the action, and is the sole way to reach the two
// functions from outside, as they sit in the unnamed namespace.
extern const TMode kHelpMode{WantsHelp, RunHelp};

} // namespace velmora
