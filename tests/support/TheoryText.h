#pragma once
// Builds a theory from input text, as the Input pane would hand it over.

#include <random>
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

// A random theory of 1 to `most` arguments n0, n1, ..., each attacking each
// (itself too) with probability 0.3: self-attacks and mutual attacks come
// with it.
inline std::string SmallRandomTheory(std::mt19937& random, int most) {
    const int count = 1 + static_cast<int>(random() % static_cast<unsigned>(most));
    std::string text;
    for (int a = 0; a < count; ++a) {
        text += "n" + std::to_string(a);
        for (int b = 0; b < count; ++b)
            if (random() % 100 < 30)
                text += " n" + std::to_string(b);
        text += ", ";
    }
    return text;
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
