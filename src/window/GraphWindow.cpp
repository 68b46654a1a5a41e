#include "window/GraphWindow.h"

#include <algorithm>
#include <exception>
#include <thread>

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollBar>
#include <QShortcut>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <QVBoxLayout>

#include "base/Pane.h"
#include "drawing/Colouring.h"
#include "drawing/DrawingFile.h"
#include "drawing/LabelStyle.h"
#include "drawing/NodeText.h"
#include "model/Parser.h"
#include "model/Theory.h"
#include "window/GamesPanel.h"
#include "window/GraphView.h"
#include "window/MainWindow.h"
#include "window/OutputPane.h"

namespace velmora {

namespace {

// Beside the main window where the screen has room.
const QSize kWindowSize(880, 740);

// The list of what can colour the graph shows this many choices at most: a
// list widget takes long over hundreds of thousands of rows.
constexpr std::size_t kMaxListedChoices = 10000;

QString Count(std::size_t count) {
    return QLocale().toString(static_cast<qulonglong>(count));
}

QString Text(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// An output pane read as a Pane, one line at a time, for the drawing
// layer's readers of pane lines.
class TShownPaneLines final : public Pane {
public:
    explicit TShownPaneLines(const TOutputPane& pane) : Shown(pane) {}
    void Clear() override {}
    void Append(std::string_view /*line*/) override {}
    std::size_t Count() const override { return Shown.Count(); }
    const std::string& Line(std::size_t index) const override {
        Current = Shown.Line(index).toStdString();
        return Current;
    }

private:
    const TOutputPane& Shown;
    mutable std::string Current;
};

// The legend: one sample of each label, with its colour and its second cue.
QWidget* NewLegend(QWidget* parent) {
    auto* legend = new QWidget(parent);
    legend->setObjectName("Legend");
    auto* row = new QHBoxLayout(legend);
    row->setContentsMargins(0, 0, 0, 0);
    for (TNodeLabel label :
         {TNodeLabel::In, TNodeLabel::Out, TNodeLabel::Undecided, TNodeLabel::InAndOut}) {
        const TLabelStyle& style = StyleOf(label);
        auto* sample = new QLabel(Text(std::string(style.Legend)), legend);
        sample->setStyleSheet(
            QString("QLabel { background: %1; color: %2; border: %3px %4 %5; "
                    "border-radius: 5px; padding: 2px 8px; }")
                .arg(Text(std::string(style.Fill)), Text(std::string(style.Text)))
                .arg(style.BorderWidth >= 2 ? 2 : 1)
                .arg(style.Dashed ? "dashed" : "solid", Text(std::string(style.Border))));
        row->addWidget(sample);
    }
    row->addStretch(1);
    return legend;
}

QString SearchTitle(TSearchKind kind, const std::string& name) {
    return QString(kind == TSearchKind::Proof ? "Proof search of %1" : "Refutation search of %1")
        .arg(Text(FullName(name)));
}

// What the step of a level did: a proof search attacks on odd levels, a
// refutation search defends on them.
QString StepOfLevel(TSearchKind kind, int level) {
    if (level == 0)
        return QStringLiteral("start");
    const bool odd = level % 2 == 1;
    return (odd == (kind == TSearchKind::Proof)) ? QStringLiteral("attack step")
                                                 : QStringLiteral("defence step");
}

std::optional<TDrawFormat> FormatOfPath(const QString& path) {
    return DrawFormatOfName(QFileInfo(path).suffix().toLower().toStdString());
}

} // namespace

struct TGraphWindow::TJob {
    std::function<void()> Done; // called on the window's thread
    std::jthread Thread;
};

struct TGraphWindow::TLayoutResult {
    std::vector<std::string> Lines;
    std::unique_ptr<TTheory> Theory;
    std::optional<TDrawing> Drawing;
    QString Refusal; // why there is no layout
};

TGraphWindow::TGraphWindow(TForm1& form) : QWidget(&form, Qt::Window), Form(form) {
    CreateControls();
    connect(&form, &TForm1::RunShown, this, [this] {
        Stale = true;
        if (isVisible())
            Follow();
    });
    for (TOutputPane* pane : {Form.Memo4, Form.Memo5}) {
        pane->viewport()->installEventFilter(this);
        pane->LargeView()->viewport()->installEventFilter(this);
    }
}

TGraphWindow::~TGraphWindow() {
    Jobs.clear(); // waits for a layout or an export under way
}

void TGraphWindow::CreateControls() {
    setObjectName("GraphWindow");
    setWindowTitle("Velmora graph");
    resize(kWindowSize);

    auto* whole = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    whole->addLayout(left, 1);
    View = new TGraphView(this);
    left->addWidget(View, 1);
    left->addWidget(NewLegend(this));
    auto* strip = new QHBoxLayout;
    left->addLayout(strip);
    StatusLine = new QLabel(this);
    StatusLine->setObjectName("StatusLine");
    StatusLine->setWordWrap(true);
    strip->addWidget(StatusLine, 1);
    StopButton = new QPushButton("Stop", this);
    StopButton->setObjectName("StopButton");
    StopButton->setToolTip("Stop the layout (Esc)");
    StopButton->hide();
    strip->addWidget(StopButton);
    FitButton = new QPushButton("&Fit", this);
    FitButton->setObjectName("FitButton");
    FitButton->setToolTip("Fit the graph to the window (Ctrl+0); the wheel and Ctrl+plus or "
                          "Ctrl+minus zoom, dragging pans");
    strip->addWidget(FitButton);
    ExportButton = new QPushButton("&Export...", this);
    ExportButton->setObjectName("ExportButton");
    ExportButton->setToolTip("Export the graph as shown: SVG, PNG, PDF, DOT or TikZ (Ctrl+E)");
    strip->addWidget(ExportButton);

    Pages = new QTabWidget(this);
    Pages->setObjectName("Pages");
    whole->addWidget(Pages);
    Side = new QWidget(this);
    Side->setObjectName("Side");
    auto* right = new QVBoxLayout(Side);
    Pages->addTab(Side, "C&olour");
    whole->addWidget(NewExerciseHint(this));
    auto* colourBy = new QLabel("&Colour by", this);
    right->addWidget(colourBy);
    Choices = new QListWidget(this);
    Choices->setObjectName("Choices");
    Choices->setMinimumWidth(300);
    colourBy->setBuddy(Choices);
    right->addWidget(Choices, 2);
    auto* stepBy = new QLabel("The &search, step by step", this);
    right->addWidget(stepBy);
    Searches = new QComboBox(this);
    Searches->setObjectName("Searches");
    stepBy->setBuddy(Searches);
    right->addWidget(Searches);
    auto* steps = new QHBoxLayout;
    right->addLayout(steps);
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
        auto* button = new QPushButton(step.Text, this);
        button->setToolTip(step.Tip);
        button->setFocusPolicy(Qt::NoFocus);
        steps->addWidget(button);
        auto go = [this, step = step.Step, by = step.By] { (this->*step)(by); };
        connect(button, &QPushButton::clicked, this, go);
        connect(new QShortcut(step.Key, this), &QShortcut::activated, this, go);
    }
    StepLine = new QLabel(this);
    StepLine->setObjectName("StepLine");
    StepLine->setWordWrap(true);
    StepLine->setTextFormat(Qt::PlainText);
    right->addWidget(StepLine);
    auto* clicked = new QLabel("The &argument clicked", this);
    right->addWidget(clicked);
    About = new QPlainTextEdit(this);
    About->setObjectName("About");
    About->setReadOnly(true);
    clicked->setBuddy(About);
    right->addWidget(About, 1);

