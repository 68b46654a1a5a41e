#pragma once
// The theory written back in three styles, so that the user sees how the
// input was understood.

namespace velmora {

class Pane;
class TTheory;

// Replaces the pane's text by the standard, comma and third styles.
void WriteRephrased(const TTheory& theory, Pane& pane);

} // namespace velmora
