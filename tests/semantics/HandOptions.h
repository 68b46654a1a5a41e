#pragma once
// Options put on arguments by hand, as the option search would leave them:
// each written as its display text, "a c (b)" for a and c IN and b OUT.

#include <initializer_list>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/Labeling.h"
#include "model/Theory.h"

namespace velmora::test {

inline TArg& ArgNamed(const TTheory& theory, const std::string& word) {
    TArg* arg = theory.ArgOfName(word + " ");
    if (arg == nullptr)
        throw std::invalid_argument("no argument named '" + word + "'");
    return *arg;
}

// Reads "a c (b)" into a labeling owned by `owner` (or by none).
inline std::unique_ptr<TProofLabeling> LabelingOf(TTheory& theory, const std::string& text,
                                                  TArg* owner = nullptr) {
    auto labeling = std::make_unique<TProofLabeling>(theory, owner);
    std::string in = text;
    std::string out;
    if (auto open = text.find('('); open != std::string::npos) {
        in = text.substr(0, open);
        out = text.substr(open + 1, text.find(')', open) - open - 1);
    }
    std::istringstream inWords(in);
    for (std::string word; inWords >> word;)
        labeling->InSet.Add(ArgNamed(theory, word));
    std::istringstream outWords(out);
    for (std::string word; outWords >> word;)
        labeling->OutSet.Add(ArgNamed(theory, word));
    return labeling;
}

// Appends options to the argument named `word`, in the order given.
inline void AddOptions(TTheory& theory, const std::string& word,
                       std::initializer_list<const char*> options) {
    TArg& arg = ArgNamed(theory, word);
    for (const char* option : options)
        arg.Options.push_back(LabelingOf(theory, option, &arg));
}

template <typename List> std::vector<std::string> Texts(const List& labelings) {
    std::vector<std::string> texts;
    for (const auto& labeling : labelings)
        texts.push_back(labeling->DisplayText());
    return texts;
}

} // namespace velmora::test