    Games = new TGamesPanel(*this, *Pages);

    ProgressTimer = new QTimer(this);
    ProgressTimer->setInterval(100);
    connect(ProgressTimer, &QTimer::timeout, this, [this] { ShowProgress(); });
    connect(StopButton, &QPushButton::clicked, this, [this] { StopLayout(); });
    connect(FitButton, &QPushButton::clicked, this, [this] { View->FitAll(); });
    connect(ExportButton, &QPushButton::clicked, this, [this] { ExportClick(); });
    connect(Choices, &QListWidget::currentRowChanged, this, [this](int row) { Pick(row); });
    connect(Searches, &QComboBox::activated, this, [this](int index) {
        const int code = Searches->itemData(index).toInt();
        if (code >= 0)
            ShowSearch(static_cast<std::uint32_t>(code / 2),
                       code % 2 == 0 ? TSearchKind::Proof : TSearchKind::Refutation);
    });
    connect(View, &TGraphView::NodeClicked, this, [this](std::uint32_t arg) { ClickNode(arg); });

    const auto key = [this](const QKeySequence& sequence, auto action) {
        connect(new QShortcut(sequence, this), &QShortcut::activated, this, action);
    };
    key(QKeySequence(Qt::CTRL | Qt::Key_E), [this] { ExportClick(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_Plus), [this] { View->ZoomBy(1.25); });
    key(QKeySequence(Qt::CTRL | Qt::Key_Equal), [this] { View->ZoomBy(1.25); });
    key(QKeySequence(Qt::CTRL | Qt::Key_Minus), [this] { View->ZoomBy(0.8); });
    key(QKeySequence(Qt::CTRL | Qt::Key_0), [this] { View->FitAll(); });
    key(QKeySequence(Qt::Key_Escape), [this] { StopLayout(); });
}

void TGraphWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (Stale)
        Follow();
}

void TGraphWindow::Start(std::function<void()> work, std::function<void()> done) {
    auto job = std::make_unique<TJob>();
    TJob* running = job.get();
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
        QMetaObject::invokeMethod(this, "TakeFinishedJobs", Qt::QueuedConnection);
    });
    Jobs.push_back(std::move(job));
}

