/*
 * Explains an argument's standing in the chosen game and links the resulting strategy tree to the
 * graph. Explain clears the old result and starts a background job; ShowExplanation then takes the
 * result, fills the tree and selects its first move. A change of selection runs MovePicked, which
 * highlights the move on the graph and writes its lines. Explanation is null from the start of a
 * job until its result is shown, and after SetTheory.
 */
#include "window/WhyView.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "games/GameText.h"
#include "games/RuleText.h"
#include "window/DisputeModel.h"
#include "window/GameWork.h"
#include "window/GraphView.h"

namespace velmora {

namespace {

// The levels of a strategy that show unfolded at first.
constexpr int kUnfoldedLevels = 6;

QString Joined(const std::vector<std::string>& lines) {
    QStringList list;
    for (const std::string& line : lines)
        list << QString::fromStdString(line);
    return list.join('\n');
}

} // namespace

TWhyView::TWhyView(TGraphView& graph, QWidget* parent)
    : QWidget(parent), Graph(graph), Work(new TGameWork(this)), Model(new TDisputeModel(this)) {
    CreateControls();
}

TWhyView::~TWhyView() = default;

void TWhyView::CreateControls() {
    setObjectName("WhyView");
    auto* column = new QVBoxLayout(this);
    auto* pick = new QHBoxLayout;
    column->addLayout(pick);
    GameBox = new QComboBox(this);
    GameBox->setObjectName("WhyGame");
    GameBox->addItems({"Grounded game", "Preferred game"});
    GameBox->setToolTip("The grounded game: the proponent may not repeat its own move on a line. "
                        "The preferred game: the proponent's moves may not conflict, and the "
                        "opponent may not repeat its own move on a line.");
    pick->addWidget(GameBox);
    ArgField = new QLineEdit(this);
    ArgField->setObjectName("WhyArgument");
    ArgField->setPlaceholderText("argument");
    ArgField->setToolTip("Click an argument's node, or type its name and press Enter");
    pick->addWidget(ArgField, 1);
    ExplainButton = new QPushButton("E&xplain", this);
    ExplainButton->setObjectName("ExplainButton");
    pick->addWidget(ExplainButton);
    Verdict = new QLabel(
        "Click an argument's node, or type its name, to see why it stands or falls.", this);
    Verdict->setObjectName("Verdict");
    Verdict->setWordWrap(true);
    Verdict->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred); // wraps, never widens
    Verdict->setTextFormat(Qt::PlainText);
    column->addWidget(Verdict);
    Tree = new QTreeView(this);
    Tree->setObjectName("WhyTree");
    Tree->setModel(Model);
    Tree->setHeaderHidden(true);
    Tree->setUniformRowHeights(true);
    Tree->setIndentation(14);
    column->addWidget(Tree, 1);
    MoveLine = new QLabel(this);
    MoveLine->setObjectName("MoveLine");
    MoveLine->setWordWrap(true);
    MoveLine->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred); // wraps, never widens
    MoveLine->setTextFormat(Qt::PlainText);
    column->addWidget(MoveLine);
    auto* strip = new QHBoxLayout;
    column->addLayout(strip);
    StatusLine = new QLabel(this);
    StatusLine->setObjectName("WhyStatus");
    StatusLine->setWordWrap(true);
    StatusLine->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred); // wraps, never widens
    strip->addWidget(StatusLine, 1);
    StopButton = new QPushButton("Stop", this);
    StopButton->setObjectName("WhyStop");
    StopButton->hide();
    strip->addWidget(StopButton);

    connect(ExplainButton, &QPushButton::clicked, this, [this] { ExplainNamed(); });
    connect(ArgField, &QLineEdit::returnPressed, this, [this] { ExplainNamed(); });
    // The activated signal follows the user's choice, not an index set by code. A shown
    // explanation is worked out again for the new game; without one, the choice waits for the next
    // Explain.
    connect(GameBox, &QComboBox::activated, this, [this] {
        if (Explanation)
            Explain(Explanation->Arg);
    });
    connect(StopButton, &QPushButton::clicked, this, [this] { StopExplaining(); });
    // Connected after setModel, which gives the tree a new selection model; a connection made to
    // an earlier one would not hear the tree's selection.
    connect(Tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& index) { MovePicked(index); });
}

void TWhyView::SetTheory(std::shared_ptr<const TGameTheory> theory) {
    // Stopped before Theory is replaced, because ShowExplanation reads names from Theory, and a
    // result from the old theory would be shown with the wrong names.
    Work->Stop();
    StopButton->hide();
    Theory = std::move(theory);
    Explanation.reset();
    Model->Clear();
    MoveLine->clear();
    StatusLine->clear();
    Verdict->setText("Click an argument's node, or type its name, to see why it stands or falls.");
}

