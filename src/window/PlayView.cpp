/*
 * Lets a student play an argument game against the program, with the dispute shown as a tree and
 * its latest move lit up in the graph. Setting a game up and making a move both run as work beside
 * the window: the work fills or changes a TState, and its second callback puts that into State and
 * calls ShowState. State is null while work runs, so Play() then returns null and ClickArg has to
 * ask Work first. The work itself touches no widget; what it needs from them is read beforehand
 * and captured.
 */
#include "window/PlayView.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "games/Explanation.h"
#include "games/Play.h"
#include "games/RuleText.h"
#include "window/DisputeModel.h"
#include "window/GameWork.h"
#include "window/GraphView.h"

namespace velmora {

// The game and what its last step said, handed to the work and back.
// Whether the game is over is worked out with the step, off the window's
// thread: it looks at every attack still open.
struct TPlayView::TState {
    // The state holds its own share, so the theory outlives a SetTheory that replaces the view's.
    // Being declared before Game, it is also destroyed after it.
    std::shared_ptr<const TGameTheory> Theory;
    std::unique_ptr<TPlay> Game;
    std::string Message;
    bool Over = false;
    std::optional<TSide> Winner;
    bool StudentsTurn = false;
    std::vector<std::string> Ending;

    // Must follow every change to Game, since ShowState takes the result and the ending from these
    // copies. A refused move returns without it and leaves them as they were.
    void Settle() {
        Over = Game->Over();
        Winner = Game->Winner();
        StudentsTurn = Game->StudentsTurn();
        Ending = EndingLines(*Game, Theory->Names);
    }
};

namespace {

QString Text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

QString Joined(const std::vector<std::string>& lines) {
    QStringList list;
    for (const std::string& line : lines)
        list << Text(line);
    return list.join('\n');
}

// The dispute as a tree whose every move stands under the move it attacks.
TDisputeTree AsTree(const TDispute& dispute) {
    TDisputeTree tree;
    tree.Moves = dispute.Moves();
    // Parent becomes the index of the move answered; a move that answers none passes kNoMove on.
    for (TMove& move : tree.Moves)
        move.Parent = move.Answers;
    return tree;
}

// What Velmora played, in words.
std::string Played(const TPlay& play, const TGameTheory& theory) {
    const TDispute& dispute = play.Dispute();
    const TMove& move = dispute.Latest();
    // Answers is used as an index unchecked, so the latest move must be a reply. Callers ensure
    // this by calling after Respond has returned true. A reply by the opponent reads "Velmora
    // plays O b, which attacks P a."
    const TMove& answered = dispute.Moves()[static_cast<std::size_t>(move.Answers)];
    return std::string("Velmora plays ") + (move.Side == TSide::Proponent ? "P " : "O ") +
           theory.Names[move.Arg] + ", which attacks " +
           (answered.Side == TSide::Proponent ? "P " : "O ") + theory.Names[answered.Arg] + ".";
}

} // namespace

TPlayView::TPlayView(TGraphView& graph, QWidget* parent)
    : QWidget(parent), Graph(graph), Work(new TGameWork(this)), Model(new TDisputeModel(this)) {
    CreateControls();
}

TPlayView::~TPlayView() = default;

void TPlayView::CreateControls() {
    setObjectName("PlayView");
    auto* column = new QVBoxLayout(this);
    auto* pick = new QHBoxLayout;
    column->addLayout(pick);
    GameBox = new QComboBox(this);
    GameBox->setObjectName("PlayGame");
    // NewGame goes by position: index 0 is the grounded game here, and the proponent in the side
    // box below.
    GameBox->addItems({"Grounded game", "Preferred game"});
    pick->addWidget(GameBox);
    SideBox = new QComboBox(this);
    SideBox->setObjectName("PlaySide");
    SideBox->addItems({"I play the proponent", "I play the opponent"});
    pick->addWidget(SideBox);
    auto* about = new QHBoxLayout;
    column->addLayout(about);
    ArgField = new QLineEdit(this);
    ArgField->setObjectName("PlayArgument");
    ArgField->setPlaceholderText("argument");
    ArgField->setToolTip("The argument the proponent puts forward: click its node, or type its "
                         "name and press Enter");
    about->addWidget(ArgField, 1);
    NewButton = new QPushButton("&New game", this);
    NewButton->setObjectName("NewGameButton");
    about->addWidget(NewButton);
    TurnLine =
        new QLabel("Type an argument's name, or click its node, and start a new game.", this);
    TurnLine->setObjectName("TurnLine");
    TurnLine->setWordWrap(true);
    TurnLine->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred); // wraps, never widens
    // Plain text keeps an argument name with angle brackets from being read as markup.
    TurnLine->setTextFormat(Qt::PlainText);
    column->addWidget(TurnLine);
    DisputeView = new QTreeView(this);
    DisputeView->setObjectName("PlayDispute");
    DisputeView->setModel(Model);
    DisputeView->setHeaderHidden(true);
    DisputeView->setIndentation(14);
    column->addWidget(DisputeView, 1);
    MessageLine = new QLabel(this);
    MessageLine->setObjectName("PlayMessage");
    MessageLine->setWordWrap(true);
    MessageLine->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred); // wraps, never widens
    MessageLine->setTextFormat(Qt::PlainText);
    column->addWidget(MessageLine);

    connect(NewButton, &QPushButton::clicked, this, [this] { NewNamedGame(); });
    connect(ArgField, &QLineEdit::returnPressed, this, [this] { NewNamedGame(); });
}