void TGraphWindow::TakeFinishedJobs() {
    std::vector<TJob*> finished;
    {
        const std::lock_guard<std::mutex> guard(FinishedLock);
        finished.swap(Finished);
    }
    for (TJob* job : finished) {
        auto at = std::find_if(Jobs.begin(), Jobs.end(), [job](const std::unique_ptr<TJob>& held) {
            return held.get() == job;
        });
        if (at == Jobs.end())
            continue;
        std::unique_ptr<TJob> ended = std::move(*at);
        Jobs.erase(at);
        ended->Thread.join(); // what the job wrote is now the window's to read
        ended->Done();
    }
}

void TGraphWindow::Follow() {
    Stale = false;
    const TTheory* ran = Form.ShownTheory();
    if (ran == nullptr) {
        StatusLine->setText("The graph is drawn after a run: press \"Do your thing\" in the main "
                            "window.");
        return;
    }
    // What can colour the graph, from the run itself; the graph's theory is
    // read afresh from the run's input on the layout's thread.
    Rows.clear();
    for (TColourChoice& choice : ColourChoices(*ran, *Form.ShownOutcome())) {
        TChoiceRow row;
        if (choice.Kind == TChoiceKind::Proof || choice.Kind == TChoiceKind::Refutation)
            row.ArgName = ran->Args[choice.Arg]->Name;
        row.Choice = std::move(choice);
        Rows.push_back(std::move(row));
    }
    {
        const QSignalBlocker quiet(Choices);
        Choices->clear();
        Choices->addItem("No colouring");
        const std::size_t listed = std::min(Rows.size(), kMaxListedChoices);
        for (std::size_t i = 0; i < listed; ++i)
            Choices->addItem(Text(Rows[i].Choice.Title) + ": " + Text(Rows[i].Choice.Text));
        if (listed < Rows.size()) {
            auto* more = new QListWidgetItem(
                QString("... %1 more, which a click on their line in the Options pane picks")
                    .arg(Count(Rows.size() - listed)),
                Choices);
            more->setFlags(Qt::NoItemFlags);
        }
        Choices->setCurrentRow(0);
    }
    ColourText.clear();
    Colouring.clear();
    Search.reset();
    StepLine->clear();
    About->clear();
    Theory.reset();
    View->Clear();
    {
        const QSignalBlocker quiet(Searches);
        Searches->clear();
    }

    auto result = std::make_shared<TLayoutResult>();
    result->Lines = Form.ShownInput();
    const int serial = ++LayoutSerial;
    Waiting = true;
    const std::size_t args = ran->Args.Count();
    const std::size_t attacks = AttackCount(*ran);
    LayoutText = QString("Laying out %1 arguments and %2 attacks with %3")
                     .arg(Count(args), Count(attacks),
                          EngineFor(args, attacks) == TLayoutEngine::Dot ? "dot" : "sfdp");
    LayoutClock.start();
    Start(
        [result] {
            try {
                result->Theory = std::make_unique<TTheory>();
                ReadInput(result->Lines, *result->Theory);
                if (!WithinLayoutLimit(*result->Theory)) {
                    result->Refusal =
                        QString("The theory has %1 arguments and %2 attacks: the window lays out "
                                "at most %3 arguments and %4 attacks, so it does not draw it. "
                                "Export to DOT still works.")
                            .arg(Count(result->Theory->Args.Count()),
                                 Count(AttackCount(*result->Theory)), Count(kMaxLayoutArgs),
                                 Count(kMaxLayoutAttacks));
                    return;
                }
                result->Drawing = LayOut(*result->Theory);
            } catch (const std::exception& error) {
                result->Refusal = QString("The graph cannot be laid out: %1.")
                                      .arg(QString::fromUtf8(error.what()));
            }
        },
        [this, serial, result] { LayoutDone(serial, result); });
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
    ++LayoutSerial; // the layout under way is let go when it ends
    Waiting = false;
    ProgressTimer->stop();
    StopButton->hide();
    StatusLine->setText("The layout was stopped; the next run draws the graph again.");
    emit Drawn();
}

