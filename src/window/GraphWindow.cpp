/*
 * Follows the main window's runs: Follow has a thread index the run's options and lay out its
 * graph, and LayoutDone puts the result into the view and the lists. From then on list picks, pane
 * lines, search steps and node clicks colour the graph through ShowColouring, while in the
 * Exercise mode ShowExercise paints the set instead. Layouts and exports both go through Start,
 * which runs the work on a thread of its own and the follow-up on the window's thread.
 * LayoutSerial tells a result that is still wanted from one that a stop or a later run has
 * overtaken. The run is shared with those threads, so each holder has to let go of it before its
 * memory is freed.
 */
#include "window/GraphWindow.h"

#include <algorithm>
#include <exception>
#include <thread>

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QShortcut>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "base/Pane.h"
#include "drawing/ColourChoices.h"
#include "drawing/DrawingFile.h"
#include "drawing/NodeText.h"
#include "drawing/SearchSteps.h"
#include "model/Labeling.h"
#include "run/Report.h"
#include "window/ChoiceList.h"
#include "window/GraphLegend.h"
#include "window/GraphView.h"

namespace velmora {

namespace {

// A labeling in the step line or the argument clicked shows this many bytes
// at most, and the argument clicked this many of its neighbours.
constexpr std::size_t kShownBytes = 400;
constexpr std::size_t kShownNeighbours = 200;
// The clicked argument's name is written whole up to this many characters.
constexpr std::size_t kWholeNameChars = 1000;

// Counts as every message about the run writes them ("6,000").
QString Count(std::size_t count) {
    return QString::fromStdString(CountText(count));
}

QString Text(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// A pane's lines read as a Pane, for the drawing layer's readers of lines.
class TLinesPane final : public Pane {
public:
    // Only a reference is kept, so the lines must outlive this pane; PickPaneLine makes it as a
    // temporary within one call.
    explicit TLinesPane(const std::vector<std::string>& lines) : Lines(lines) {}
    // The pane is a read-only view, so clearing and appending leave the lines as they are.
    void Clear() override {}
    void Append(std::string_view /*line*/) override {}
    std::size_t Count() const override { return Lines.size(); }
    const std::string& Line(std::size_t index) const override { return Lines[index]; }

private:
    const std::vector<std::string>& Lines;
};

// What the step of a level did: a proof search attacks on odd levels, a
// refutation search defends on them.
QString StepOfLevel(TSearchKind kind, int level) {
    if (level == 0)
        return QStringLiteral("start");
    const bool odd = level % 2 == 1;
    // The two tests agree for odd levels of a proof search and even levels of a refutation search.
    // So level 1 is an attack step for a proof and a defence step for a refutation, and level 2 is
    // the other way round.
    return (odd == (kind == TSearchKind::Proof)) ? QStringLiteral("attack step")
                                                 : QStringLiteral("defence step");
}

std::optional<TDrawFormat> FormatOfPath(const QString& path) {
    // The part after the last dot, in lower case, so that "Graph.SVG" is looked up as "svg".
    // Without a known suffix the result is empty, and ExportClick goes by the filter picked.
    return DrawFormatOfName(QFileInfo(path).suffix().toLower().toStdString());
}

} // namespace

// One piece of work on a thread, owned by Jobs until TakeFinishedJobs takes it out. Destroying it
// joins the thread, and as the last member the thread is ended before Done goes.
struct TGraphWindow::TJob {
    std::function<void()> Done; // called on the window's thread
    std::jthread Thread;
};

// What the layout's thread makes of a shown run.
struct TGraphWindow::TLayoutResult {
    std::shared_ptr<const TShownRun> Run;
    std::shared_ptr<TChoiceIndex> Index;
    std::size_t Attacks = 0;
    std::optional<TDrawing> Drawing;
    QString Refusal; // why there is no layout
};

TGraphWindow::TGraphWindow(QWidget* parent, TMainPanes& panes)
    : QWidget(parent, Qt::Window), Main(panes) {
    CreateControls();
    ConnectControls();
    connect(&Main, &TMainPanes::RunChanged, this, [this] {
        // An empty run in this signal means that one is starting, not that one is ready.
        if (!Main.Run()) {
            LetGoOfRun(); // a run starts: its memory is the run's to free
            return;
        }
        // A hidden window only notes that it is behind, which spares a layout nobody sees;
        // showEvent catches up.
        Stale = true;
        if (isVisible())
            Follow();
    });
    connect(&Main, &TMainPanes::LineClicked, this, [this](TPaneKind pane, std::size_t line) {
        if (isVisible())
            PickPaneLine(pane, line);
    });
}

TGraphWindow::~TGraphWindow() {
    // The threads use the lock, the Finished list and the window itself, so they must have ended
    // before any member is destroyed.
    Jobs.clear(); // waits for a layout or an export under way
}

void TGraphWindow::CreateControls() {
    setObjectName("GraphWindow");
    setWindowTitle("Velmora graph");
    resize(kSize);
    auto* whole = new QHBoxLayout(this);
    whole->addWidget(CreateGraphSide(), 1);
    Pages = new QTabWidget(this);
    Pages->setObjectName("Pages");
    whole->addWidget(Pages);
    // This creates Side, which the next line needs for the first page.
    CreateListSide();
    Pages->addTab(Side, "C&olour");
    whole->addWidget(NewExerciseHint(this));
}

// In the Exercise mode, in the place of the side.
QLabel* TGraphWindow::NewExerciseHint(QWidget* parent) {
    ExerciseHint = new QLabel("Exercise: click the nodes to build a set for the answer; the "
                              "main window's exercise panel adds it. The reason picked there "
                              "rings its arguments.",
                              parent);
    ExerciseHint->setObjectName("ExerciseHint");
    ExerciseHint->setWordWrap(true);
    ExerciseHint->setMaximumWidth(220);
    ExerciseHint->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    ExerciseHint->hide();
    return ExerciseHint;
}

// The graph, its legend, and the strip of the status line and the buttons.
QWidget* TGraphWindow::CreateGraphSide() {
    auto* graph = new QWidget(this);
    auto* left = new QVBoxLayout(graph);
    left->setContentsMargins(0, 0, 0, 0);
    View = new TGraphView(graph);
    left->addWidget(View, 1);
    Legend = new TGraphLegend(graph);
    left->addWidget(Legend);
    // The status line above the buttons, so that a narrow window has room.
    StatusLine = new QLabel(graph);
    StatusLine->setObjectName("StatusLine");
    StatusLine->setWordWrap(true);
    left->addWidget(StatusLine);
    auto* strip = new QHBoxLayout;
    left->addLayout(strip);
    strip->addStretch(1);
    StopButton = new QPushButton("Stop", graph);
    StopButton->setObjectName("StopButton");
    StopButton->setToolTip("Stop the layout (Esc)");
    // Shown only while a layout is under way: Follow shows it, and LayoutDone, StopLayout and
    // LetGoOfRun hide it.
    StopButton->hide();
    strip->addWidget(StopButton);
    FitButton = new QPushButton("&Fit", graph);
    FitButton->setObjectName("FitButton");
    FitButton->setToolTip("Fit the graph to the window (Ctrl+0); the wheel and Ctrl+plus or "
                          "Ctrl+minus zoom, dragging pans");
    strip->addWidget(FitButton);
    ExportButton = new QPushButton("&Export...", graph);
    ExportButton->setObjectName("ExportButton");
    ExportButton->setToolTip("Export the graph as shown: SVG, PNG, PDF, DOT or TikZ (Ctrl+E)");
    strip->addWidget(ExportButton);
    return graph;
}

// What can colour the graph, the search step by step, the argument
// clicked, and the place for further views.
void TGraphWindow::CreateListSide() {
    // Made without a parent because adding it as a page of Pages gives it one.
    Side = new QWidget;
    Side->setObjectName("Side");
    auto* right = new QVBoxLayout(Side);
    right->setContentsMargins(0, 0, 0, 0);
    auto* colourBy = new QLabel("&Colour by", Side);
    right->addWidget(colourBy);
    Choices = new TChoiceList(Side);
    Choices->setObjectName("Choices");
    Choices->setMinimumWidth(200);
    colourBy->setBuddy(Choices);
    right->addWidget(Choices, 2);
    auto* stepBy = new QLabel("The &search, step by step", Side);
    right->addWidget(stepBy);
    Searches = new QComboBox(Side);
    Searches->setObjectName("Searches");
    SearchRows = new TSearchModel(Searches);
    Searches->setModel(SearchRows);
    // The combo box sizes itself by no row: it may hold two million.
    Searches->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    Searches->setMinimumContentsLength(18);
    // With equal row heights the list measures one row instead of each, which counts with so many
    // rows.
    if (auto* rows = qobject_cast<QListView*>(Searches->view()))
        rows->setUniformItemSizes(true);
    stepBy->setBuddy(Searches);
    right->addWidget(Searches);
    CreateStepButtons(*right);
    StepLine = new QLabel(Side);
    StepLine->setObjectName("StepLine");
    StepLine->setWordWrap(true);
    // Names and options come from the theory, and as rich text one that looks like markup would
    // not be shown as typed.
    StepLine->setTextFormat(Qt::PlainText);
    right->addWidget(StepLine);
    auto* clicked = new QLabel("The &argument clicked", Side);
    right->addWidget(clicked);
    About = new QPlainTextEdit(Side);
    About->setObjectName("About");
    About->setReadOnly(true);
    clicked->setBuddy(About);
    right->addWidget(About, 1);
    // Empty at first; AddView puts its headings and widgets here, below the argument clicked.
    Views = new QVBoxLayout;
    right->addLayout(Views);
}

void TGraphWindow::CreateStepButtons(QVBoxLayout& side) {
    auto* steps = new QGridLayout;
    side.addLayout(steps);
    int place = 0;
    // Each row makes a button and a shortcut that call the same method with the same step, so the
    // two cannot drift apart.
    const struct {
        const char* Text;
        const char* Tip;
        QKeySequence Key;
        void (TGraphWindow::*Step)(int);
        int By;
    } stepButtons[] = {
        {"< Level", "Previous level (Ctrl+Left)", QKeySequence(Qt::CTRL | Qt::Key_Left),
         &TGraphWindow::StepLevel, -1},
        {"Level >", "Next level (Ctrl+Right)", QKeySequence(Qt::CTRL | Qt::Key_Right),
         &TGraphWindow::StepLevel, 1},
        {"< Option", "Previous option of the level (Ctrl+Up)", QKeySequence(Qt::CTRL | Qt::Key_Up),
         &TGraphWindow::StepOption, -1},
        {"Option >", "Next option of the level (Ctrl+Down)", QKeySequence(Qt::CTRL | Qt::Key_Down),
         &TGraphWindow::StepOption, 1},
    };
    for (const auto& step : stepButtons) {
        auto* button = new QPushButton(step.Text, Side);
        button->setToolTip(step.Tip);
        // A click on a step button leaves the keyboard focus where it was.
        button->setFocusPolicy(Qt::NoFocus);
        // The levels above, the options below.
        steps->addWidget(button, place / 2, place % 2);
        // The place gives row and column by division by two: places 0 and 1 are the level buttons
        // in row 0, places 2 and 3 the option buttons in row 1.
        ++place;
        // The method and the step are copied, since the table is local and gone when a button is
        // pressed.
        auto go = [this, step = step.Step, by = step.By] { (this->*step)(by); };
        connect(button, &QPushButton::clicked, this, go);
        connect(new QShortcut(step.Key, this), &QShortcut::activated, this, go);
    }
}

void TGraphWindow::ConnectControls() {
    ProgressTimer = new QTimer(this);
    // Ten ticks a second match the one decimal of the seconds that ShowProgress writes.
    ProgressTimer->setInterval(100);
    connect(ProgressTimer, &QTimer::timeout, this, [this] { ShowProgress(); });
    connect(StopButton, &QPushButton::clicked, this, [this] { StopLayout(); });
    connect(FitButton, &QPushButton::clicked, this, [this] { View->FitAll(); });
    connect(ExportButton, &QPushButton::clicked, this, [this] { ExportClick(); });
    // Row -1 means that the list shows no pick, as while a search is stepped through. Treating it
    // as a pick would reset that search.
    connect(Choices, &TChoiceList::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            Pick(row);
    });
    // This signal comes only from the user's choice, also of the row already shown, and not from
    // SelectSearchRow. Rows that stand for no search do nothing.
    connect(Searches, &QComboBox::activated, this, [this](int row) {
        if (const auto search = SearchRows->SearchOfRow(row))
            ShowSearch(search->Arg, search->Kind);
    });
    connect(View, &TGraphView::NodeClicked, this, [this](std::uint32_t arg) { ClickNode(arg); });
    const auto key = [this](const QKeySequence& sequence, auto action) {
        connect(new QShortcut(sequence, this), &QShortcut::activated, this, action);
    };
    key(QKeySequence(Qt::CTRL | Qt::Key_E), [this] { ExportClick(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_Plus), [this] { View->ZoomBy(1.25); });
    // On many keyboards plus is the shifted equals key, so the unshifted key zooms in too.
    key(QKeySequence(Qt::CTRL | Qt::Key_Equal), [this] { View->ZoomBy(1.25); });
    // 0.8 is the inverse of 1.25, so one step out undoes one step in, as long as neither meets a
    // zoom bound.
    key(QKeySequence(Qt::CTRL | Qt::Key_Minus), [this] { View->ZoomBy(0.8); });
    key(QKeySequence(Qt::CTRL | Qt::Key_0), [this] { View->FitAll(); });
    key(QKeySequence(Qt::Key_Escape), [this] { StopLayout(); });
}

// The view becomes a child of Side, and an ampersand in the title gives it a keyboard shortcut
// through the heading.
void TGraphWindow::AddView(const QString& title, QWidget* view) {
    auto* heading = new QLabel(title, Side);
    heading->setBuddy(view);
    view->setParent(Side);
    Views->addWidget(heading);
    Views->addWidget(view);
}

void TGraphWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Covers a run that ended, or was already there, while the window was hidden.
    if (Stale)
        Follow();
}

// The work must not touch widgets, as it runs on the new thread; done may, as it runs on the
// window's thread after the work's thread was joined. What the two share is best held by a shared
// pointer that both capture, as Follow and ExportTo do.
void TGraphWindow::Start(std::function<void()> work, std::function<void()> done) {
    auto job = std::make_unique<TJob>();
    TJob* running = job.get();
    // Set before the thread starts, so that the thread never sees a job half made.
    job->Done = std::move(done);
    // The job hands itself over through a lock that the thread checkers
    // see, and the window takes it from there once the toolkit passes the
    // news on.
    job->Thread = std::jthread([this, running, work = std::move(work)] {
        work();
        {
            const std::lock_guard<std::mutex> guard(FinishedLock);
            Finished.push_back(running);
        }
        // Queued, so the call waits for the window's event loop. Even work that ends at once is
        // therefore taken only after Start has returned and the job is in Jobs.
        QMetaObject::invokeMethod(this, "TakeFinishedJobs", Qt::QueuedConnection);
    });
    Jobs.push_back(std::move(job));
}

void TGraphWindow::TakeFinishedJobs() {
    std::vector<TJob*> finished;
    {
        const std::lock_guard<std::mutex> guard(FinishedLock);
        // The list is swapped out under the lock and worked through without it, so a thread that
        // ends meanwhile need not wait for the follow-ups. One call may take several jobs, and the
        // calls queued for the others then find the list empty.
        finished.swap(Finished);
    }
    for (TJob* job : finished) {
        auto at = std::find_if(Jobs.begin(), Jobs.end(), [job](const std::unique_ptr<TJob>& held) {
            return held.get() == job;
        });
        if (at == Jobs.end())
            continue;
        // The job leaves Jobs before its follow-up runs, because that may call Start and so change
        // the vector.
        std::unique_ptr<TJob> ended = std::move(*at);
        Jobs.erase(at);
        // The work is over by now, so this waits for no more than the thread's last few steps.
        ended->Thread.join(); // what the job wrote is now the window's to read
        ended->Done();
    }
}

// A run starts: what the graph holds of the last one goes, so that the run
// frees it; the picture stays until the run is shown.
void TGraphWindow::LetGoOfRun() {
    ++LayoutSerial; // a layout under way is let go when it ends
    Waiting = false;
    ProgressTimer->stop();
    StopButton->hide();
    Run.reset();
    // Both lists were given the run by LayoutDone and have to drop it as well, or its memory would
    // stay in use. A thread still at work keeps its own share until it ends.
    Choices->Model().SetRun(nullptr, nullptr);
    SearchRows->SetRun(nullptr);
    Search.reset();
    About->clear();
    StatusLine->setText("A run is under way; the graph follows once it is shown.");
    Stale = true;
}

void TGraphWindow::Follow() {
    LetGoOfRun();
    // Has to come after LetGoOfRun, which sets the flag; the other way round each showing of the
    // window would lay the graph out again.
    Stale = false;
    Run = Main.Run();
    Colouring.clear();
    View->Clear();
    Legend->Follow({});
    StepLine->clear();
    if (!Run) {
        StatusLine->setText("The graph is drawn after a run: press \"Do your thing\" in the main "
                            "window.");
        return;
    }
    auto result = std::make_shared<TLayoutResult>();
    // The number goes into the follow-up, and LayoutDone compares it with the one current by then.
    const int serial = ++LayoutSerial;
    Waiting = true;
    const std::size_t args = Run->Theory->Args.Count();
    // Only the arguments are compared here, as the attacks are counted on the thread. A theory
    // with too many attacks is thus announced as being laid out and refused later.
    LayoutText = args <= kMaxLayoutArgs
                     ? QString("Laying out %1 arguments").arg(Count(args))
                     : QString("Reading the run of %1 arguments").arg(Count(args));
    LayoutClock.start();
    // The run's options are counted, and the graph laid out, on a thread of
    // its own, which lets go of the run when it is done.
    Start(
        [result, run = Run]() mutable {
            // The index is made whatever the size of the graph, so that the lists work for a run
            // that is not drawn.
            result->Index = std::make_shared<TChoiceIndex>(TChoiceIndex::Of(*run));
            result->Attacks = AttackCount(*run->Theory);
            try {
                if (WithinLayoutLimit(*run->Theory))
                    result->Drawing = LayOut(*run->Theory);
                else
                    result->Refusal =
                        QString("The theory has %1 arguments and %2 attacks: the window lays out "
                                "at most %3 arguments and %4 attacks, so it does not draw it. "
                                "Export to DOT still works.")
                            .arg(Count(run->Theory->Args.Count()), Count(result->Attacks),
                                 Count(kMaxLayoutArgs), Count(kMaxLayoutAttacks));
            } catch (const std::exception& error) {
                // An exception that left the thread would end the program, so it is turned into
                // the text that takes the picture's place.
                result->Refusal = QString("The graph cannot be laid out: %1.")
                                      .arg(QString::fromUtf8(error.what()));
            }
            run.reset();
        },
        [this, serial, result] { LayoutDone(serial, result); });
    // Writes the line at once instead of a tenth of a second later, at the timer's first tick.
    ShowProgress();
    StopButton->show();
    ProgressTimer->start();
}

bool TGraphWindow::LayingOut() const {
    return Waiting;
}

void TGraphWindow::StopLayout() {
    if (!Waiting)
        return;
    // The thread itself is not interrupted: it runs to its end, and its result, bearing the older
    // number, is dropped by LayoutDone.
    ++LayoutSerial; // the layout under way is let go when it ends
    Waiting = false;
    ProgressTimer->stop();
    StopButton->hide();
    StatusLine->setText("The layout was stopped; the next run draws the graph again.");
    // Drawn is sent for a stop as well as for a finished layout, so it means that the waiting is
    // over and not that there is a picture.
    emit Drawn();
}

void TGraphWindow::ShowProgress() {
    if (!Waiting)
        return;
    // The clock counts milliseconds, so 2340 shows as "2.3 s".
    StatusLine->setText(
        QString("%1... %2 s").arg(LayoutText).arg(LayoutClock.elapsed() / 1000.0, 0, 'f', 1));
}

void TGraphWindow::LayoutDone(int serial, const std::shared_ptr<TLayoutResult>& result) {
    // If Follow started a layout as number 5 and a stop raised the number to 6, the result still
    // carries 5 and ends here. Its memory goes with the last pointer to it.
    if (serial != LayoutSerial || !Run)
        return; // stopped, or a later run's layout follows
    Waiting = false;
    ProgressTimer->stop();
    StopButton->hide();
    // The rows must be in place before one of them is selected in the next line.
    Choices->Model().SetRun(Run, result->Index);
    Choices->setCurrentRow(0);
    SearchRows->SetRun(Run);
    Searches->setCurrentIndex(0);
    const TTheory& theory = *Run->Theory;
    // Kept for ExportClick, which offers only DOT when there is no layout.
    Drawable = result->Drawing.has_value();
    if (result->Drawing) {
        View->ShowDrawing(*result->Drawing, theory);
        // The first call fills places 1 to 3 together and the second the one left. The time runs
        // from Follow, so it includes indexing the options and building the scene, not just the
        // layout engine.
        StatusLine->setText(QString("%1 arguments and %2 attacks, laid out by %3 in %4 ms.")
                                .arg(Count(theory.Args.Count()), Count(result->Attacks),
                                     result->Drawing->Engine == TLayoutEngine::Dot ? "dot" : "sfdp")
                                .arg(LayoutClock.elapsed()));
    } else {
        StatusLine->setText(result->Refusal);
    }
    // Called outright, since selecting row 0 above gives no signal when it was selected already.
    ShowColouring({}, {});
    // Comes last, because in the Exercise mode the set has to be painted over the colouring just
    // shown.
    ShowExercise();
    emit Drawn();
}

void TGraphWindow::ShowColouring(TColouring colouring, const QString& what) {
    // Kept beyond the painting: an export draws with it, and ShowExercise returns to it when the
    // Exercise mode ends.
    Colouring = std::move(colouring);
    View->Colour(Colouring);
    Legend->Follow(Colouring);
    StepLine->setText(what);
}

void TGraphWindow::Pick(int row) {
    const std::optional<TChoiceIndex::TChoice> choice = Choices->Model().ChoiceOfRow(row);
    // A colouring picked here is no step of a search.
    Search.reset();
    // Row 0 of the searches stands for none, in keeping with the search just dropped.
    SelectSearchRow(0);
    // Row 0 has no choice behind it and shows the graph uncoloured.
    if (!choice || !Run) {
        ShowColouring({}, {});
        return;
    }
    // A choice of the kind Labelling is coloured from its Extension in three values, any other
    // from its Labeling, so the pointer that belongs to the kind must be set.
    ShowColouring(choice->Kind == TChoiceKind::Labelling
                      ? ThreeValuedColouringOf(*Run->Theory, *choice->Extension)
                      : ColouringOf(*Run->Theory, *choice->Labeling),
                  "Coloured by " + Choices->Model().Title(row) + ": " +
                      Text(ChoiceText(*Run->Theory, *choice)));
}

bool TGraphWindow::PickPaneLine(TPaneKind pane, std::size_t line) {
    const TChoiceIndex* index = Choices->Model().Index();
    // The index is there only once LayoutDone has set it, so lines clicked during a layout do
    // nothing. In the Exercise mode the graph belongs to the answer's set.
    if (!Run || index == nullptr || Exercise)
        return false;
    std::optional<std::size_t> found;
    if (pane == TPaneKind::Extensions && Run->Extensions) {
        if (const auto extension = ExtensionOfLine(TLinesPane(*Run->Extensions), line))
            found = index->OfExtension(extension->Kind, extension->Number);
    } else if (pane == TPaneKind::Options && Run->Options) {
        if (const auto option = OptionOfLine(TLinesPane(*Run->Options), line))
            if (const TArg* arg = Run->Theory->ArgOfName(option->Name))
                found = index->OfOption(arg->Id, option->Option);
    }
    if (!found)
        return false;
    // The index counts from 0 but the list has the uncoloured row first, so entry 0 is row 1.
    Choices->setCurrentRow(static_cast<int>(*found + 1)); // colours the graph
    return true;
}

void TGraphWindow::SelectSearchRow(int row) {
    // Only the row shown changes, with no signal to anyone listening. With an empty list the
    // minimum below is -1, which selects nothing.
    const QSignalBlocker quiet(Searches);
    Searches->setCurrentIndex(std::min(row, Searches->count() - 1));
}

void TGraphWindow::ShowSearch(std::uint32_t arg, TSearchKind kind) {
    if (!Run || arg >= Run->Theory->Args.Count())
        return;
    const std::string& name = Run->Theory->Args[arg]->Name;
    SelectSearchRow(TSearchModel::RowOf(arg, kind));
    Search.reset();
    std::vector<TSearchLevel> levels;
    // Without a trace the levels stay empty and are handled like a search that the trace does not
    // hold.
    if (Run->Trace)
        levels = SearchLevels(Run->Outcome, *Run->Trace, arg, kind);
    if (levels.empty()) {
        // Nothing of the search is coloured, and the line says why.
        Choices->setCurrentRow(-1);
        ShowColouring({}, SearchTitle(kind, name) +
                              ": the Trace pane does not hold it. Run with \"Show trace\" on to "
                              "step through it.");
        return;
    }
    // The two zeros are the positions of level and option, so a search opens at its first level
    // and that level's first option.
    Search = TSearchShown{arg, kind, std::move(levels), 0, 0};
    View->Mark(arg);
    ShowStep();
}

void TGraphWindow::StepLevel(int by) {
    // With no search open, the first step in either direction only opens the one selected in the
    // box, at its first level; moving starts with the next press.
    if (!Search) {
        if (const auto search = SearchRows->SearchOfRow(Searches->currentIndex()))
            ShowSearch(search->Arg, search->Kind);
        else
            ShowNoSearchHint();
        return;
    }
    const auto last = static_cast<int>(Search->Levels.size()) - 1;
    // Reckoned in signed numbers, so that a step back from position 0 gives -1 and is held at 0,
    // where an unsigned position would wrap to a huge one.
    const int level = std::clamp(static_cast<int>(Search->Level) + by, 0, last);
    Search->Level = static_cast<std::size_t>(level);
    // Levels differ in their number of options, so the old position might lie past the new level's
    // end.
    Search->Option = 0;
    ShowStep();
}

void TGraphWindow::StepOption(int by) {
    if (!Search) {
        ShowNoSearchHint();
        return;
    }
    const std::size_t count = Search->Levels[Search->Level].Options.size();
    // An empty level would make the clamp's upper bound -1, below its lower one, which std::clamp
    // does not allow.
    if (count == 0)
        return;
    const int option =
        std::clamp(static_cast<int>(Search->Option) + by, 0, static_cast<int>(count) - 1);
    Search->Option = static_cast<std::size_t>(option);
    ShowStep();
}

// The level and option keys step through a search only once one is picked.
void TGraphWindow::ShowNoSearchHint() {
    StepLine->setText("No search to step through yet: pick an argument's search above "
                      "(Alt+S), or click a node for its proof search, then Ctrl+Right.");
}

int TGraphWindow::Level() const {
    // The level's own number, which is not the same thing as its position in Levels; -1 stands for
    // no search.
    return Search ? Search->Levels[Search->Level].Number : -1;
}

std::size_t TGraphWindow::Option() const {
    return Search ? Search->Option : 0;
}

// Needs both Run and Search, which the callers see to, and a level and option within range, which
// the clamps in StepLevel and StepOption keep.
void TGraphWindow::ShowStep() {
    const TSearchLevel& level = Search->Levels[Search->Level];
    const std::string& name = Run->Theory->Args[Search->Arg]->Name;
    QString text = QString("%1, level %2 of %3 (%4)")
                       .arg(SearchTitle(Search->Kind, name))
                       .arg(level.Number)
                       .arg(Search->Levels.back().Number)
                       .arg(StepOfLevel(Search->Kind, level.Number));
    TColouring colouring;
    if (level.Options.empty()) {
        text += ": no option left.";
    } else {
        const std::string& option = level.Options[Search->Option];
        // Only the text for the step line is cut; the colouring below reads the whole option.
        std::string cut = option.substr(0, kShownBytes);
        if (cut.size() < option.size())
            cut += "...";
        // Options count from 0 inside and from 1 on screen. The last two texts are filled in by
        // one call, so that a percent sign with a digit inside the option is not taken for a place
        // to fill.
        text += QString(", option %1 of %2%3: %4")
                    .arg(Search->Option + 1)
                    .arg(level.Options.size())
                    .arg(level.Unchanged ? ", as the level before" : "", Text(cut));
        std::string error;
        // An option that cannot be read as a colouring leaves every node Undecided, and the error
        // text is not shown.
        colouring = ColouringOfText(*Run->Theory, option, error).value_or(TColouring{});
    }
    {
        // The list's colourings are not what is shown now.
        const QSignalBlocker quiet(Choices);
        Choices->setCurrentRow(-1);
    }
    ShowColouring(std::move(colouring), text);
}

QString TGraphWindow::AboutText(std::uint32_t arg) const {
    const TArg& clicked = *Run->Theory->Args[arg];
    const auto names = [](const TArgs& args) {
        QStringList list;
        // Names stop at the limit and the rest is counted: of 250 attackers 200 are listed,
        // followed by "and 50 more".
        for (std::size_t i = 0; i < args.Count() && i < kShownNeighbours; ++i)
            list << ListedName(args[i]->Name);
        if (args.Count() > kShownNeighbours)
            list << QString("and %1 more").arg(Count(args.Count() - kShownNeighbours));
        return list.isEmpty() ? QStringLiteral("none") : list.join(", ");
    };
    QString text = Text(ShownName(clicked.Name, kWholeNameChars)) + "\n";
    text += "Attacked by: " + names(clicked.Attackers) + "\n";
    text += "Attacks: " + names(clicked.Targets) + "\n";
    // Two passes over the same options, first those on the proof side and then the others, so that
    // each side keeps the order of the theory.
    for (bool proof : {true, false}) {
        QStringList options;
        for (std::size_t i = 0; i < clicked.Options.size(); ++i)
            if (PlaceOfOption(clicked, i).Proof == proof)
                options << "  " + Text(ShortDisplayText(*clicked.Options[i], kShownBytes));
        text += proof ? "Proof options:" : "Refutation options:";
        text += options.isEmpty() ? QStringLiteral(" none\n") : "\n" + options.join("\n") + "\n";
    }
    return text;
}

void TGraphWindow::ClickNode(std::uint32_t arg) {
    if (!Run || arg >= Run->Theory->Args.Count())
        return;
    // Tested first, so that in the Exercise mode a click only reports the argument and leaves
    // colouring, search and text alone.
    if (Exercise) {
        emit NodePicked(arg);
        return;
    }
    // On a page of the games the click is the page's: a move, or the
    // argument to explain, which the graph's colouring must not change under.
    if (Pages->currentWidget() != Side)
        return;
    About->setPlainText(AboutText(arg));
    // The argument's proof search from its start, so that the search
    // picked, the colouring and the step line all tell of it.
    ShowSearch(arg, TSearchKind::Proof);
    // ShowSearch marks the node only when it finds levels to show, so this marks it for a run
    // without a trace too.
    View->Mark(arg);
    std::optional<std::size_t> line = SearchTraceLine(Run->Outcome, arg, TSearchKind::Proof);
    // The trace may hold only the refutation search, which is then shown instead. With neither,
    // the main window stays where it is.
    if (!line)
        line = SearchTraceLine(Run->Outcome, arg, TSearchKind::Refutation);
    if (line)
        Main.ShowTraceLine(*line);
}

void TGraphWindow::SetExercise(bool on) {
    Exercise = on;
    Pages->setVisible(!on);
    ExerciseHint->setVisible(on);
    if (on) {
        // Back from the games' pages, which leave the graph as they found
        // it and then neither work out nor answer clicks.
        Pages->setCurrentWidget(Side);
        Search.reset();
        StepLine->clear();
        About->clear();
        // No node has so high an Id, so this hides the marker.
        View->Mark(UINT32_MAX);
        Choices->setCurrentRow(0); // no colouring by an extension or an option
    }
    // Runs in both directions: switching on paints the set, and switching off removes the rings
    // and brings the last colouring back.
    ShowExercise();
}

void TGraphWindow::ShowExerciseSet(const std::vector<std::uint32_t>& in) {
    // Kept in a member, so that the set can be painted again once a later layout is done, as
    // LayoutDone does.
    ExerciseSet = in;
    ShowExercise();
}

void TGraphWindow::HighlightArgs(const std::vector<std::uint32_t>& highlighted) {
    ExerciseHighlights = highlighted;
    ShowExercise();
}

void TGraphWindow::ShowExercise() {
    if (!Exercise) {
        View->Highlight({});
        View->Colour(Colouring);
        return;
    }
    // Without nodes or a run the colouring stays empty, and the loop then skips the whole set.
    // Otherwise a set of 0 and 2 among three arguments gives In, Undecided, In.
    TColouring colouring(View->NodeCount() == 0 || !Run ? 0 : Run->Theory->Args.Count(),
                         TNodeLabel::Undecided);
    for (std::uint32_t arg : ExerciseSet)
        if (arg < colouring.size())
            colouring[arg] = TNodeLabel::In;
    View->Colour(colouring);
    View->Highlight(ExerciseHighlights);
}

void TGraphWindow::ExportTo(const QString& path, TDrawFormat format) {
    if (!Run) {
        emit Exported(false, "There is no graph to export yet.");
        return;
    }
    struct TExport {
        std::string Bytes;
        QString Error;
    };
    auto result = std::make_shared<TExport>();
    StatusLine->setText("Exporting to " + QFileInfo(path).fileName() + "...");
    // The thread gets its own share of the run and a copy of the colouring, so picks made or a run
    // started meanwhile do not change the picture exported.
    Start(
        [result, run = Run, colouring = Colouring, format]() mutable {
            // Failures are carried to the window as text, since an exception must not leave the
            // thread.
            try {
                // A PNG at twice a screen's pixels, for a slide.
                result->Bytes = DrawingFile(*run->Theory, colouring, format, 2);
            } catch (const std::exception& error) {
                result->Error = QString::fromUtf8(error.what());
            }
            run.reset(); // on this thread, should it be the last
        },
        [this, result, path] {
            QString message;
            bool written = false;
            if (!result->Error.isEmpty()) {
                message = "The graph cannot be exported: " + result->Error + ".";
            } else {
                // QSaveFile writes beside the target and replaces it only at the commit, so a
                // failed export leaves an older file of that name as it was.
                QSaveFile file(path);
                // The steps stop at the first failure, and a short write counts as one. The file
                // then still holds the reason for the message below.
                written =
                    file.open(QIODevice::WriteOnly) &&
                    file.write(result->Bytes.data(), static_cast<qint64>(result->Bytes.size())) ==
                        static_cast<qint64>(result->Bytes.size()) &&
                    file.commit();
                message = written ? "Exported to " + path + "."
                                  : "Cannot write " + path + ": " + file.errorString() + ".";
            }
            StatusLine->setText(message);
            emit Exported(written, message);
        });
}

// The dialog starts where the last export went, in its format; beyond the
// layout limit it offers DOT alone, which needs no layout, and says so
// before a name is asked for. It stands where it hides the graph least.
void TGraphWindow::ExportClick() {
    // During a layout it is not yet known whether this run can be drawn, and so which formats to
    // offer.
    if (!Run || Waiting) {
        StatusLine->setText(Run ? "The graph is still being laid out."
                                : "There is no graph to export yet.");
        return;
    }
    QString filters = "SVG (*.svg);;PNG (*.png);;PDF (*.pdf);;DOT (*.dot);;TikZ (*.tikz *.tex)";
    QString name = "graph.svg";
    if (!Drawable) {
        filters = "DOT (*.dot)";
        name = "graph.dot";
        StatusLine->setText(
            QString("Beyond %1 arguments or %2 attacks the graph is exported as DOT "
                    "only, which needs no layout.")
                .arg(Count(kMaxLayoutArgs), Count(kMaxLayoutAttacks)));
    } else if (!LastExport.isEmpty()) {
        name = "graph." + QFileInfo(LastExport).suffix();
    }
    const QString folder =
        LastExport.isEmpty() ? QDir::currentPath() : QFileInfo(LastExport).absolutePath();
    QFileDialog dialog(this, "Export the graph", QDir(folder).filePath(name), filters);
    dialog.setObjectName("ExportDialog");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The filter remembered may be one that the dialog for DOT alone does not have, so it is
    // restored only when there is a layout.
    if (Drawable && !LastFilter.isEmpty())
        dialog.selectNameFilter(LastFilter);
    PlaceAside(dialog);
    // Cancelling returns before the last path and filter are replaced, so the next dialog starts
    // as this one did.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().front();
    const QString filter = dialog.selectedNameFilter();
    // A suffix typed by the user wins over the filter. Without a known one the filter's first word
    // decides: "PNG (*.png)" gives "png".
    std::optional<TDrawFormat> format = FormatOfPath(path);
    if (!format)
        format = DrawFormatOfName(filter.section(' ', 0, 0).toLower().toStdString());
    LastExport = path;
    LastFilter = filter;
    ExportTo(path, format.value_or(TDrawFormat::Svg));
}

// Beside the graph window where the screen has room for `dialog`, else over
// its lists, so that the graph stays in sight.
void TGraphWindow::PlaceAside(QWidget& dialog) const {
    const QRect room = screen()->availableGeometry();
    const QRect frame = frameGeometry();
    const QSize size = dialog.sizeHint().boundedTo(room.size());
    // The width of the window's own borders, taken as an estimate for the dialog's, whose frame is
    // not there yet.
    const int margin = frame.width() - width();
    // The left side is tried first, then the right, then the screen's right edge. With columns 0
    // to 1919, no borders and a dialog 600 wide, a window over 300 to 1299 leaves no room on the
    // left, and the dialog goes to 1300. Were the window to end at 1399, the dialog would go to
    // 1320 and overlap it.
    int left = frame.left() - size.width() - margin;
    if (left < room.left())
        left = frame.right() + 1 <= room.right() + 1 - size.width() - margin
                   ? frame.right() + 1
                   : room.right() + 1 - size.width() - margin;
    // The size was bounded by the screen's above, so the upper limit does not fall below the lower
    // one.
    const int top = std::clamp(frame.top(), room.top(), room.bottom() + 1 - size.height());
    dialog.resize(size);
    dialog.move(std::max(left, room.left()), top);
}

} // namespace velmora
