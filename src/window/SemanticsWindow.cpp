/*
 * Keeps one tick box for each entry of kSemanticsNames, beside a pane for the lines handed to it.
 * Boxes and the name table run in parallel, so a box's index finds its semantics. A toggle first
 * saves the whole set of ticks and then emits TicksChanged, so a listener finds the settings
 * already written. The settings hold the codes of the ticked semantics, not their positions.
 */
#include "window/SemanticsWindow.h"

#include <algorithm>
#include <string_view>

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSettings>
#include <QStringList>
#include <QVBoxLayout>

#include "solver/SemanticsNames.h"

namespace velmora {

namespace {

constexpr const char* kTicksKey = "semantics/ticked";

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

TSemanticsWindow::TSemanticsWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName("SemanticsWindow");
    setWindowTitle(QStringLiteral("Semantics"));
    auto* layout = new QHBoxLayout(this);
    auto* column = new QVBoxLayout;
    // Two columns of ticks, so that a low window has room for them all.
    auto* ticks = new QGridLayout;
    const std::vector<TSemantics> saved = SavedTicks();
    for (const TSemanticsName& name : kSemanticsNames) {
        auto* box = new QCheckBox(Text(name.Heading) + " (" + Text(name.Code) + ")", this);
        box->setObjectName(QStringLiteral("Tick") + Text(name.Code));
        // Set before the signal is connected: Boxes is still being filled here, so a toggle heard
        // now would save a partial set over the stored one.
        box->setChecked(std::find(saved.begin(), saved.end(), name.Semantics) != saved.end());
        connect(box, &QCheckBox::toggled, this, [this] {
            SaveTicks(Ticked());
            emit TicksChanged();
        });
        // The size before the push is this box's index, and the grid fills column by column: with
        // 7 rows, box 6 ends the first column and box 7 starts the second at row 0.
        const int at = static_cast<int>(Boxes.size());
        constexpr int kRows = 7;
        ticks->addWidget(box, at % kRows, at / kRows);
        Boxes.push_back(box);
    }
    column->addLayout(ticks);
    column->addStretch();
    Note = new QLabel(QStringLiteral("Each run lists the ticked semantics: IN, (OUT), [UNDEC]."),
                      this);
    Note->setWordWrap(true);
    column->addWidget(Note);
    layout->addLayout(column);
    Lines = new TOutputPane(this);
    Lines->setObjectName("SemanticsLines");
    layout->addWidget(Lines, 1);
    resize(760, 520);
}

std::vector<TSemantics> TSemanticsWindow::Ticked() const {
    std::vector<TSemantics> ticked;
    for (std::size_t i = 0; i < Boxes.size(); ++i)
        if (Boxes[i]->isChecked())
            ticked.push_back(kSemanticsNames[i].Semantics);
    return ticked;
}

void TSemanticsWindow::ShowLabellings(const TPaneContent& content) {
    Lines->ShowContent(content);
}

std::vector<TSemantics> TSemanticsWindow::SavedTicks() {
    std::vector<TSemantics> ticked;
    const QSettings settings(QSettings::NativeFormat, QSettings::UserScope,
                             QStringLiteral("Velmora"), QStringLiteral("velmora"));
    const QStringList codes = settings.value(kTicksKey).toStringList();
    // Walking the name table rather than the stored list gives the ticks in table order, counts a
    // repeated code once and drops an unknown one. With nothing stored, nothing is ticked.
    for (const TSemanticsName& name : kSemanticsNames)
        if (codes.contains(Text(name.Code)))
            ticked.push_back(name.Semantics);
    return ticked;
}

void TSemanticsWindow::SaveTicks(const std::vector<TSemantics>& ticked) {
    QStringList codes;
    for (TSemantics semantics : ticked)
        codes << Text(NameOf(semantics).Code);
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Velmora"),
                       QStringLiteral("velmora"));
    settings.setValue(kTicksKey, codes);
}

} // namespace velmora