void TGraphWindow::ShowProgress() {
    if (!Waiting)
        return;
    StatusLine->setText(
        QString("%1... %2 s").arg(LayoutText).arg(LayoutClock.elapsed() / 1000.0, 0, 'f', 1));
}

void TGraphWindow::LayoutDone(int serial, const std::shared_ptr<TLayoutResult>& result) {
    if (serial != LayoutSerial)
        return; // stopped, or a later run's layout follows
    Waiting = false;
    ProgressTimer->stop();
    StopButton->hide();
    if (!result->Theory) {
        StatusLine->setText(result->Refusal);
        emit Drawn();
        return;
    }
    Theory = std::shared_ptr<const TTheory>(std::move(result->Theory));
    if (result->Drawing) {
        View->ShowDrawing(*result->Drawing, *Theory);
        StatusLine->setText(QString("%1 arguments and %2 attacks, laid out by %3 in %4 ms.")
                                .arg(Count(Theory->Args.Count()), Count(AttackCount(*Theory)),
                                     result->Drawing->Engine == TLayoutEngine::Dot ? "dot" : "sfdp")
                                .arg(LayoutClock.elapsed()));
    } else {
        StatusLine->setText(result->Refusal);
    }
    FillSearches();
    if (!ColourText.empty())
        ColourBy(ColourText);
    ShowExercise();
    emit Drawn();
}

void TGraphWindow::FillSearches() {
    const QSignalBlocker quiet(Searches);
    Searches->clear();
    Searches->addItem("Pick an argument's search", -1);
    for (const TArg* arg : Theory->Args)
        for (TSearchKind kind : {TSearchKind::Proof, TSearchKind::Refutation})
            Searches->addItem(SearchTitle(kind, arg->Name),
                              static_cast<int>(arg->Id * 2 + (kind == TSearchKind::Proof ? 0 : 1)));
}

void TGraphWindow::Pick(int row) {
    if (row <= 0 || static_cast<std::size_t>(row) > std::min(Rows.size(), kMaxListedChoices)) {
        ColourBy({});
        return;
    }
    ColourBy(Rows[static_cast<std::size_t>(row) - 1].Choice.Text);
}

void TGraphWindow::ColourBy(const std::string& text) {
    ColourText = text;
    Colouring.clear();
    if (Theory && !text.empty()) {
        std::string error;
        Colouring = ColouringOfText(*Theory, text, error).value_or(TColouring{});
    }
    View->Colour(Colouring);
}

bool TGraphWindow::PickPaneLine(const TOutputPane& pane, std::size_t line) {
    const TShownPaneLines lines(pane);
    std::size_t found = 0;
    if (&pane == Form.Memo5) {
        auto extension = ExtensionOfLine(lines, line);
        if (!extension)
            return false;
        for (std::size_t i = 0; i < Rows.size() && found == 0; ++i)
            if (Rows[i].Choice.Kind == extension->Kind &&
                Rows[i].Choice.Number == extension->Number)
                found = i + 1;
    } else if (&pane == Form.Memo4) {
        auto option = OptionOfLine(lines, line);
        if (!option)
            return false;
        for (std::size_t i = 0; i < Rows.size() && found == 0; ++i)
            if (Rows[i].ArgName == option->Name && Rows[i].Choice.Option == option->Option)
                found = i + 1;
    }
    if (found == 0)
        return false;
    if (found > kMaxListedChoices) {
        {
            const QSignalBlocker quiet(Choices);
            Choices->setCurrentRow(-1);
        }
        ColourBy(Rows[found - 1].Choice.Text);
        return true;
    }
    Choices->setCurrentRow(static_cast<int>(found)); // colours the graph
    Choices->scrollToItem(Choices->currentItem());
    return true;
}

std::optional<std::size_t> TGraphWindow::TraceLineOf(TSearchKind kind,
                                                     const std::string& name) const {
    const std::string heading = SearchHeading(kind, name);
    const TOutputPane& trace = *Form.Memo3;
    if (trace.IsLarge()) {
        const TSharedLines lines = trace.SharedLines();
        auto at = std::find(lines->begin(), lines->end(), heading);
        if (at == lines->end())
            return std::nullopt;
        return static_cast<std::size_t>(at - lines->begin());
    }
    const QString wanted = Text(heading);
    for (std::size_t i = 0; i < trace.Count(); ++i)
        if (trace.Line(i) == wanted)
            return i;
    return std::nullopt;
}

