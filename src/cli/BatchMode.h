#pragma once
// `velmora --batch -p TASK[,TASK...] [--timeout SECONDS] [--jobs N]
// [--memory MB] [--csv FILE] [--part K/N] [-a ARG] PATH...`: every theory
// file of the paths with every task, each run by the solver interface in a
// child process of its own, into one CSV table on standard output or in
// FILE. A terminal sees a progress bar on standard error while the runs go
// on; every batch ends standard error with its summary line. The program
// that answers solver tasks alone runs batches too: it is small, so
// starting each run costs it little, and a run's peak memory is the run's.

#include <span>
#include <string>
#include <vector>

#include "cli/CommandLine.h"

namespace velmora {

// Whether the words before "--" ask for a batch.
bool WantsBatch(std::span<const std::string> options);
// The same of all the words, "--" and what follows included.
bool AsksForBatch(const std::vector<std::string>& args);

int RunBatchMode(const TCommandLine& line);

} // namespace velmora