void TWhyView::ExplainNamed() {
    if (!Theory)
        return;
    const std::string name = ArgField->text().toStdString();
    if (const std::optional<std::uint32_t> arg = Theory->Find(name)) {
        Explain(*arg);
        return;
    }
    Verdict->setText(QString("The theory has no argument named \"%1\".").arg(ArgField->text()));
    // Emitted for an unknown name too, so that a listener gets an answer; the tree and any earlier
    // explanation stay as they are.
    emit Explained();
}

void TWhyView::Explain(std::uint32_t arg) {
    if (!Theory || arg >= Theory->Names.size())
        return;
    ArgField->setText(QString::fromStdString(Theory->TypedName(arg)));
    // The index follows the order in which CreateControls adds the items: 0 is the grounded game,
    // anything else the preferred one.
    const TGame game = GameBox->currentIndex() == 0 ? TGame::Grounded : TGame::Preferred;
    auto explanation = std::make_shared<TExplanation>();
    LeaveGraph();
    Model->Clear();
    MoveLine->clear();
    Explanation.reset();
    Verdict->setText(QString("Explaining %1...").arg(QString::fromStdString(Theory->Names[arg])));
    StatusLine->clear();
    StopButton->show();
    // The job holds its own theory pointer and fills a fresh TExplanation, which becomes the
    // view's own only in ShowExplanation. The qualified name is needed to reach the free function,
    // as this method has the same name.
    Work->Start(
        [theory = Theory, explanation, arg, game](const TRunControl& control) {
            *explanation = velmora::Explain(theory->Graph, theory->Rounds, arg, game, control);
        },
        [this, explanation](bool overBound) { ShowExplanation(explanation, overBound); });
}

void TWhyView::StopExplaining() {
    // With no job under way, the verdict of a finished explanation must not be overwritten.
    if (!Work->Busy())
        return;
    Work->Stop();
    StopButton->hide();
    Verdict->setText("The explanation was stopped.");
    emit Explained();
}

void TWhyView::ShowExplanation(const std::shared_ptr<TExplanation>& explanation, bool overBound) {
    StopButton->hide();
    // Set before move 0 is selected below: MovePicked runs during that selection, and with a null
    // Explanation it would clear the move line instead of filling it.
    Explanation = explanation;
    Verdict->setText(QString::fromStdString(VerdictLine(*explanation, Theory->Names)));
    // A cut takes precedence over a stop, and overBound only chooses the wording of a stop. In
    // other cases the line stays empty, as Explain left it.
    if (explanation->Cut)
        StatusLine->setText(QString::fromStdString(CutLine(*explanation->Cut)));
    else if (explanation->End == TEnd::Stopped)
        StatusLine->setText(overBound ? "The explanation was stopped at the memory bound: the "
                                        "tree is partial."
                                      : "The explanation was stopped: the tree is partial.");
    Model->Show(explanation->Tree, Theory);
    // Depths count from 0, so a depth of 5 unfolds six levels.
    Tree->expandToDepth(kUnfoldedLevels - 1);
    if (!explanation->Tree.Moves.empty())
        SelectMove(0);
    emit Explained();
}

void TWhyView::SelectMove(std::size_t move) {
    const QModelIndex index = Model->IndexOf(move);
    if (!index.isValid())
        return;
    // Changing the current index is what triggers MovePicked, so the graph and the move line
    // follow without a call from here.
    Tree->setCurrentIndex(index);
    Tree->scrollTo(index);
}

void TWhyView::MovePicked(const QModelIndex& index) {
    const std::optional<std::size_t> at = Model->MoveAt(index);
    // An index that stands for no move takes the highlight off the graph, so that no earlier move
    // stays marked.
    if (!at || !Explanation) {
        LeaveGraph();
        MoveLine->clear();
        return;
    }
    const TMove& move = Explanation->Tree.Moves[*at];
    Graph.Highlight({move.Arg});
    // Tested before Answers serves as an index into Moves, since kNoMove names no entry. When a
    // move of b answers one of a, the attack is given as b, then a.
    if (move.Answers == kNoMove)
        Graph.ClearAttack();
    else
        Graph.HighlightAttack(move.Arg,
                              Explanation->Tree.Moves[static_cast<std::size_t>(move.Answers)].Arg);
    MoveLine->setText(Joined(MoveLines(*Explanation, Theory->Graph, *at, Theory->Names)));
}

void TWhyView::LeaveGraph() {
    Graph.Highlight({});
    Graph.ClearAttack();
}

} // namespace velmora