std::vector<std::string> TGraphWindow::TraceSearchLines(std::size_t heading) const {
    const TOutputPane& trace = *Form.Memo3;
    std::vector<std::string> lines;
    const TSharedLines shared = trace.IsLarge() ? trace.SharedLines() : nullptr;
    for (std::size_t i = heading + 1; i < trace.Count(); ++i) {
        std::string line = shared ? (*shared)[i] : trace.Line(i).toStdString();
        if (line.empty() || ReadSearchHeading(line))
            break;
        lines.push_back(std::move(line));
    }
    return lines;
}

void TGraphWindow::ShowSearch(std::uint32_t arg, TSearchKind kind) {
    if (!Theory || arg >= Theory->Args.Count())
        return;
    const std::string& name = Theory->Args[arg]->Name;
    const int code = static_cast<int>(arg * 2 + (kind == TSearchKind::Proof ? 0 : 1));
    {
        const QSignalBlocker quiet(Searches);
        Searches->setCurrentIndex(std::max(0, Searches->findData(code)));
    }
    Search.reset();
    auto heading = TraceLineOf(kind, name);
    std::vector<TSearchLevel> levels;
    if (heading)
        levels = ReadSearchLevels(TraceSearchLines(*heading), 0);
    if (levels.empty()) {
        StepLine->setText(SearchTitle(kind, name) +
                          ": the Trace pane does not hold it. Run with \"Show trace\" on to step "
                          "through it.");
        return;
    }
    Search = TSearchShown{arg, kind, std::move(levels), 0, 0};
    View->Mark(arg);
    ShowStep();
}

void TGraphWindow::StepLevel(int by) {
    if (!Search) {
        const int code = Searches->currentData().toInt();
        if (Searches->currentIndex() > 0 && code >= 0)
            ShowSearch(static_cast<std::uint32_t>(code / 2),
                       code % 2 == 0 ? TSearchKind::Proof : TSearchKind::Refutation);
        else
            ShowNoSearchHint();
        return;
    }
    const auto last = static_cast<int>(Search->Levels.size()) - 1;
    const int level = std::clamp(static_cast<int>(Search->Level) + by, 0, last);
    Search->Level = static_cast<std::size_t>(level);
    Search->Option = 0;
    ShowStep();
}

void TGraphWindow::StepOption(int by) {
    if (!Search) {
        ShowNoSearchHint();
        return;
    }
    const std::size_t count = Search->Levels[Search->Level].Options.size();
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
    return Search ? Search->Levels[Search->Level].Number : -1;
}

std::size_t TGraphWindow::Option() const {
    return Search ? Search->Option : 0;
}

void TGraphWindow::ShowStep() {
    const TSearchLevel& level = Search->Levels[Search->Level];
    const std::string& name = Theory->Args[Search->Arg]->Name;
    QString text = QString("%1, level %2 of %3 (%4)")
                       .arg(SearchTitle(Search->Kind, name))
                       .arg(level.Number)
                       .arg(Search->Levels.back().Number)
                       .arg(StepOfLevel(Search->Kind, level.Number));
    if (level.Options.empty()) {
        text += ": no option left.";
        ColourBy({});
    } else {
        const std::string& option = level.Options[Search->Option];
        text += QString(", option %1 of %2%3: %4")
                    .arg(Search->Option + 1)
                    .arg(level.Options.size())
                    .arg(level.Unchanged ? ", as the level before" : "", Text(option));
        ColourBy(option);
    }
    {
        const QSignalBlocker quiet(Choices);
        Choices->setCurrentRow(-1);
    }
    StepLine->setText(text);
}

