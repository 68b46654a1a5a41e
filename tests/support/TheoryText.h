#pragma once
// Builds a theory from input text, as the Input pane would hand it over.

#include <sstream>
#include <string>
#include <vector>

#include "model/Parser.h"
#include "model/Theory.h"

namespace velmora::test {

// Splits `text` at line feeds into the pane's lines.
inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

inline void Read(TTheory& theory, const std::string& text) {
    theory.ClearArgs();
    ReadInput(Lines(text), theory);
}

// The names of a list, joined by '|', to compare whole lists at once.
template <typename List> std::string Names(const List& args) {
    std::string out;
    for (const TArg* arg : args) {
        if (!out.empty())
            out += '|';
        out += arg->Name;
    }
    return out;
}

} // namespace velmora::test
