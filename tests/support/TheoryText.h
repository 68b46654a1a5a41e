#pragma once
// Builds a theory from input text, as the Input pane would hand it over.

#include <string>
#include <vector>

#include "base/Lines.h"
#include "model/Parser.h"
#include "model/Theory.h"

namespace velmora::test {

// Splits `text` at line feeds into the pane's lines.
inline std::vector<std::string> Lines(const std::string& text) {
    return SplitLines(text, TLineBreaks::LineFeed);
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
