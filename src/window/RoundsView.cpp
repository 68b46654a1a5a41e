/*
 * Steps through the rounds of the grounded labelling. A change of round is clamped to the theory's
 * range and updates the title and both buttons at once, while the round's text is left to a
 * background job. Shown holds the round on display, and both the text and the graph's colouring
 * are made from it. SetTheory comes first and starts again at round 0; without a theory, stepping
 * does nothing and showing a round blanks the labels.
 */
#include "window/RoundsView.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "games/RoundsText.h"
#include "window/GameWork.h"
#include "window/GraphWindow.h"

namespace velmora {

namespace {

// A round's line shows this many characters at most: a large theory's
// names would make a label too long to lay out.
constexpr qsizetype kShownChars = 4000;

} // namespace

TRoundsView::TRoundsView(TGraphWindow& graph, QWidget* parent)
    : QWidget(parent), Graph(graph), Work(new TGameWork(this)) {
    CreateControls();
}

TRoundsView::~TRoundsView() = default;

void TRoundsView::CreateControls() {
    setObjectName("RoundsView");
    auto* column = new QVBoxLayout(this);
    auto* steps = new QHBoxLayout;
    column->addLayout(steps);
    BackButton = new QPushButton("< Round", this);
    BackButton->setObjectName("RoundBack");
    BackButton->setToolTip("The round before");
    steps->addWidget(BackButton);
    NextButton = new QPushButton("Round >", this);
    NextButton->setObjectName("RoundNext");
    NextButton->setToolTip("The next round");
    steps->addWidget(NextButton);
    RoundTitle = new QLabel(this);
    RoundTitle->setObjectName("RoundTitle");
    steps->addWidget(RoundTitle, 1);
    auto* about = new QLabel("Round 0 labels every argument UNDEC; each round then puts IN "
                             "every argument whose attackers are all OUT, and OUT every argument "
                             "an IN argument attacks, until nothing changes.",
                             this);
    about->setWordWrap(true);
    column->addWidget(about);
    RoundText = new QLabel(this);
    RoundText->setObjectName("RoundText");
    RoundText->setWordWrap(true);
    RoundText->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred); // wraps, never widens
    RoundText->setTextFormat(Qt::PlainText);
    RoundText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(RoundText);
    column->addStretch(1);
    connect(BackButton, &QPushButton::clicked, this, [this] { Step(-1); });
    connect(NextButton, &QPushButton::clicked, this, [this] { Step(1); });
}

void TRoundsView::SetTheory(std::shared_ptr<const TGameTheory> theory) {
    Theory = std::move(theory);
    ShowRound(0);
}

void TRoundsView::Step(int by) {
    if (!Theory)
        return;
    // Signed 64-bit arithmetic lets a step back from round 0 become -1 and be clamped to 0, where
    // unsigned arithmetic would wrap to a huge round. With Last = 2, a step of 1 from round 2
    // gives 3 and stays at 2.
    const auto wanted = static_cast<std::int64_t>(Shown) + by;
    ShowRound(static_cast<std::uint32_t>(
        std::clamp<std::int64_t>(wanted, 0, static_cast<std::int64_t>(Theory->Rounds.Last))));
}

void TRoundsView::ShowRound(std::uint32_t round) {
    // Comes before the test for a theory, so that a job still writing an earlier round's line is
    // stopped even when the labels are only to be blanked.
    Work->Stop();
    if (!Theory) {
        RoundTitle->clear();
        RoundText->clear();
        return;
    }
    Shown = std::min(round, Theory->Rounds.Last);
    RoundTitle->setText(QString("Round %1 of %2").arg(Shown).arg(Theory->Rounds.Last));
    BackButton->setEnabled(Shown > 0);
    NextButton->setEnabled(Shown < Theory->Rounds.Last);
    // A hidden view leaves the graph's colours alone; ColourGraph can still be called directly.
    if (isVisible())
        ColourGraph();
    auto line = std::make_shared<std::string>();
    RoundText->setText("...");
    // The job takes its own copies of the theory pointer and the round, so a later SetTheory or
    // Step changes nothing under it. It touches no widget: the text passes through the shared
    // string to the second function, which fills the label.
    Work->Start(
        [theory = Theory, line, shown = Shown](const TRunControl&) {
            *line = RoundLine(*theory->Theory, theory->Rounds, shown);
        },
        [this, line](bool) {
            QString text = QString::fromStdString(*line);
            // The ellipsis comes on top of the limit, so a cut text holds 4001 characters.
            if (text.size() > kShownChars)
                text = text.left(kShownChars) + QChar(0x2026);
            RoundText->setText(text);
            emit RoundWritten();
        });
}

TColouring TRoundsView::Colouring() const {
    TColouring colouring;
    if (!Theory)
        return colouring;
    // Entries are pushed in id order, so an entry's index is its argument's id. A label that is
    // neither In nor Out becomes Undec.
    colouring.reserve(Theory->Names.size());
    for (std::uint32_t arg = 0; arg < Theory->Names.size(); ++arg) {
        const TLabel label = Theory->Rounds.LabelAt(arg, Shown);
        colouring.push_back(label == TLabel::In    ? TNodeLabel::In
                            : label == TLabel::Out ? TNodeLabel::Out
                                                   : TNodeLabel::Undec);
    }
    return colouring;
}

void TRoundsView::ColourGraph() {
    if (Theory)
        Graph.ShowColouring(Colouring(), QString("Coloured by round %1 of %2 of the grounded "
                                                 "labelling")
                                             .arg(Shown)
                                             .arg(Theory->Rounds.Last));
}

} // namespace velmora
