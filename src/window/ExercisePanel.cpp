/*
 * Sets exercises on the theory of the shown run: it draws new theories, checks typed answers and
 * lists the true extensions. A button copies what its work needs from the window and hands it to
 * Start, which runs it on a thread; FinishJob, called at once or by a timer, passes the outcome to
 * Show. Job is set while work is under way, and the three starting methods return early then, so
 * one piece runs at a time. A drawn theory is sent out by a signal, and a new run comes back
 * through RunChanged, which resets what belonged to the old one.
 */
#include "window/ExercisePanel.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <new>
#include <random>
#include <string>

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include "base/RunControl.h"
#include "exercises/AnswerCheck.h"
#include "exercises/AnswerFile.h"
#include "exercises/Exercise.h"
#include "exercises/ExerciseSemantics.h"
#include "exercises/Generator.h"
#include "exercises/Solution.h"
#include "formats/TheoryFile.h"
#include "model/Labeling.h"
#include "model/Theory.h"
#include "run/MemoryGuard.h"
#include "window/GraphWindow.h"
#include "window/PaneText.h"
#include "window/ShownRun.h"

namespace velmora {

namespace {

// How long a panel that goes waits for its work to stop.
constexpr std::chrono::milliseconds kLeaveGrace{200};
// How often the panel looks whether its work is done.
constexpr std::chrono::milliseconds kJobLook{20};

// The most lines the findings list shows: a list of many thousands takes
// the window's thread too long to fill.
constexpr std::size_t kMostFindingLines = 1000;

QString Text(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// The theory ids (framework positions) of exercise arguments.
std::vector<std::uint32_t> Positions(const TExercise& exercise,
                                     const std::vector<std::uint32_t>& args) {
    std::vector<std::uint32_t> positions;
    positions.reserve(args.size());
    for (std::uint32_t arg : args)
        positions.push_back(exercise.FrameworkPosition(arg));
    return positions;
}

QPushButton* NewButton(const QString& text, const char* name, const QString& tip, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setToolTip(tip);
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

QLabel* NewLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    // Plain text keeps words in angle brackets as written, where Qt might otherwise take them for
    // markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

} // namespace

// One piece of work on a thread of its own, which shares only its state
// with the panel: the panel looks at it on a timer, and reads what it gives
// only once the thread is done. A panel that goes first asks the work to
// stop and waits a moment; work that takes longer to stop ends on its own,
// with its state.
struct TExercisePanel::TJob {
    struct TState {
        // Atomic, because the window's thread sets it while the work may be reading it. Outcome
        // needs no lock: it is written before Finished is set and read after that.
        std::atomic<bool> Stop{false};
        std::promise<void> Finished;
        TOutcome Outcome;
    };

    // The thread holds a second reference, so the state outlives this object when the thread is
    // detached. State must stay declared before Ready, which is made from its promise.
    std::shared_ptr<TState> State = std::make_shared<TState>();
    std::future<void> Ready = State->Finished.get_future();
    std::thread Thread;

    bool Done() const {
        return Ready.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }

    // Destroying a std::thread that is still joinable ends the program, so the thread is either
    // joined or let go here. After FinishJob it is already joined and this returns without
    // waiting.
    ~TJob() {
        State->Stop = true;
        if (!Thread.joinable())
            return;
        if (Ready.wait_for(kLeaveGrace) == std::future_status::ready)
            Thread.join();
        else
            Thread.detach();
    }
};

TExercisePanel::TExercisePanel(TMainPanes& panes, const std::size_t& memoryBound, QWidget* parent)
    : QWidget(parent), Panes(panes), MemoryBound(memoryBound) {
    // The controls are connected only once all of them exist: picking the first semantics while
    // they are made would otherwise run a handler that uses Findings and Question before they are
    // there.
    CreateControls();
    ConnectControls();
    ShowQuestion();
    ShowSet();
}

TExercisePanel::~TExercisePanel() {
    Job.reset(); // stops the work under way and waits for it
}

void TExercisePanel::CreateControls() {
    setObjectName("ExercisePanel");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 0);
    CreateDrawControls(*column);
    CreateAnswerControls(*column);
    CreateCheckControls(*column);
}

// What "New exercise" draws: the semantics, the number of arguments and the
// seed.
void TExercisePanel::CreateDrawControls(QVBoxLayout& column) {
    auto* draw = new QGridLayout;
    column.addLayout(draw);
    SemanticsBox = new QComboBox(this);
    SemanticsBox->setObjectName("SemanticsBox");
    for (TSemantics semantics : ExerciseSemantics())
        SemanticsBox->addItem(Text(std::string(SemanticsWord(semantics))),
                              static_cast<int>(semantics));
    SemanticsBox->setCurrentIndex(SemanticsBox->findData(static_cast<int>(TSemantics::Preferred)));
    ArgsBox = new QSpinBox(this);
    ArgsBox->setObjectName("ArgsBox");
    // The range keeps the value at 1 or more, so NewExercise can turn it into an unsigned number.
    ArgsBox->setRange(1, static_cast<int>(kMostExerciseArgs));
    ArgsBox->setValue(static_cast<int>(kDefaultExerciseArgs));
    SeedField = new QLineEdit(this);
    SeedField->setObjectName("SeedField");
    SeedField->setPlaceholderText("a fresh one");
    SeedField->setToolTip("The seed of the exercise drawn; type the seed of a class set to draw "
                          "its exercise");
    // The namespace is spelled out because the member NewButton hides the function of the same
    // name inside this class.
    NewButton = velmora::NewButton("&New exercise", "NewButton",
                                   "Draw a theory worth solving from the seed (Alt+N)", this);
    // Alt keys that the main window does not take.
    auto* semanticsLabel = NewLabel("Se&mantics", this);
    semanticsLabel->setBuddy(SemanticsBox);
    auto* argsLabel = NewLabel("Arg&uments", this);
    argsLabel->setBuddy(ArgsBox);
    draw->addWidget(semanticsLabel, 0, 0);
    draw->addWidget(SemanticsBox, 0, 1);
    draw->addWidget(argsLabel, 0, 2);
    draw->addWidget(ArgsBox, 0, 3);
    draw->addWidget(NewLabel("Seed", this), 1, 0);
    draw->addWidget(SeedField, 1, 1, 1, 2);
    draw->addWidget(NewButton, 1, 3);
}

// The question, the answer field and the set that the graph's clicks build.
void TExercisePanel::CreateAnswerControls(QVBoxLayout& column) {
    Question = NewLabel({}, this);
    Question->setObjectName("Question");
    column.addWidget(Question);
    auto* answerLabel =
        NewLabel("&Answer, one set per line: a c, or a c (b) with its OUT part; <Empty>", this);
    column.addWidget(answerLabel);
    AnswerField = new QPlainTextEdit(this);
    AnswerField->setObjectName("AnswerField");
    AnswerField->setLineWrapMode(QPlainTextEdit::NoWrap);
    answerLabel->setBuddy(AnswerField);
    column.addWidget(AnswerField, 2);

    SetLine = NewLabel({}, this);
    SetLine->setObjectName("SetLine");
    column.addWidget(SetLine);
    auto* setRow = new QHBoxLayout;
    column.addLayout(setRow);
    AddButton = velmora::NewButton("Add the set", "AddButton",
                                   "Add the set clicked in the graph to the answer", this);
    ClearSetButton =
        velmora::NewButton("Clear the set", "ClearSetButton", "Start the set afresh", this);
    setRow->addWidget(AddButton);
    setRow->addWidget(ClearSetButton);
    setRow->addStretch(1);
}

// Check, the answer, the findings and the line that says what is under way.
void TExercisePanel::CreateCheckControls(QVBoxLayout& column) {
    auto* checkRow = new QHBoxLayout;
    column.addLayout(checkRow);
    CheckButton = velmora::NewButton("&Check", "CheckButton",
                                     "Check the answer (Alt+C; Ctrl+Enter in the answer)", this);
    AnswerButton = velmora::NewButton("Show the answer", "AnswerButton",
                                      "List the extensions and show the Extensions pane", this);
    checkRow->addWidget(CheckButton);
    checkRow->addWidget(AnswerButton);
    checkRow->addStretch(1);

    Findings = new QListWidget(this);
    Findings->setObjectName("Findings");
    Findings->setWordWrap(true);
    Findings->setToolTip("Pick a line to see its arguments in the graph window");
    column.addWidget(Findings, 3);

    auto* statusRow = new QHBoxLayout;
    column.addLayout(statusRow);
    StatusLine = NewLabel({}, this);
    StatusLine->setObjectName("ExerciseStatus");
    statusRow->addWidget(StatusLine, 1);
    StopButton = velmora::NewButton("Stop", "ExerciseStop", "Stop the work under way", this);
    StopButton->hide();
    statusRow->addWidget(StopButton);
}

void TExercisePanel::ConnectControls() {
    JobTimer = new QTimer(this);
    JobTimer->setInterval(kJobLook);
    connect(JobTimer, &QTimer::timeout, this, [this] { FinishJob(); });
    connect(NewButton, &QPushButton::clicked, this, [this] { NewExercise(); });
    connect(CheckButton, &QPushButton::clicked, this, [this] { Check(); });
    connect(AnswerButton, &QPushButton::clicked, this, [this] { ShowAnswer(); });
    connect(AddButton, &QPushButton::clicked, this, [this] { AddSet(); });
    connect(ClearSetButton, &QPushButton::clicked, this, [this] { ClearSet(); });
    connect(StopButton, &QPushButton::clicked, this, [this] { StopJob(); });
    // textEdited fires for the user's typing but not for setText, so a seed that Show writes into
    // the field does not count as typed.
    connect(SeedField, &QLineEdit::textEdited, this, [this] { SeedTyped = true; });
    connect(SemanticsBox, &QComboBox::currentIndexChanged, this, [this] {
        // The findings answered the question for the old semantics. The typed answer and the
        // clicked set are kept.
        Findings->clear();
        ShownLines.clear();
        ShowQuestion();
    });
    connect(Findings, &QListWidget::currentItemChanged, this,
            [this](QListWidgetItem* item) { PickFinding(item); });
    // A change that leaves no run is passed over, so the old findings stay until there is a new
    // run to take.
    connect(&Panes, &TMainPanes::RunChanged, this, [this] {
        if (Panes.Run())
            TakeRun();
    });
}

TSemantics TExercisePanel::Semantics() const {
    return static_cast<TSemantics>(SemanticsBox->currentData().toInt());
}

void TExercisePanel::ShowQuestion() {
    Question->setText(Text(ExerciseQuestion(Semantics())));
}

// A run shown is the exercise from now on.
void TExercisePanel::TakeRun() {
    // Set, Highlighted and the lines' arguments hold ids of the old theory, which would point at
    // other nodes in the new one. The typed answer is left alone.
    Findings->clear();
    ShownLines.clear();
    Set.clear();
    Highlighted.clear();
    StatusLine->clear();
    ShowSet();
    ShowOnGraph();
}

std::uint64_t TExercisePanel::SeedToDraw() {
    // The field also shows the last seed drawn, so its text counts only when the user typed it;
    // pressing the button again thus draws a new exercise. Text that does not read as an unsigned
    // 64-bit number falls through to a random seed.
    if (SeedTyped) {
        bool read = false;
        const qulonglong typed = SeedField->text().trimmed().toULongLong(&read);
        if (read)
            return typed;
    }
    std::random_device device;
    // Two draws of 32 bits fill the 64 bits of the seed.
    return (std::uint64_t{device()} << 32) | device();
}

void TExercisePanel::NewExercise() {
    if (Job)
        return;
    // The controls are read here, on the window's thread, and the work gets plain values, since
    // widgets must not be touched from another thread.
    const std::uint64_t seed = SeedToDraw();
    const TSemantics semantics = Semantics();
    const auto args = static_cast<std::uint32_t>(ArgsBox->value());
    Start("Drawing an exercise...", [semantics, args, seed](const TRunControl& control) {
        TOutcome outcome;
        // Drawing has no lines to list, so Show leaves the findings as they are.
        outcome.Listed = false;
        const TGenerated generated = GenerateExercise(semantics, args, seed, control);
        // Set before the test for a framework, so the seed appears in the field even when no
        // theory turned up.
        outcome.Seed = seed;
        if (!generated.Framework) {
            outcome.Status =
                QString("No theory of %1 arguments worth solving under %2 turned up in %3 draws; "
                        "ask for more arguments.")
                    .arg(args)
                    .arg(Text(std::string(SemanticsWord(semantics))))
                    .arg(generated.Tries);
            return outcome;
        }
        // The Input pane's lines: the file's last line end starts no line.
        outcome.Theory = Text(WriteFramework(*generated.Framework, TFormat::Notation));
        if (outcome.Theory.endsWith('\n'))
            outcome.Theory.chop(1);
        outcome.Title = QString("Exercise: %1, %2 arguments, seed %3")
                            .arg(Text(std::string(SemanticsWord(semantics))))
                            .arg(args)
                            .arg(seed);
        return outcome;
    });
}

// The pointer is borrowed from the run, so it is fetched again for each use instead of being kept.
const TTheory* TExercisePanel::ShownTheory() const {
    return Panes.Run() ? Panes.Run()->Theory.get() : nullptr;
}

// The exercise is the theory of the run shown; none before the first run,
// nor while one is under way.
bool TExercisePanel::HasExercise() {
    if (ShownTheory() != nullptr)
        return true;
    // A caller that gets false can simply return, as the user has been told why here.
    StatusLine->setText("The exercise is the theory of the last run: press Do your thing, pick an "
                        "example or draw a new exercise.");
    return false;
}

void TExercisePanel::Check() {
    if (Job || !HasExercise())
        return;
    // Input is copied because the panes may take another run while the thread is still reading
    // these lines.
    const std::vector<std::string> lines = Panes.Run()->Input;
    const std::string answer = AnswerField->toPlainText().toStdString();
    const TSemantics semantics = Semantics();
    const std::size_t budget = MemoryBound;
    Start("Checking...", [lines, answer, semantics, budget](const TRunControl& control) {
        TOutcome outcome;
        // The reading and the check below are given the guard's control, not the bare one, so the
        // memory bound has a say in them as well as the Stop button.
        const TMemoryGuard guard(budget, control);
        const TExercise exercise(FrameworkOfLines(lines, guard.Control()));
        std::vector<TAnswerSet> sets;
        // An answer that cannot be read is an ordinary result, with one line that highlights
        // nothing. Other exceptions, such as a stop while reading, pass on to the handlers in
        // Start.
        try {
            sets = ReadAnswer(exercise, answer);
        } catch (const TAnswerError& error) {
            outcome.Lines.push_back({"Answer " + Text(error.what()), {}});
            outcome.Status = "The answer cannot be read: mend the line and check again.";
            return outcome;
        }
        const TAnswerCheck check = CheckAnswer(exercise, semantics, sets, guard.Control());
        // Leaves before the findings are copied, so a check cut short gives its status and no
        // partial list.
        if (check.End == TEnd::Stopped) {
            outcome.Status = "The check was stopped.";
            return outcome;
        }
        // Findings count arguments as the exercise does, while the graph goes by the theory's ids,
        // so they are translated here, while the exercise still exists.
        for (const TFinding& finding : check.Findings)
            outcome.Lines.push_back(
                {Text(FindingLine(finding)), Positions(exercise, finding.Reason.Args)});
        outcome.Status = check.Right() ? Text(RightLine(check, semantics))
                                       : QString("The answer is not right: pick a line to see its "
                                                 "arguments in the graph window.");
        return outcome;
    });
}

void TExercisePanel::ShowAnswer() {
    if (Job || !HasExercise())
        return;
    emit AnswerAsked();
    const std::vector<std::string> lines = Panes.Run()->Input;
    const TSemantics semantics = Semantics();
    const std::size_t budget = MemoryBound;
    Start("Listing the extensions...", [lines, semantics, budget](const TRunControl& control) {
        TOutcome outcome;
        const TMemoryGuard guard(budget, control);
        const TExercise exercise(FrameworkOfLines(lines, guard.Control()));
        const TSolution solution = ListSolution(exercise, semantics, guard.Control());
        if (solution.End == TEnd::Stopped) {
            outcome.Status = "The listing was stopped.";
            return outcome;
        }
        outcome.Lines.push_back({Text(SolutionHeading(semantics)), {}});
        // An empty solution gets a line of its own, so it cannot be mistaken for a list that
        // failed to fill.
        if (solution.Extensions.empty())
            outcome.Lines.push_back({"  <None>", {}});
        // Each line carries its extension's arguments, which PickFinding later highlights.
        for (const TExtension& extension : solution.Extensions)
            outcome.Lines.push_back(
                {Text(SolutionLine(exercise, extension)), Positions(exercise, extension)});
        if (solution.Capped)
            outcome.Lines.push_back(
                {QString("The list stops at %1 extensions.").arg(kMostShown), {}});
        outcome.Status = "Pick an extension to see it in the graph window.";
        return outcome;
    });
}

void TExercisePanel::Start(const QString& doing, TWork work) {
    auto job = std::make_unique<TJob>();
    // The thread captures the shared state and the work but not the panel, so it may go on after
    // the panel is gone. Work passed in must keep to this and capture by value.
    job->Thread = std::thread([state = job->State, work = std::move(work)] {
        const TRunControl control(&state->Stop, nullptr);
        // An exception leaving a thread's function would end the program, so failures become a
        // status line. bad_alloc is itself a std::exception, so its handler has to stand before
        // the general one.
        try {
            state->Outcome = work(control);
        } catch (const TReadStopped&) {
            state->Outcome.Status = "Stopped.";
        } catch (const std::bad_alloc&) {
            state->Outcome.Status = "There is not enough memory for this.";
        } catch (const std::exception& error) {
            state->Outcome.Status = "It failed: " + Text(error.what());
        }
        // Comes last and on every path: until it is set the panel does not read Outcome, and
        // without it the buttons would stay disabled.
        state->Finished.set_value();
    });
    // Stored before the wait below, because FinishJob works on Job.
    Job = std::move(job);
    for (QPushButton* button : {NewButton, CheckButton, AnswerButton})
        button->setEnabled(false);
    // A short piece of work is shown at once, as a short run is.
    if (Job->Ready.wait_for(kQuietTime) == std::future_status::ready) {
        // The window's thread has waited kQuietTime at most by now. Quick work ends here without
        // the Stop button or the waiting text appearing, and the timer is never started.
        FinishJob();
        return;
    }
    StatusLine->setText(doing);
    StopButton->show();
    JobTimer->start();
}

void TExercisePanel::FinishJob() {
    // Timer ticks come here while the work still runs, and then nothing is done until the next
    // tick.
    if (!Job || !Job->Done())
        return;
    JobTimer->stop();
    // Moving the job out empties Job before Show and Done send their signals, so a handler can
    // start new work. The join after it is short, as the thread has already set its promise.
    const std::unique_ptr<TJob> job = std::move(Job);
    job->Thread.join();
    StopButton->hide();
    for (QPushButton* button : {NewButton, CheckButton, AnswerButton})
        button->setEnabled(true);
    Show(job->State->Outcome);
    emit Done();
}

void TExercisePanel::StopJob() {
    // This only asks. The thread ends when its work next looks at the control, and the outcome
    // then arrives through FinishJob as for any other work.
    if (Job)
        Job->State->Stop = true;
}

void TExercisePanel::Show(TOutcome& outcome) {
    StatusLine->setText(outcome.Status);
    if (outcome.Seed) {
        SeedField->setText(QString::number(*outcome.Seed));
        // The seed shown is now the panel's own, so the next exercise gets a fresh one unless the
        // user edits the field.
        SeedTyped = false;
    }
    if (!outcome.Theory.isEmpty()) {
        // The run that it starts makes it the exercise.
        emit ExerciseDrawn(outcome.Title, outcome.Theory);
        // Written after the signal, because a run that arrives during it clears the status line in
        // TakeRun. Seed can be dereferenced: NewExercise, which alone fills Theory, sets it first.
        StatusLine->setText("Seed " + QString::number(*outcome.Seed) + ": " + Question->text());
        return;
    }
    if (!outcome.Listed)
        return;
    Findings->clear();
    ShownLines = std::move(outcome.Lines);
    // With 1500 lines, more is 500; the first 1000 are kept and a closing line makes 1001. That
    // line joins ShownLines too, so rows in Findings and places in ShownLines stay the same, which
    // PickFinding relies on.
    if (ShownLines.size() > kMostFindingLines) {
        const std::size_t more = ShownLines.size() - kMostFindingLines;
        ShownLines.resize(kMostFindingLines);
        ShownLines.push_back({QString("... and %1 more lines, which the command line's check "
                                      "lists (velmora --check)")
                                  .arg(more),
                              {}});
    }
    for (const TLine& line : ShownLines)
        Findings->addItem(line.Text);
}

void TExercisePanel::PickFinding(QListWidgetItem* item) {
    // The item is null when no line is current, for instance after the list is emptied; the
    // highlight is then cleared.
    const int row = item == nullptr ? -1 : Findings->row(item);
    Highlighted.clear();
    if (row >= 0 && static_cast<std::size_t>(row) < ShownLines.size())
        Highlighted = ShownLines[static_cast<std::size_t>(row)].Args;
    ShowOnGraph();
}

void TExercisePanel::ToggleInSet(std::uint32_t arg) {
    const TTheory* theory = ShownTheory();
    if (theory == nullptr || arg >= theory->Args.Count())
        return;
    // Set stays ascending and free of duplicates. With 1 and 4 in it, picking 3 finds the place of
    // 4 and inserts before it, giving 1, 3, 4; picking 4 finds it there and removes it.
    const auto at = std::lower_bound(Set.begin(), Set.end(), arg);
    if (at != Set.end() && *at == arg)
        Set.erase(at);
    else
        Set.insert(at, arg);
    ShowSet();
    ShowOnGraph();
}

// The set as the panes write a labeling.
void TExercisePanel::ShowSet() {
    const TTheory* theory = ShownTheory();
    // The button depends on the theory alone, not on the set, because the empty set can be an
    // answer too.
    AddButton->setEnabled(theory != nullptr);
    if (theory == nullptr || Set.empty()) {
        SetLine->setText(
            "Set from the graph: none yet; click the nodes in the graph window (Ctrl+G) "
            "to build one.");
        return;
    }
    TProofLabeling set(*theory);
    for (std::uint32_t arg : Set)
        set.InSet.Add(*theory->Args[arg]);
    SetLine->setText("Set from the graph: " + Text(set.DisplayText()));
}

void TExercisePanel::AddSet() {
    const TTheory* theory = ShownTheory();
    if (theory == nullptr)
        return;
    TProofLabeling set(*theory);
    for (std::uint32_t arg : Set)
        set.InSet.Add(*theory->Args[arg]);
    QString text = AnswerField->toPlainText();
    // A last line typed without a line end gets one first, or the new set would run on in the same
    // line and be read as part of it.
    if (!text.isEmpty() && !text.endsWith('\n'))
        text += '\n';
    AnswerField->setPlainText(text + Text(set.DisplayText()) + '\n');
    // setPlainText puts the cursor back at the start; moving it lets the user type on below the
    // added set.
    AnswerField->moveCursor(QTextCursor::End);
    ClearSet();
}

void TExercisePanel::ClearSet() {
    Set.clear();
    ShowSet();
    ShowOnGraph();
}

void TExercisePanel::AttachGraph(TGraphWindow& graph) {
    // Connecting the same window twice would toggle an argument twice for one click and so leave
    // the set unchanged.
    if (Graph == &graph)
        return;
    Graph = &graph;
    connect(&graph, &TGraphWindow::NodePicked, this,
            [this](std::uint32_t arg) { ToggleInSet(arg); });
    ShowOnGraph();
}

void TExercisePanel::ShowOnGraph() {
    // Clicks on findings and new runs may come before a graph window is attached. Set and
    // Highlighted are kept meanwhile, and AttachGraph shows them.
    if (Graph == nullptr)
        return;
    Graph->ShowExerciseSet(Set);
    Graph->HighlightArgs(Highlighted);
}

} // namespace velmora
