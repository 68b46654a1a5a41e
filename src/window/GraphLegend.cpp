#include "window/GraphLegend.h"

#include <algorithm>
#include <string>

#include <QHBoxLayout>
#include <QLabel>

#include "drawing/LabelStyle.h"

namespace velmora {

namespace {

QString Text(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

} // namespace

TGraphLegend::TGraphLegend(QWidget* parent) : QWidget(parent) {
    setObjectName("Legend");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    for (TNodeLabel label :
         {TNodeLabel::In, TNodeLabel::Out, TNodeLabel::Undecided, TNodeLabel::InAndOut}) {
        const TLabelStyle& style = StyleOf(label);
        auto* sample = new QLabel(Text(style.Legend), this);
        sample->setStyleSheet(QString("QLabel { background: %1; color: %2; border: %3px %4 %5; "
                                      "border-radius: 5px; padding: 2px 8px; }")
                                  .arg(Text(style.Fill), Text(style.Text))
                                  .arg(style.BorderWidth >= 2 ? 2 : 1)
                                  .arg(style.Dashed ? "dashed" : "solid", Text(style.Border)));
        row->addWidget(sample);
        Samples[static_cast<std::size_t>(label)] = sample;
    }
    Ring = new QLabel("clicked or stepped", this);
    Ring->setObjectName("RingSample");
    Ring->setToolTip("The dotted ring marks the argument clicked, or the one whose search "
                     "is stepped through");
    Ring->setStyleSheet("QLabel { border: 2px dotted #000000; border-radius: 9px; "
                        "padding: 2px 8px; }");
    row->addWidget(Ring);
    row->addStretch(1);
    Follow({});
}

void TGraphLegend::Follow(const TColouring& colouring) {
    const bool both = std::ranges::find(colouring, TNodeLabel::InAndOut) != colouring.end();
    Samples[static_cast<std::size_t>(TNodeLabel::InAndOut)]->setVisible(both);
}

bool TGraphLegend::ShowsInAndOut() const {
    return !Samples[static_cast<std::size_t>(TNodeLabel::InAndOut)]->isHidden();
}

} // namespace velmora
