#pragma once
// The examples the program carries: 35 examples of a title line and one
// statement line each, 70 lines of plain ASCII.

#include <string>
#include <vector>

namespace velmora {

const std::vector<std::string>& BuiltInExamples();

} // namespace velmora