void TPlayView::SetTheory(std::shared_ptr<const TGameTheory> theory) {
    // The work is stopped before State is reset, because its second callback would assign the old
    // theory's game to State.
    Work->Stop();
    Theory = std::move(theory);
    State.reset();
    Model->Clear();
    MessageLine->clear();
    TurnLine->setText("Type an argument's name, or click its node, and start a new game.");
}

const TPlay* TPlayView::Play() const {
    return State && State->Game ? State->Game.get() : nullptr;
}

bool TPlayView::Thinking() const {
    return Work->Busy();
}

void TPlayView::NewNamedGame() {
    if (!Theory)
        return;
    if (const std::optional<std::uint32_t> arg = Theory->Find(ArgField->text().toStdString())) {
        NewGame(*arg);
        return;
    }
    // An unknown name leaves a game already on the board as it is; just the message changes.
    MessageLine->setText(QString("The theory has no argument named \"%1\".").arg(ArgField->text()));
    emit Moved();
}

void TPlayView::NewGame(std::uint32_t arg) {
    if (!Theory || arg >= Theory->Names.size())
        return;
    // A game started by a click fills the field too, so New game then repeats it with the same
    // argument.
    ArgField->setText(Text(Theory->TypedName(arg)));
    const TGame game = GameBox->currentIndex() == 0 ? TGame::Grounded : TGame::Preferred;
    const TSide student = SideBox->currentIndex() == 0 ? TSide::Proponent : TSide::Opponent;
    auto state = std::make_shared<TState>();
    state->Theory = Theory;
    // From here until the callback there is no game: Play() returns null and the tree is empty.
    State.reset();
    Model->Clear();
    MessageLine->clear();
    TurnLine->setText("Velmora is setting the game up...");
    Work->Start(
        [state, arg, game, student](const TRunControl& control) {
            const TGameTheory& theory = *state->Theory;
            // Stays empty for the grounded game; the preferred game has its defence looked up
            // first, under the control passed to the work.
            std::optional<TExtension> defence;
            if (game == TGame::Preferred)
                defence = FindDefence(theory.Graph, theory.Rounds, arg, control).Set;
            state->Game = std::make_unique<TPlay>(theory.Graph, theory.Rounds, game, arg, student,
                                                  std::move(defence));
            // Velmora may have a move to make at once, before the student's first click; Played
            // then words it for the message line.
            if (state->Game->Respond())
                state->Message = Played(*state->Game, theory);
            state->Settle();
        },
        [this, state](bool) {
            State = state;
            ShowState();
        });
}

