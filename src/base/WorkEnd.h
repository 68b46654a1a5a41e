#pragma once
// How a piece of work ended: the one answer that every layer gives for it
// (the solver, the run, the drawing, the command line and the window), in
// place of flags whose meaning depends on who reads them.

#include <string>
#include <utility>

namespace velmora {

enum class TEnd {
    Complete,    // the work did all it was asked
    Stopped,     // a stop request ended it, with what it had found until then
    MemoryBound, // the memory bound ended it, with what it had found until then
    Failed,      // it could not be done; the reason says why
};

struct TWorkEnd {
    TEnd End = TEnd::Complete;
    std::string Reason; // for a failure: what went wrong, in the user's terms

    static TWorkEnd Failure(std::string reason) { return {TEnd::Failed, std::move(reason)}; }

    bool Complete() const { return End == TEnd::Complete; }
    // Stopped or at the memory bound: what was found stands, but is partial.
    bool Cut() const { return End == TEnd::Stopped || End == TEnd::MemoryBound; }
};

} // namespace velmora
