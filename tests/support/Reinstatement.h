#pragma once
// What the option search writes for the reinstatement theory "a b, b c":
// b attacks a, c attacks b.

#include <string>
#include <vector>

namespace velmora::test {

// The trace with the trace switch on.
inline const std::vector<std::string> kReinstatementTrace = {"Partial proof options of a ",
                                                             "0:",
                                                             "  a",
                                                             "1:",
                                                             "  a (b)",
                                                             "2:",
                                                             "  a c (b)",
                                                             "3:",
                                                             "  <as previous level>",
                                                             "",
                                                             "Partial refutation options of a ",
                                                             "0:",
                                                             "  (a)",
                                                             "1:",
                                                             "  b (a)",
                                                             "2:",
                                                             "  b (a c)",
                                                             "3:",
                                                             "  <none>",
                                                             "",
                                                             "Partial proof options of b ",
                                                             "0:",
                                                             "  b",
                                                             "1:",
                                                             "  b (c)",
                                                             "2:",
                                                             "  <none>",
                                                             "",
                                                             "Partial refutation options of b ",
                                                             "0:",
                                                             "  (b)",
                                                             "1:",
                                                             "  c (b)",
                                                             "2:",
                                                             "  <as previous level>",
                                                             "",
                                                             "Partial proof options of c ",
                                                             "0:",
                                                             "  c",
                                                             "1:",
                                                             "  <as previous level>",
                                                             "",
                                                             "Partial refutation options of c ",
                                                             "0:",
                                                             "  (c)",
                                                             "1:",
                                                             "  <none>",
                                                             ""};

// The trace with the switch off: the stop lines alone.
inline const std::vector<std::string> kReinstatementStopLines = {"3:", "  <as previous level>",
                                                                 "3:", "  <none>",
                                                                 "2:", "  <none>",
                                                                 "2:", "  <as previous level>",
                                                                 "1:", "  <as previous level>",
                                                                 "1:", "  <none>"};

} // namespace velmora::test