void TPlayView::ClickArg(std::uint32_t arg) {
    // Without the check for work, a click during a step would find State empty and start a new
    // game in place of the one being played.
    if (!Theory || Work->Busy())
        return;
    if (Play() == nullptr) {
        NewGame(arg);
        return;
    }
    // Clicking in a finished game just names the argument, so the final dispute stays readable
    // until a new game is asked for.
    if (!State->StudentsTurn) {
        ArgField->setText(Text(Theory->TypedName(arg)));
        MessageLine->setText("The game is over: New game starts one about the argument named.");
        emit Moved();
        return;
    }
    // The target is settled here because it depends on the tree's selection, which the work must
    // not read.
    const std::size_t target = TargetOfClick();
    Step([arg, target](TState& state) {
        TPlay& game = *state.Game;
        // A refusal ends the step before Velmora replies, so it is still the student's turn and
        // the message gives the reason.
        if (const auto refusal = game.Move(arg, target)) {
            state.Message =
                "Refused: " + RefusalText(*refusal, state.Theory->Names, game.Student()) + ".";
            return;
        }
        state.Message.clear();
        if (game.Respond())
            state.Message = Played(game, *state.Theory);
        state.Settle();
    });
}

// The student as the opponent attacks the proponent's move selected in the
// dispute, or else the proponent's latest.
std::size_t TPlayView::TargetOfClick() const {
    const TDispute& dispute = Play()->Dispute();
    if (const auto selected = Model->MoveAt(DisputeView->currentIndex()))
        if (dispute.Moves()[*selected].Side == TSide::Proponent)
            return *selected;
    // Scans back from the newest move. With P a, O b, P c, O d it starts at 4, passes index 3 and
    // stops at 2. The proponent puts the first argument forward, so the scan stops at index 0 at
    // the latest.
    std::size_t latest = dispute.Moves().size();
    while (latest-- > 0)
        if (dispute.Moves()[latest].Side == TSide::Proponent)
            break;
    return latest;
}

void TPlayView::Step(std::function<void(TState&)> move) {
    // Moving State out empties the member, so nothing in the window reads the game while the work
    // changes it. Both callbacks share the same state, and the second hands it back.
    std::shared_ptr<TState> state = std::move(State);
    TurnLine->setText("Velmora is thinking...");
    Work->Start([state, move = std::move(move)](const TRunControl&) { move(*state); },
                [this, state](bool) {
                    State = state;
                    ShowState();
                });
}

void TPlayView::ShowState() {
    const TPlay& play = *State->Game;
    const TGameTheory& theory = *State->Theory;
    const TDispute& dispute = play.Dispute();
    Model->Show(AsTree(dispute), State->Theory);
    DisputeView->expandAll();
    const QModelIndex latest = Model->IndexOf(dispute.Moves().size() - 1);
    // The selection matters beyond display, as TargetOfClick reads it: when Velmora has just
    // replied as the proponent, the next click attacks that reply unless the student selects
    // another move.
    DisputeView->setCurrentIndex(latest);
    DisputeView->scrollTo(latest);
    const TMove& last = dispute.Latest();
    Graph.Highlight({last.Arg});
    // An opening move attacks nothing, so an attack still lit from an earlier game is cleared.
    if (last.Answers == kNoMove)
        Graph.ClearAttack();
    else
        Graph.HighlightAttack(last.Arg,
                              dispute.Moves()[static_cast<std::size_t>(last.Answers)].Arg);
    QString message = Text(State->Message);
    if (State->Over) {
        TurnLine->setText(State->Winner == play.Student() ? "You won." : "Velmora won.");
        // The ending goes below Velmora's last move, on a new line if there is such a message.
        message += (message.isEmpty() ? "" : "\n") + Joined(State->Ending);
    } else if (play.Student() == TSide::Proponent) {
        TurnLine->setText(QString("Your move: click an argument that attacks %1.")
                              .arg(Text(theory.Names[last.Arg])));
    } else {
        TurnLine->setText("Your move: click an argument that attacks the proponent's move "
                          "selected in the dispute, or its latest.");
    }
    MessageLine->setText(message);
    // Sent last, so that listeners find the tree, the graph and both text lines already up to
    // date.
    emit Moved();
}

void TPlayView::LeaveGraph() {
    // Takes back both marks ShowState leaves on the shared graph; the game itself stays in State.
    Graph.Highlight({});
    Graph.ClearAttack();
}

} // namespace velmora
