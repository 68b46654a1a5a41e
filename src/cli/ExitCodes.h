#pragma once
// The exit statuses of every command-line mode, named once.

namespace velmora {

inline constexpr int kExitOk = 0;
// The input cannot be read, the theory cannot be written in the format asked
// for, or the output cannot be written.
inline constexpr int kExitInputError = 1;
inline constexpr int kExitUsage = 2;
// The mode wrote what it could, but a limit cut its results (the depth, the
// defence combination bound, the ambiguous arguments, a list's cap, the
// memory bound, a stop); the last line of standard error says which.
inline constexpr int kExitResultsCut = 3;
// A checked answer is not right (velmora --check).
inline constexpr int kExitWrongAnswer = 4;

} // namespace velmora
