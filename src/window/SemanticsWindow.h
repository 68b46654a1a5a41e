#pragma once
// The Semantics window: the user ticks the semantics to see, and it shows
// their extensions from the shown run as three-valued labellings, one line
// each ("a (b) [c]"), each list under its heading. The run lists the ticked
// semantics on its own thread; the window only shows the lines it made.
// The ticks last while the program runs and are kept in the settings for
// the next start.

#include <vector>

#include <QWidget>

#include "solver/Extension.h"
#include "window/OutputPane.h"

class QCheckBox;
class QLabel;

namespace velmora {

class TSemanticsWindow : public QWidget {
    Q_OBJECT

public:
    explicit TSemanticsWindow(QWidget* owner);

    // The ticked semantics, in the order of their list.
    std::vector<TSemantics> Ticked() const;
    // The lines of the shown run, replacing what stood there.
    void ShowLabellings(const TPaneContent& content);

    // The ticks as the settings keep them, and kept there.
    static std::vector<TSemantics> SavedTicks();
    static void SaveTicks(const std::vector<TSemantics>& ticked);

signals:
    // A tick changed: the next run lists what Ticked() gives.
    void TicksChanged();

private:
    std::vector<QCheckBox*> Boxes; // in the order of kSemanticsNames
    QLabel* Note = nullptr;
    TOutputPane* Lines = nullptr;
};

} // namespace velmora
