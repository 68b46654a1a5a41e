#pragma once
// A pane that takes lines until they hold a given number of bytes, then one
// line saying so, and drops the rest. The trace of a large theory can grow
// past any memory (every option at every level of every search); bounding it
// keeps a run's memory bounded while every result stays complete.

#include <cstddef>
#include <string>
#include <string_view>

#include "base/Pane.h"

namespace velmora {

class BoundedPane final : public Pane {
public:
    BoundedPane(Pane& inner, std::size_t byteBudget, std::string cutLine)
        : Inner(inner), Budget(byteBudget), CutLine(std::move(cutLine)) {}

    void Clear() override;
    void Append(std::string_view line) override;
    void AppendLines(std::vector<std::string> lines) override;
    std::size_t Count() const override { return Inner.Count(); }
    const std::string& Line(std::size_t index) const override { return Inner.Line(index); }
    bool Full() const override { return WasCut; }

    // True once a line was dropped.
    bool Cut() const { return WasCut; }

private:
    bool Admit(std::size_t bytes);

    Pane& Inner;
    std::size_t Budget;
    std::string CutLine;
    std::size_t Used = 0;
    bool WasCut = false;
};

} // namespace velmora
