#pragma once
// The theory written back in three styles, so that the user sees how the
// input was understood.

namespace velmora {

class Pane;
class TRunControl;
class TTheory;

// Replaces the pane's text by the standard, comma and third styles. The
// stop request is looked at every few thousand lines: once it came, the
// pane holds the lines made so far and the result is false.
bool WriteRephrased(const TTheory& theory, Pane& pane, const TRunControl& control);
void WriteRephrased(const TTheory& theory, Pane& pane);

} // namespace velmora