void TGraphWindow::ClickNode(std::uint32_t arg) {
    if (!Theory || arg >= Theory->Args.Count())
        return;
    if (Exercise) {
        emit NodePicked(arg);
        return;
    }
    const TArg& clicked = *Theory->Args[arg];
    const auto names = [](const TArgs& args) {
        QStringList list;
        for (const TArg* other : args)
            list << Text(FullName(other->Name));
        return list.isEmpty() ? QStringLiteral("none") : list.join(", ");
    };
    QString text = Text(FullName(clicked.Name)) + "\n";
    text += "Attacked by: " + names(clicked.Attackers) + "\n";
    text += "Attacks: " + names(clicked.Targets) + "\n";
    for (TChoiceKind kind : {TChoiceKind::Proof, TChoiceKind::Refutation}) {
        QStringList options;
        for (const TChoiceRow& row : Rows)
            if (row.Choice.Kind == kind && row.ArgName == clicked.Name)
                options << "  " + Text(row.Choice.Text);
        text += kind == TChoiceKind::Proof ? "Proof options:" : "Refutation options:";
        text += options.isEmpty() ? QStringLiteral(" none\n") : "\n" + options.join("\n") + "\n";
    }
    About->setPlainText(text);
    View->Mark(arg);
    // The step-through is ready for the argument's proof search; the next
    // level key starts it.
    Search.reset();
    {
        const QSignalBlocker quiet(Searches);
        Searches->setCurrentIndex(std::max(0, Searches->findData(static_cast<int>(arg * 2))));
    }
    ScrollTraceTo(clicked.Name);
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
        View->Mark(UINT32_MAX);
        Choices->setCurrentRow(0); // no colouring by an extension or an option
    }
    ShowExercise();
}

void TGraphWindow::ShowExerciseSet(const std::vector<std::uint32_t>& in) {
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
    TColouring colouring(View->NodeCount() == 0 || !Theory ? 0 : Theory->Args.Count(),
                         TNodeLabel::Undecided);
    for (std::uint32_t arg : ExerciseSet)
        if (arg < colouring.size())
            colouring[arg] = TNodeLabel::In;
    View->Colour(colouring);
    View->Highlight(ExerciseHighlights);
}

void TGraphWindow::ScrollTraceTo(const std::string& name) {
    std::optional<std::size_t> line = TraceLineOf(TSearchKind::Proof, name);
    if (!line)
        line = TraceLineOf(TSearchKind::Refutation, name);
    if (!line)
        return;
    TOutputPane& trace = *Form.Memo3;
    if (trace.IsLarge()) {
        trace.LargeView()->ShowPlace({*line, 0});
        return;
    }
    // To the end first, so that the heading comes to the top.
    trace.moveCursor(QTextCursor::End);
    trace.ensureCursorVisible();
    trace.setTextCursor(QTextCursor(trace.document()->findBlockByNumber(static_cast<int>(*line))));
    trace.ensureCursorVisible();
}

void TGraphWindow::ExportTo(const QString& path, TDrawFormat format) {
    if (!Theory) {
        emit Exported(false, "There is no graph to export yet.");
        return;
    }
    struct TExport {
        std::string Bytes;
        QString Error;
    };
    auto result = std::make_shared<TExport>();
    StatusLine->setText("Exporting to " + QFileInfo(path).fileName() + "...");
    Start(
        [result, theory = Theory, colouring = Colouring, format] {
            try {
                result->Bytes = DrawingFile(*theory, colouring, format);
            } catch (const std::exception& error) {
                result->Error = QString::fromUtf8(error.what());
            }
        },
        [this, result, path] {
            QString message;
            bool written = false;
            if (!result->Error.isEmpty()) {
                message = "The graph cannot be exported: " + result->Error + ".";
            } else {
                QSaveFile file(path);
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

void TGraphWindow::ExportClick() {
    QString filter;
    const QString path =
        QFileDialog::getSaveFileName(this, "Export the graph", "graph.svg",
                                     "SVG (*.svg);;PNG (*.png);;PDF (*.pdf);;DOT (*.dot);;"
                                     "TikZ (*.tikz *.tex)",
                                     &filter);
    if (path.isEmpty())
        return;
    std::optional<TDrawFormat> format = FormatOfPath(path);
    if (!format)
        format = DrawFormatOfName(filter.section(' ', 0, 0).toLower().toStdString());
    ExportTo(path, format.value_or(TDrawFormat::Svg));
}

bool TGraphWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseButtonRelease || !isVisible())
        return false;
    if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
        return false;
    for (TOutputPane* pane : {Form.Memo4, Form.Memo5}) {
        if (watched == pane->viewport() && !pane->IsLarge()) {
            const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
            PickPaneLine(*pane,
                         static_cast<std::size_t>(pane->cursorForPosition(at).blockNumber()));
        } else if (watched == pane->LargeView()->viewport() && pane->IsLarge() &&
                   !pane->LargeView()->HasSelection()) {
            PickPaneLine(*pane, pane->LargeView()->SelectionStart().Line);
        }
    }
    return false;
}

} // namespace velmora
