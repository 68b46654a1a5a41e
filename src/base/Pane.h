#pragma once
// A pane is an ordered list of text lines that a run writes into. The core
// writes every report through this interface; the window copies the finished
// lines into its widgets afterwards.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

class Pane {
public:
    virtual ~Pane() = default;

    virtual void Clear() = 0;
    virtual void Append(std::string_view line) = 0;
    // Takes the lines by value: a caller that hands over its vector with
    // std::move spares a copy of every line.
    virtual void AppendLines(std::vector<std::string> lines);
    virtual std::size_t Count() const = 0;
    virtual const std::string& Line(std::size_t index) const = 0;
    // True when the pane takes no more lines (a bounded pane past its
    // bound), so a writer can stop making them.
    virtual bool Full() const { return false; }

    // Lines worth showing in place of the pane's own while the run goes on
    // (results found before the run's end). It may be called from any of
    // the run's threads, so a pane that shows them must take them over
    // safely; the pane's own lines stay as they are. Most panes ignore it.
    virtual void Preview(std::vector<std::string> lines);
};

// A warning as every pane shows one: the line between two "***" lines.
std::vector<std::string> WarningLines(std::string line);
// Appends WarningLines(line).
void AppendWarning(Pane& pane, std::string line);
// Whether `lines` are one warning, as WarningLines makes it.
bool IsWarning(const std::vector<std::string>& lines);

// The pane that runs write into: lines kept in memory, in order.
class MemoryPane final : public Pane {
public:
    void Clear() override { Lines.clear(); }
    void Append(std::string_view line) override { Lines.emplace_back(line); }
    void AppendLines(std::vector<std::string> lines) override;
    std::size_t Count() const override { return Lines.size(); }
    const std::string& Line(std::size_t index) const override { return Lines.at(index); }

    // All lines, a line feed between two of them.
    std::string Text() const;

    std::vector<std::string> Lines;
};

} // namespace velmora
