#include "window/MainWindow.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QMoveEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <QVBoxLayout>

#include "base/Pane.h"
#include "examples/ExampleLibrary.h"
#include "model/Theory.h"
#include "run/AnalysisRun.h"
#include "run/BackgroundRun.h"
#include "run/DepthText.h"
#include "run/Report.h"
#include "run/RunSummary.h"
#include "window/ExercisePanel.h"
#include "window/FileCommands.h"
#include "window/GamesPanel.h"
#include "window/GraphWindow.h"
#include "window/OutputPane.h"
#include "window/PaneText.h"
#include "window/SemanticsWindow.h"
#include "window/StretchLayout.h"
#include "window/SummaryLine.h"

namespace velmora {

namespace {

const QSize kFrameSize(1024, 768);

// The bottom strip beside the depth field: the file buttons, a free place
// for one more button, the Stop button of a long run, and the line that
// shows a long run's progress or, after a run, its summary.
constexpr QRect kOpenButtonPlace(228, 706, 60, 27);
constexpr QRect kSaveButtonPlace(292, 706, 60, 27);
constexpr QRect kStopButtonPlace(420, 706, 80, 27);
constexpr QRect kProgressPlace(508, 713, 508, 13);
// The summary's first line stands on the line of the depth label and of the
// buttons' captions.
constexpr QRect kSummaryPlace(508, 713, 508, 51);

// How often the window looks for the frame that a window manager draws
// around it after it first shows.
constexpr std::chrono::milliseconds kFrameLook(50);

// The window's font: the classic dialog face at 8 points, or the closest
// sans-serif face that the system has.
QFont WindowFont() {
    QFont font;
    font.setFamilies({"MS Sans Serif", "Microsoft Sans Serif", "Tahoma", "Arial", "Liberation Sans",
                      "DejaVu Sans Condensed", "DejaVu Sans"});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8);
    return font;
}

// The panes' font: the window's face at the desktop's size where that is
// larger, for reading what the panes hold; the labels and buttons keep the
// window's size, which the layout's places are made for.
QFont PaneFont() {
    QFont font = WindowFont();
    font.setPointSizeF(std::max(8.0, QApplication::font().pointSizeF()));
    return font;
}

// Whether the lines of a pane or a label break at its width.
enum class TWrap { None, AtWidth };

template <typename TPane> TPane* NewPane(QWidget* parent, const char* name, TWrap wrap) {
    auto* pane = new TPane(parent);
    pane->setObjectName(name);
    pane->setFont(PaneFont());
    pane->setFocusPolicy(Qt::ClickFocus);
    pane->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    if (wrap == TWrap::AtWidth) {
        pane->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        pane->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    } else {
        pane->setLineWrapMode(QPlainTextEdit::NoWrap);
        pane->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
    return pane;
}

// A label sizes itself to its text, as the layout's labels do: a one-line
// label grows to its text's width, a wrapping one to the height its lines
// need at its width. A wrapping label whose lines would not fit into `room`
// first grows wider, up to the room's right edge, with the font at hand
// being wider than the one the layout was drawn for.
QLabel* NewLabel(QWidget* parent, const char* name, const QString& text, QRect place, TWrap wrap,
                 QRect room = {}) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setWordWrap(wrap == TWrap::AtWidth);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (wrap == TWrap::AtWidth) {
        int width = place.width();
        while (label->heightForWidth(width) > room.bottom() + 1 - place.top() &&
               place.left() + width <= room.right())
            ++width;
        place.setWidth(width);
        place.setHeight(std::max(place.height(), label->heightForWidth(width)));
    } else {
        place.setSize(place.size().expandedTo(label->sizeHint()));
    }
    label->setGeometry(place);
    return label;
}

// A message box over the window, named `name`, shown once the event loop
// runs; start-up goes on.
void ShowAtStart(QWidget* window, QMessageBox::Icon icon, const char* name,
                 const QString& message) {
    auto* box = new QMessageBox(icon, "Velmora", message, QMessageBox::Ok, window);
    box->setObjectName(name);
    box->setAttribute(Qt::WA_DeleteOnClose);
    QTimer::singleShot(0, box, [box] { box->open(); });
}

// What `lines` hold on the heap.
std::size_t HeldBytes(const std::vector<std::string>& lines) {
    std::size_t bytes = lines.capacity() * sizeof(std::string);
    for (const std::string& line : lines) {
        // A short line's characters stand in the string itself.
        const auto* self = reinterpret_cast<const char*>(&line);
        if (line.data() < self || line.data() >= self + sizeof(std::string))
            bytes += line.capacity() + 1;
    }
    return bytes;
}

// A count as the user's locale writes it, digits grouped.
QString Count(std::uint64_t count) {
    return QLocale().toString(static_cast<qulonglong>(count));
}

// Written into the Rephrased and Extensions panes when memory ran out during
// a run, or while its results were made ready to show.
const std::string kOutOfMemoryLine = "The run ran out of memory: its results are partial.";

} // namespace

TForm1::TForm1(QWidget* parent)
    : QWidget(parent), Panes(new TMainPanes(this)), Ticked(TSemanticsWindow::SavedTicks()) {
    CreateControls();
    FormCreate();
}

// The panes' lines, made ready to show on the run's thread once the run is
// done; the run's thread and the window share them.
struct TForm1::TShownPanes {
    TPaneContent Rephrased, Trace, Options, Extensions, Labellings;
};

// What the window held of the last run, which the next run's thread frees.
struct TReleased {
    std::vector<TSharedLines> Lines;
    std::shared_ptr<const TShownRun> Run;
};

struct TForm1::TWindowRun {
    int Serial = 0;
    std::vector<std::string> Input; // what the run reads, for the graph
    bool DepthRefused = false;      // the depth field must show the depth again
    std::shared_ptr<TShownPanes> Shown;
    // Where the keyboard focus goes when the run ends: the button for a run
    // started from it, else the control that had it when the run started.
    // That is so only while the focus stays where the run left it (Stop,
    // during a long run started from a control that the run disables):
    // where the user has put it meanwhile, it stays.
    TRunStart Start = TRunStart::Elsewhere;
    QPointer<QWidget> FocusHome;
    QPointer<QWidget> FocusLeft;
    TFileCommands::TTextStamp InputStamp; // what the run read
    // Last, so that it stops before the rest goes.
    std::unique_ptr<TBackgroundRun> Job;
};

TForm1::~TForm1() {
    Run.reset(); // stops a run under way and waits for it
    qApp->removeEventFilter(this);
}

void TForm1::CreateControls() {
    QWidget* canvas = CreateCanvas();
    CreateExtensionsColumn(canvas);
    CreateMiddleColumns(canvas);
    CreateInputColumn(canvas);
    CreateBottomStrip(canvas);
    CreateExerciseMode(canvas);
    ConnectControls();
    CreateAccessKeys();
    Button1->setFocus();
    // Key preview: the window sees every key before the control that has the
    // focus, and lets it go on to that control.
    qApp->installEventFilter(this);
}

// The window and the canvas its controls stand on, which fills the window
// and scrolls when the window is smaller than the layout's least size.
QWidget* TForm1::CreateCanvas() {
    setObjectName("Form1");
    setWindowTitle("Velmora");
    setFont(WindowFont());
    QPalette face = palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    setPalette(face);
    setAutoFillBackground(true);
    // 1024 x 768 with the frame, as far as the screen has room; showEvent
    // fits the frame in once the window manager has drawn one.
    move(7, 8);
    resize(kFrameSize.boundedTo(screen()->availableGeometry().size()));

    auto* whole = new QVBoxLayout(this);
    whole->setContentsMargins(0, 0, 0, 0);
    Scroller = new QScrollArea(this);
    Scroller->setObjectName("Scroller");
    Scroller->setFrameShape(QFrame::NoFrame);
    Scroller->setFocusPolicy(Qt::NoFocus);
    Scroller->setWidgetResizable(true);
    Scroller->viewport()->setAutoFillBackground(false);
    whole->addWidget(Scroller);
    auto* canvas = new QWidget;
    canvas->setObjectName("Canvas");
    canvas->setAutoFillBackground(false);
    Layout = new TStretchLayout(canvas);
    Scroller->setWidget(canvas);
    return canvas;
}

void TForm1::Place(QWidget* control, TStretchLayout::TAcross across, TStretchLayout::TDown down) {
    Layout->Place(control, control->geometry(), across, down);
}

// The Extensions pane's label and the example list. The labels above the
// panes have the room up to the panes' top.
void TForm1::CreateExtensionsColumn(QWidget* canvas) {
    using TDown = TStretchLayout::TDown;
    Label5 = NewLabel(canvas, "Label5", "Grounded, preferred, semistable, stable extensions",
                      {567, 0, 136, 26}, TWrap::AtWidth, {567, 0, 149, 56});
    Place(Label5, {3}, TDown::Stays);

    RadioGroup1 = new QGroupBox(canvas);
    RadioGroup1->setObjectName("RadioGroup1");
    RadioGroup1->setGeometry(724, 56, 285, 641);
    Place(RadioGroup1, {.Column = 4, .Widens = true}, TDown::Whole);
    auto* frame = new QVBoxLayout(RadioGroup1);
    frame->setContentsMargins(4, 2, 2, 2);
    frame->setSpacing(0);
    // The entries share the group's height while each keeps a readable
    // row; past that the list scrolls.
    EntryScroller = new QScrollArea(RadioGroup1);
    EntryScroller->setObjectName("EntryScroller");
    EntryScroller->setFrameShape(QFrame::NoFrame);
    EntryScroller->setFocusPolicy(Qt::NoFocus);
    EntryScroller->setWidgetResizable(true);
    EntryScroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    EntryScroller->viewport()->setAutoFillBackground(false);
    frame->addWidget(EntryScroller);
    auto* column = new QWidget;
    column->setObjectName("EntryColumn");
    column->setAutoFillBackground(false);
    auto* rows = new QVBoxLayout(column);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    EntryScroller->setWidget(column);
    Entries = new QButtonGroup(RadioGroup1);
    Entries->setExclusive(true);
}

// The Options, Extensions and Trace panes, the trace switch and their labels.
void TForm1::CreateMiddleColumns(QWidget* canvas) {
    using TDown = TStretchLayout::TDown;
    Label4 = NewLabel(canvas, "Label4",
                      "Proof and refutation options: minimal admissible stages for or against "
                      "the arguments in the theory (and a few non-minimal ones)",
                      {376, 0, 173, 52}, TWrap::AtWidth, {376, 0, 175, 56});
    Place(Label4, {2}, TDown::Stays);
    Memo5 = NewPane<TOutputPane>(canvas, "Memo5", TWrap::AtWidth);
    Memo5->setGeometry(551, 56, 165, 641);
    Place(Memo5, {.Column = 3, .Widens = true}, TDown::Whole);
    Memo4 = NewPane<TOutputPane>(canvas, "Memo4", TWrap::AtWidth);
    Memo4->setGeometry(388, 56, 164, 641);
    Place(Memo4, {.Column = 2, .Widens = true}, TDown::Whole);
    Memo3 = NewPane<TOutputPane>(canvas, "Memo3", TWrap::AtWidth);
    Memo3->setGeometry(224, 56, 165, 641);
    Place(Memo3, {.Column = 1, .Widens = true}, TDown::Whole);

    CheckBox1 = new QCheckBox("Show trace", canvas);
    CheckBox1->setObjectName("CheckBox1");
    CheckBox1->setGeometry(277, 25, 97, 17);
    CheckBox1->setChecked(true);
    CheckBox1->setFocusPolicy(Qt::ClickFocus);
    Place(CheckBox1, {1}, TDown::Stays);
    Label3 = NewLabel(canvas, "Label3", "Trace", {225, 28, 28, 13}, TWrap::None);
    Place(Label3, {1}, TDown::Stays);
}

// The Input and Rephrased panes and their labels.
void TForm1::CreateInputColumn(QWidget* canvas) {
    using TDown = TStretchLayout::TDown;
    Label1 = NewLabel(canvas, "Label1", "Input", {0, 27, 24, 13}, TWrap::None);
    Place(Label1, {0}, TDown::Stays);
    Memo1 = NewPane<QPlainTextEdit>(canvas, "Memo1", TWrap::None);
    Memo1->setGeometry(0, 56, 225, 332);
    Memo1->setPlainText("a b c\nb d e z\nc f g h i");
    Place(Memo1, {.Column = 0, .Widens = true}, TDown::UpperHalf);
    Label2 = NewLabel(canvas, "Label2", "Rephrased", {0, 392, 52, 13}, TWrap::None);
    Place(Label2, {0}, TDown::LowerLabel);
    Memo2 = NewPane<TOutputPane>(canvas, "Memo2", TWrap::AtWidth);
    Memo2->setGeometry(0, 408, 225, 289);
    Place(Memo2, {.Column = 0, .Widens = true}, TDown::LowerHalf);
}

// The button, the depth field, the file and graph buttons, Stop, the
// progress and summary lines; and the example list's label, last as the
// layout has it.
void TForm1::CreateBottomStrip(QWidget* canvas) {
    using TDown = TStretchLayout::TDown;
    Button1 = new QPushButton("Do your thing", canvas);
    Button1->setObjectName("Button1");
    Button1->setGeometry(4, 706, 80, 27);
    Button1->setFocusPolicy(Qt::StrongFocus);
    Button1->setAutoDefault(true); // Enter presses it, as Space does
    Place(Button1, {}, TDown::Below);
    Label6 = NewLabel(canvas, "Label6", "Depth:", {111, 713, 32, 13}, TWrap::None);
    Place(Label6, {}, TDown::Below);
    Edit1 = new QLineEdit(canvas);
    Edit1->setObjectName("Edit1");
    Edit1->setGeometry(147, 710, 70, 21);
    Edit1->setFocusPolicy(Qt::ClickFocus);
    Place(Edit1, {}, TDown::Below);
    Label7 = NewLabel(canvas, "Label7",
                      "List of examples; adapting the file 'examples.txt' in the startup "
                      "folder will overrule the examples in the code; removing 'examples.txt' "
                      "restores the list of examples",
                      {727, 0, 216, 52}, TWrap::AtWidth, {727, 0, 282, 56});
    Place(Label7, {4}, TDown::Stays);

    FileCommands = new TFileCommands(*this, *Memo1, [this] { RunAnalysis(); });
    PlaceInBottomStrip(FileCommands->OpenButton, kOpenButtonPlace);
    PlaceInBottomStrip(FileCommands->SaveButton, kSaveButtonPlace);
    GraphButton = new QPushButton("Graph", canvas);
    GraphButton->setObjectName("GraphButton");
    GraphButton->setFocusPolicy(Qt::ClickFocus);
    PlaceInBottomStrip(GraphButton, kFreeButtonPlace);
    StopButton = new QPushButton("Stop", canvas);
    StopButton->setObjectName("StopButton");
    StopButton->setAutoDefault(true);
    StopButton->hide();
    PlaceInBottomStrip(StopButton, kStopButtonPlace);
    ProgressLabel = NewLabel(canvas, "ProgressLabel", QString(), kProgressPlace, TWrap::None);
    ProgressLabel->hide();
    Layout->Place(ProgressLabel, kProgressPlace, {.Column = 0, .WidensWithWindow = true},
                  TDown::Below);
    Summary = new TSummaryLine(canvas);
    Layout->Place(Summary, kSummaryPlace, {.Column = 0, .WidensWithWindow = true}, TDown::Below);
}

// The Exercise button above the Input pane, and the exercise panel in the
// place of the Trace and Options panes, hidden until the mode is on.
void TForm1::CreateExerciseMode(QWidget* canvas) {
    using TDown = TStretchLayout::TDown;
    ExerciseButton = new QPushButton("Exercise", canvas);
    ExerciseButton->setObjectName("ExerciseButton");
    ExerciseButton->setCheckable(true);
    ExerciseButton->setFocusPolicy(Qt::ClickFocus);
    ExerciseButton->setGeometry(150, 22, 70, 26);
    Place(ExerciseButton, {0}, TDown::Stays);
    SemanticsButton = new QPushButton("Semantics", canvas);
    SemanticsButton->setObjectName("SemanticsButton");
    SemanticsButton->setFocusPolicy(Qt::ClickFocus);
    SemanticsButton->setGeometry(74, 22, 72, 26);
    Place(SemanticsButton, {0}, TDown::Stays);
    Exercise = new TExercisePanel(*Panes, MemoryBudget, canvas);
    Exercise->setGeometry(224, 0, 328, 697);
    Place(Exercise, {.Column = 1, .Widens = true, .Columns = 2}, TDown::Whole);
    Exercise->hide();
    ExerciseCover = NewLabel(canvas, "ExerciseCover",
                             "The extensions are hidden while you solve the exercise: \"Show the "
                             "answer\" shows them, and so does leaving the Exercise mode.",
                             {551, 56, 165, 641}, TWrap::AtWidth);
    ExerciseCover->setGeometry(551, 56, 165, 641);
    ExerciseCover->setFrameShape(QFrame::StyledPanel);
    ExerciseCover->setMargin(6);
    Place(ExerciseCover, {.Column = 3, .Widens = true}, TDown::Whole);
    ExerciseCover->hide();
}

void TForm1::SetExerciseMode(bool on) {
    ExerciseOn = on;
    {
        const QSignalBlocker quiet(ExerciseButton);
        ExerciseButton->setChecked(on);
    }
    for (QWidget* answer :
         std::initializer_list<QWidget*>{Memo3, Memo4, Memo5, Label3, Label4, CheckBox1, Summary})
        answer->setVisible(!on);
    Exercise->setVisible(on);
    ExerciseCover->setVisible(on);
    if (GraphWindow != nullptr)
        GraphWindow->SetExercise(on);
    if (on)
        Exercise->SemanticsBox->setFocus();
    else
        Button1->setFocus();
}

void TForm1::ShowAnswerPane() {
    if (!ExerciseOn)
        return;
    ExerciseCover->hide();
    Memo5->show();
}

void TForm1::PutExercise(const QString& title, const QString& text) {
    if (Run)
        return;
    if (FileCommands->CopyExample(-1, title, text))
        RunAnalysis();
}

void TForm1::ConnectControls() {
    ProgressTimer = new QTimer(this);
    ProgressTimer->setInterval(100);
    connect(ProgressTimer, &QTimer::timeout, this, [this] {
        ShowProgress();
        // Extensions found while the run goes on, until its end replaces
        // them.
        if (!Run)
            return;
        if (std::optional<std::vector<std::string>> preview = Run->Job->TakePreview()) {
            MemoryPane lines;
            lines.Lines = std::move(*preview);
            Memo5->ShowContent(TakeContent(lines));
        }
    });
    connect(StopButton, &QPushButton::clicked, this, [this] { StopButtonClick(); });
    connect(
        this, &TForm1::RunEnded, this, [this](int serial) { FinishRun(serial); },
        Qt::QueuedConnection);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
    connect(Entries, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            RadioGroup1Click();
    });
    connect(FileCommands, &TFileCommands::SourceChanged, this, [this] { ShowSourceEntry(); });
    connect(FileCommands, &TFileCommands::InputChanged, this,
            [this] { ShowWhetherInputChanged(); });
    connect(FileCommands, &TFileCommands::ReadingChanged, this,
            [this](bool reading) { ShowReading(reading); });
    connect(GraphButton, &QPushButton::clicked, this, [this] { OpenGraph(); });
    // The views beside the panes hear of clicks on their lines, and may ask
    // for a line of the trace.
    const struct {
        TOutputPane* Pane;
        TPaneKind Kind;
    } panes[] = {{Memo2, TPaneKind::Rephrased},
                 {Memo3, TPaneKind::Trace},
                 {Memo4, TPaneKind::Options},
                 {Memo5, TPaneKind::Extensions}};
    for (const auto& pane : panes)
        connect(pane.Pane, &TOutputPane::LineClicked, this,
                [this, kind = pane.Kind](std::size_t line) { Panes->TellLineClicked(kind, line); });
    connect(Panes, &TMainPanes::TraceLineWanted, this,
            [this](std::size_t line) { ShowTraceLine(line); });
    connect(SemanticsButton, &QPushButton::clicked, this, [this] { OpenSemantics(); });
    connect(ExerciseButton, &QPushButton::toggled, this, [this](bool on) { SetExerciseMode(on); });
    connect(Exercise, &TExercisePanel::AnswerAsked, this, [this] { ShowAnswerPane(); });
    connect(Exercise, &TExercisePanel::ExerciseDrawn, this,
            [this](const QString& title, const QString& text) { PutExercise(title, text); });
    // A run shown in the Exercise mode keeps the answer out of sight.
    connect(this, &TForm1::RunShown, this, [this] {
        if (ExerciseOn)
            SetExerciseMode(true);
    });
}

// Every control can be reached from the keyboard: an Alt key for each
// control and pane, named in the tooltips, besides the tab stops (the
// button and the selected example). The texts stay as they are, without
// the marks of mnemonics.
void TForm1::CreateAccessKeys() {
    const auto key = [this](QKeyCombination combination, auto action) {
        connect(new QShortcut(QKeySequence(combination), this), &QShortcut::activated, this,
                action);
    };
    const auto focusKey = [&key](QKeyCombination combination, QWidget* control) {
        key(combination, [control] { control->setFocus(Qt::ShortcutFocusReason); });
    };
    Button1->setShortcut(QKeySequence(Qt::ALT | Qt::Key_D));
    Button1->setToolTip("Run the analysis (Alt+D; Ctrl+Enter or F5 from anywhere)");
    CheckBox1->setShortcut(QKeySequence(Qt::ALT | Qt::Key_W));
    CheckBox1->setToolTip("Write the trace at the next run (Alt+W)");
    FileCommands->OpenButton->setShortcut(QKeySequence(Qt::ALT | Qt::Key_O));
    FileCommands->SaveButton->setShortcut(QKeySequence(Qt::ALT | Qt::Key_S));
    GraphButton->setShortcut(QKeySequence(Qt::ALT | Qt::Key_G));
    ExerciseButton->setShortcut(QKeySequence(Qt::ALT | Qt::Key_X));
    ExerciseButton->setToolTip("The Exercise mode: solve the theory, with the answer hidden, "
                               "and have the answer checked (Alt+X)");
    GraphButton->setToolTip(
        "The attack graph, coloured by an extension or an option (Ctrl+G, Alt+G)");
    key(Qt::CTRL | Qt::Key_G, [this] { OpenGraph(); });
    const struct {
        QLabel* Label;
        QWidget* Control;
        Qt::Key Key;
        const char* Name;
    } panes[] = {
        {Label1, Memo1, Qt::Key_I, "The Input pane"},
        {Label2, Memo2, Qt::Key_R, "The Rephrased pane"},
        {Label3, Memo3, Qt::Key_T, "The Trace pane"},
        {Label4, Memo4, Qt::Key_P, "The Options pane"},
        {Label5, Memo5, Qt::Key_E, "The Extensions pane"},
        {Label6, Edit1, Qt::Key_H, "The depth field"},
    };
    for (const auto& pane : panes) {
        focusKey(Qt::ALT | pane.Key, pane.Control);
        pane.Label->setToolTip(
            QString("%1 (Alt+%2)").arg(pane.Name).arg(QKeySequence(pane.Key).toString()));
    }
    // The example list: its selected entry, or the first.
    Label7->setToolTip("The example list (Alt+L)");
    key(Qt::ALT | Qt::Key_L, [this] {
        const int selected = std::max(0, SelectedEntry());
        if (selected < static_cast<int>(EntryButtons.size()))
            EntryButtons[static_cast<std::size_t>(selected)]->setFocus(Qt::ShortcutFocusReason);
    });
}

void TForm1::PlaceInBottomStrip(QWidget* control, QRect place) {
    Layout->Place(control, place, {}, TStretchLayout::TDown::Below);
}

void TForm1::FormCreate() {
    Theory = std::make_unique<TTheory>();
    Edit1->setText("100");
    Depth = 100;
    ShowTrace = true;
    Examples.clear();
    LoadExamples();
}

void TForm1::LoadExamples() {
    std::string note;
    try {
        note = LoadLibrary(Examples, "examples.txt");
    } catch (const TExampleFileError& error) {
        ShowStartError(QString::fromStdString(error.what()));
        return;
    }
    AddExampleEntries();
    if (!note.empty())
        ShowAtStart(this, QMessageBox::Warning, "ExampleNote", DecodeLine(note));
}

void TForm1::AddExampleEntries() {
    Titles = ExampleTitles(Examples);
    if (Titles.size() > kMaxExampleEntries) {
        ShowExampleLimit(Titles.size());
        Titles.resize(kMaxExampleEntries);
    }
    QWidget* column = EntryScroller->widget();
    auto* rows = static_cast<QVBoxLayout*>(column->layout());
    // A readable row: the taller of the text and the round mark, and a
    // little air.
    const int readable =
        std::max(RadioGroup1->fontMetrics().height(),
                 RadioGroup1->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight)) +
        2;
    QWidget* previous = Edit1;
    for (std::size_t i = 0; i < Titles.size(); ++i) {
        QString text = DecodeLine(Titles[i]);
        text.replace(QLatin1Char('&'), QLatin1String("&&")); // no mnemonics
        auto* entry = new QRadioButton(text, column);
        entry->setObjectName(QString("Entry%1").arg(i));
        entry->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
        entry->setMinimumHeight(readable);
        rows->addWidget(entry, 1);
        Entries->addButton(entry, static_cast<int>(i));
        EntryButtons.push_back(entry);
        setTabOrder(previous, entry);
        previous = entry;
    }
    // The rest of the tab order; only the button and the selected entry are
    // tab stops.
    for (QWidget* next : {static_cast<QWidget*>(Memo5), static_cast<QWidget*>(Memo4),
                          static_cast<QWidget*>(Memo3), static_cast<QWidget*>(CheckBox1),
                          static_cast<QWidget*>(Memo1), static_cast<QWidget*>(Memo2)}) {
        setTabOrder(previous, next);
        previous = next;
    }
    UpdateEntryTabStops();
}

void TForm1::ShowExampleLimit(std::size_t count) {
    ShowAtStart(this, QMessageBox::Warning, "ExampleLimit",
                QString("\"examples.txt\" holds %1 examples; the list shows the first %2.")
                    .arg(count)
                    .arg(kMaxExampleEntries));
}

void TForm1::ShowStartError(const QString& message) {
    ShowAtStart(this, QMessageBox::Critical, "StartError", message);
}

void TForm1::Button1Click() {
    RunAnalysis(TRunStart::Button);
}

void TForm1::CheckBox1Click() {
    ShowTrace = !ShowTrace;
}

void TForm1::RadioGroup1Click() {
    UpdateEntryTabStops();
    const int selected = SelectedEntry();
    if (selected < 0)
        return;
    EntryScroller->ensureWidgetVisible(EntryButtons[static_cast<std::size_t>(selected)], 0, 0);
    const std::vector<std::string> lines =
        ExampleLines(Examples, Titles[static_cast<std::size_t>(selected)]);
    // One edit that the Input pane can undo, so that picking an example
    // never loses what the user had typed.
    if (FileCommands->CopyExample(selected, DecodeLine(Titles[static_cast<std::size_t>(selected)]),
                                  LinesText(lines)))
        RunAnalysis();
}

// The example list marks the example that the Input pane's text was picked
// from, and none once a file or undo has replaced it; the click handler
// does not run for this.
void TForm1::ShowSourceEntry() {
    const int entry = FileCommands->ExampleEntry();
    if (entry == SelectedEntry())
        return;
    const QSignalBlocker quiet(Entries);
    if (entry >= 0 && entry < static_cast<int>(EntryButtons.size())) {
        EntryButtons[static_cast<std::size_t>(entry)]->setChecked(true);
    } else {
        Entries->setExclusive(false);
        for (QRadioButton* button : EntryButtons)
            button->setChecked(false);
        Entries->setExclusive(true);
    }
    UpdateEntryTabStops();
}

void TForm1::FormKeyDown(int key) {
    if (Run || FileCommands->Reading()) {
        // Nothing may start another run or change this one's input.
        if (key == Qt::Key_Escape)
            StopButtonClick();
        return;
    }
    QWidget* active = focusWidget();
    // The Input pane's keys are its own, in its view of a long-line file too,
    // and so are the exercise panel's.
    const bool input = active == Memo1 || (active != nullptr && Memo1->isAncestorOf(active)) ||
                       (active != nullptr && Exercise->isAncestorOf(active));
    // The focus goes to the button before the example runs as well, so that
    // a run that outlasts the key gives it back to the button.
    if (key == Qt::Key_Down && !input) {
        const int selected = SelectedEntry();
        Button1->setFocus();
        if (selected >= 0 && selected + 1 < static_cast<int>(EntryButtons.size()))
            SelectEntry(selected + 1);
        Button1->setFocus();
    } else if (key == Qt::Key_Up && !input) {
        const int selected = SelectedEntry();
        Button1->setFocus();
        if (selected > 0)
            SelectEntry(selected - 1);
        Button1->setFocus();
    } else if ((key == Qt::Key_Return || key == Qt::Key_Enter) && active == Edit1) {
        ReadDepth();
    }
}

void TForm1::ReadDepth() {
    if (auto depth = velmora::ReadDepth(Edit1->text().toStdString())) {
        Depth = *depth;
        Button1->setFocus();
    } else {
        Edit1->setText(QString::number(Depth));
    }
}

void TForm1::RunAnalysis(TRunStart start) {
    if (Run || FileCommands->Reading())
        return;       // one run at a time, and none before the file read is shown
    Summary->Clear(); // it belongs to the run before
    TRunInput input;
    try {
        input.Lines = FileCommands->InputLines();
    } catch (const std::bad_alloc&) {
        ShowFailure(QStringLiteral("there is not enough memory to read the Input pane"));
        return;
    }
    // A depth the field refuses leaves the one in force; the field shows it
    // again once the run is shown.
    const std::optional<std::int32_t> depth = velmora::ReadDepth(Edit1->text().toStdString());
    input.Depth = depth.value_or(Depth);
    input.ShowTrace = ShowTrace;
    input.MemoryBudget = MemoryBudget;
    // The run's copy of the input counts against its bound, as the input's
    // reading does on the command line.
    input.MemorySpentBefore = HeldBytes(input.Lines);
    input.Semantics = Ticked;

    // The run empties the output panes; what they showed goes with the run,
    // whose thread frees it before the run is measured against its bound.
    // The views beside the panes let go of the shown run first.
    auto previous = std::make_shared<TReleased>();
    previous->Run = Panes->Run();
    Panes->SetRun(nullptr);
    for (TOutputPane* pane : {Memo2, Memo3, Memo4, Memo5}) {
        if (TSharedLines lines = pane->SharedLines())
            previous->Lines.push_back(std::move(lines));
        pane->ClearContent();
    }

    auto run = std::make_unique<TWindowRun>();
    run->Start = start;
    run->InputStamp = FileCommands->InputStamp();
    run->FocusHome = run->FocusLeft = focusWidget();
    run->Input = input.Lines;
    run->DepthRefused = !depth;
    const int serial = run->Serial = ++RunSerial;
    run->Shown = std::make_shared<TShownPanes>();
    auto finish = [shown = run->Shown](TRunResult& result) {
        if (result.End.End == TEnd::MemoryBound) {
            // What the run found so far is kept, and says it is partial.
            result.End = {};
            result.Outcome.End = {TEnd::Stopped, {}};
            AppendWarning(result.Rephrased, kOutOfMemoryLine);
            result.Extensions.AppendLines({"", kOutOfMemoryLine});
        }
        shown->Rephrased = TakeContent(result.Rephrased);
        shown->Trace = TakeContent(result.Trace);
        shown->Options = TakeContent(result.Options);
        shown->Extensions = TakeContent(result.Extensions);
        shown->Labellings = TakeContent(result.Labellings);
    };
    // The news crosses to the window's thread as a queued signal, whose
    // argument the toolkit copies in its own code: the window's thread reads
    // nothing that the run's thread made, except what the run's lock hands
    // over.
    auto ended = [this, serial] { emit RunEnded(serial); };
    if (!Theory)
        Theory = std::make_unique<TTheory>();
    run->Job = std::make_unique<TBackgroundRun>(std::move(Theory), std::move(input), finish, ended,
                                                std::move(previous));
    Run = std::move(run);
    if (Run->Job->WaitFor(QuietTime))
        FinishRun(serial);
    else
        EnterLongRun();
}

void TForm1::FinishRun(int serial) {
    if (!Run || Run->Serial != serial)
        return; // already shown
    Run->Job->Wait();
    std::unique_ptr<TWindowRun> run = std::move(Run);
    TRunResult& result = run->Job->Result();
    // Asked before Stop goes, which moves the focus on.
    QWidget* focus = FocusAfterRun(*run);
    LeaveLongRun();
    if (focus != nullptr)
        focus->setFocus();
    if (!result.End.Complete()) {
        ShowFailure("the run failed: " + QString::fromStdString(result.End.Reason));
        return;
    }
    Depth = result.Outcome.Depth;
    if (run->DepthRefused)
        Edit1->setText(QString::number(Depth));
    ShowPanes(*run->Shown);
    ShownLabellings = std::move(run->Shown->Labellings);
    if (SemanticsWindow != nullptr)
        SemanticsWindow->ShowLabellings(ShownLabellings);
    const TRunSummary summary = Summarize(result.Outcome);
    Summary->Show(DecodeLine(summary.Text), summary.Warning);
    // The run's value holds what the panes show without a copy.
    auto shown = std::make_shared<TShownRun>();
    shown->Theory = std::move(result.Theory);
    shown->Outcome = std::move(result.Outcome);
    shown->Input = std::move(run->Input);
    shown->Rephrased = run->Shown->Rephrased.Lines;
    shown->Trace = run->Shown->Trace.Lines;
    shown->Options = run->Shown->Options.Lines;
    shown->Extensions = run->Shown->Extensions.Lines;
    ShownStamp = run->InputStamp;
    Panes->SetRun(std::move(shown));
    ShowWhetherInputChanged(); // typed into during the run
    emit RunShown();
}

// A run that ends gives the focus back only if it is still where the run
// left it: keys typed into a control that the user has clicked during the
// run go on to that control.
QWidget* TForm1::FocusAfterRun(const TWindowRun& run) {
    if (focusWidget() != run.FocusLeft.data())
        return nullptr;
    if (run.Start == TRunStart::Button || run.FocusHome.isNull())
        return Button1;
    return run.FocusHome.data();
}

void TForm1::OpenAtStart(const QString& path) {
    // After the first events, so that a message about the file stands over
    // a window that shows.
    QTimer::singleShot(0, this, [this, path] { FileCommands->OpenFile(path); });
}

const std::vector<std::string>& TForm1::ShownInput() const {
    static const std::vector<std::string> kNone;
    return Panes->Run() ? Panes->Run()->Input : kNone;
}

void TForm1::ShowWhetherInputChanged() {
    if (Panes->Run() && !Run)
        Summary->SetStale(!FileCommands->HoldsInput(ShownStamp));
}

void TForm1::OpenSemantics() {
    if (SemanticsWindow == nullptr) {
        SemanticsWindow = new TSemanticsWindow(this);
        SemanticsWindow->ShowLabellings(ShownLabellings);
        // A tick lists its semantics at once: the run goes again, off the
        // window's thread.
        connect(SemanticsWindow, &TSemanticsWindow::TicksChanged, this, [this] {
            Ticked = SemanticsWindow->Ticked();
            RunAnalysis();
        });
    }
    SemanticsWindow->show();
    SemanticsWindow->raise();
    SemanticsWindow->activateWindow();
}

void TForm1::OpenGraph() {
    const bool first = GraphWindow == nullptr;
    if (first) {
        GraphWindow = new TGraphWindow(this, *Panes);
        // The argument games plug into the graph window's pages.
        GraphWindow->Games = new TGamesPanel(*GraphWindow, *GraphWindow->Pages);
        PlaceGraphWindow(FrameMargins(*this));
        GraphWindow->SetExercise(ExerciseOn);
        Exercise->AttachGraph(*GraphWindow);
    }
    GraphWindow->show();
    GraphWindow->raise();
    GraphWindow->activateWindow();
    if (first)
        WatchGraphFrame(20);
}

// The frame a window manager draws around a window, as margins of its
// client area.
QMargins TForm1::FrameMargins(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    return {client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom()};
}

// The graph window opens within the screen's free area: beside the main
// window where there is room for it, else over the main window's example
// list, the part of it that matters least while the graph is watched, so
// that the panes whose lines pick a colouring stay in sight. Only where
// even that is too narrow for the graph does it reach over the panes. Its
// frame is taken to be as wide as the main window's until it has one.
void TForm1::PlaceGraphWindow(QMargins frame) {
    const QRect room = screen()->availableGeometry();
    const QRect main = frameGeometry();
    QSize size = (TGraphWindow::kSize.grownBy(frame)).boundedTo(room.size());
    int left = 0;
    if (room.right() - main.right() >= size.width()) {
        left = main.right() + 1;
    } else if (main.left() - room.left() >= size.width()) {
        left = main.left() - size.width();
    } else {
        const int list = RadioGroup1->mapToGlobal(QPoint(0, 0)).x();
        const int least = TGraphWindow::kLeastSize.grownBy(frame).width();
        size.setWidth(
            std::clamp(room.right() + 1 - list, std::min(least, room.width()), size.width()));
        left = room.right() + 1 - size.width();
    }
    const int top = std::clamp(main.top(), room.top(), room.bottom() + 1 - size.height());
    GraphWindow->resize(size.shrunkBy(frame));
    GraphWindow->move(left, top);
}

// A window manager draws the graph window's frame a little after it shows:
// once it has one, the window is placed again with it, should it reach out
// of the screen's free area.
void TForm1::WatchGraphFrame(int looks) {
    QTimer::singleShot(kFrameLook, this, [this, looks] {
        if (GraphWindow == nullptr || !GraphWindow->isVisible())
            return;
        const QMargins frame = FrameMargins(*GraphWindow);
        if (frame.isNull()) {
            if (looks > 0)
                WatchGraphFrame(looks - 1);
            return;
        }
        if (!screen()->availableGeometry().contains(GraphWindow->frameGeometry()))
            PlaceGraphWindow(frame);
    });
}

void TForm1::ShowPanes(TShownPanes& shown) {
    // The panes of a run with a large one all show their lines in its face.
    const bool large =
        shown.Rephrased.Large || shown.Trace.Large || shown.Options.Large || shown.Extensions.Large;
    for (TOutputPane* pane : {Memo2, Memo3, Memo4, Memo5})
        pane->SetFixedPitch(large);
    try {
        Memo2->ShowContent(shown.Rephrased);
        Memo3->ShowContent(shown.Trace);
        Memo4->ShowContent(shown.Options);
        Memo5->ShowContent(shown.Extensions);
        Memo2->moveCursor(QTextCursor::Start);
    } catch (const std::bad_alloc&) {
        for (TOutputPane* pane : {Memo2, Memo3, Memo4, Memo5})
            pane->ClearContent();
        Memo2->setPlainText(LinesText(WarningLines(kOutOfMemoryLine)));
        Memo5->setPlainText(QString::fromStdString(kOutOfMemoryLine));
    }
}

// Line `line` of the Trace pane at its top.
void TForm1::ShowTraceLine(std::size_t line) {
    if (Memo3->IsLarge()) {
        Memo3->LargeView()->ShowPlace({line, 0});
        return;
    }
    // To the end first, so that the line comes to the top.
    Memo3->moveCursor(QTextCursor::End);
    Memo3->ensureCursorVisible();
    Memo3->setTextCursor(QTextCursor(Memo3->document()->findBlockByNumber(static_cast<int>(line))));
    Memo3->ensureCursorVisible();
}

void TForm1::ShowFailure(const QString& reason) {
    QString text = reason;
    text[0] = text[0].toUpper();
    auto* box = new QMessageBox(QMessageBox::Warning, "Velmora", text + ".", QMessageBox::Ok, this);
    box->setObjectName("RunFailure");
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
    Button1->setFocus();
}

// Opening a file replaces the Input pane and starts a run: not while a run
// is under way.
void TForm1::SetOpenEnabled(bool enabled) {
    FileCommands->SetOpenEnabled(enabled);
}

void TForm1::EnterLongRun() {
    StopButton->setEnabled(true);
    Summary->hide();
    StopButton->show();
    // The button and the example list go out of use: the focus that they
    // had waits on Stop, which Space then presses. Any other control keeps
    // it, so that typing in the Input pane goes on.
    QWidget* focus = focusWidget();
    if (focus == nullptr || focus == Button1 || RadioGroup1->isAncestorOf(focus)) {
        StopButton->setFocus();
        Run->FocusLeft = StopButton;
    }
    RadioGroup1->setEnabled(false);
    Button1->setEnabled(false);
    SetOpenEnabled(false);
    ShowProgress();
    ProgressLabel->show();
    ProgressTimer->start();
}

void TForm1::LeaveLongRun() {
    ProgressTimer->stop();
    ProgressLabel->hide();
    StopButton->hide();
    Summary->show();
    Button1->setEnabled(true);
    RadioGroup1->setEnabled(true);
    SetOpenEnabled(true);
}

void TForm1::ShowProgress() {
    if (!Run)
        return;
    const TBackgroundRun& job = *Run->Job;
    const TProgress progress = job.Progress();
    QString text;
    if (job.StopRequested())
        text = QStringLiteral("Stopping...");
    else if (progress.Total == 0)
        text = QStringLiteral("Running...");
    else if (progress.Stage == TStage::Options)
        text = QStringLiteral("Options of argument %1 of %2")
                   .arg(Count(progress.Step), Count(progress.Total));
    else
        text = QStringLiteral("Preferred extensions: assignment %1 of %2")
                   .arg(Count(progress.Step), Count(progress.Total));
    ProgressLabel->setText(text);
}

void TForm1::StopButtonClick() {
    if (FileCommands->Reading()) {
        FileCommands->StopReading();
        return;
    }
    if (!Run)
        return;
    Run->Job->RequestStop();
    ShowProgress();
}

// While a large file is read, on a thread of its own, the window answers
// and says so; Stop or Escape ends the reading, and nothing starts a run
// meanwhile.
void TForm1::ShowReading(bool reading) {
    if (reading) {
        ProgressLabel->setText("Reading " + FileCommands->ReadingName() + "...");
        Summary->hide();
        ProgressLabel->show();
        StopButton->setEnabled(true);
        StopButton->show();
        QWidget* focus = focusWidget();
        if (focus == Button1 || (focus != nullptr && RadioGroup1->isAncestorOf(focus)))
            StopButton->setFocus();
        Button1->setEnabled(false);
        RadioGroup1->setEnabled(false);
        return;
    }
    if (Run)
        return; // the run that follows shows its own progress
    const bool parked = focusWidget() == StopButton;
    ProgressLabel->hide();
    StopButton->hide();
    Summary->show();
    Button1->setEnabled(true);
    RadioGroup1->setEnabled(true);
    if (parked)
        Button1->setFocus();
}

int TForm1::SelectedEntry() const {
    return Entries->checkedId();
}

void TForm1::SelectEntry(int index) {
    // Checking the entry runs RadioGroup1Click before this returns.
    EntryButtons[static_cast<std::size_t>(index)]->setChecked(true);
}

void TForm1::UpdateEntryTabStops() {
    for (QRadioButton* entry : EntryButtons)
        entry->setFocusPolicy(entry->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}

// A pane draws its caret only while it has the focus: a key that the
// window's handler has moved the focus away with still reaches the pane,
// which would otherwise draw a caret that never blinks again, and a pane
// that a large result's view stood in for can be left with its caret on
// though the focus never left it. So at every change of the focus each pane
// is told whether it is the one with the focus.
void TForm1::ShowCaretIn(QWidget* control, bool focused) {
    if (control->window() != this)
        return;
    for (QPlainTextEdit* pane :
         {Memo1, static_cast<QPlainTextEdit*>(Memo2), static_cast<QPlainTextEdit*>(Memo3),
          static_cast<QPlainTextEdit*>(Memo4), static_cast<QPlainTextEdit*>(Memo5)}) {
        // Only a change: setting the width lays the pane's text out again.
        const int width = focused && pane == control ? 1 : 0;
        if (pane->cursorWidth() != width)
            pane->setCursorWidth(width);
    }
}

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (Shown)
        return;
    Shown = true;
    QTimer::singleShot(0, this, [this] {
        FitToScreen();
        WatchForFrame();
    });
}

// 1024 x 768 with the frame at 7, 8 of the screen's free area, as far as the
// area has room: never larger than the area, and never reaching past it, so
// that the bottom strip shows.
void TForm1::FitToScreen() {
    const QRect room = screen()->availableGeometry();
    const QSize frame = frameGeometry().size() - size();
    const QSize outer = kFrameSize.boundedTo(room.size());
    resize(outer - frame);
    const QPoint at(std::clamp(room.left() + 7, room.left(), room.right() + 1 - outer.width()),
                    std::clamp(room.top() + 8, room.top(), room.bottom() + 1 - outer.height()));
    move(at);
}

// A window manager draws the frame a little after the window first shows,
// and tells of it by no event of its own: the window looks for it for a
// while and is fitted once more when it is there, so that the frame stands
// within the screen too. Without a window manager there is no frame.
void TForm1::WatchForFrame() {
    if (frameGeometry().size() != size()) {
        FitToScreen();
        return;
    }
    if (FrameLooks-- > 0)
        QTimer::singleShot(kFrameLook, this, [this] { WatchForFrame(); });
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (!FileCommands->MayClose()) {
        event->ignore();
        return;
    }
    // The run stops now; the window waits for it when it goes.
    if (Run)
        Run->Job->RequestStop();
    event->accept();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type == QEvent::FocusIn || type == QEvent::FocusOut) && watched->isWidgetType())
        ShowCaretIn(static_cast<QWidget*>(watched), type == QEvent::FocusIn);
    if (type == QEvent::KeyPress && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        // A key goes first to the focused control and then up to its parents;
        // the window looks at it once, on its first receiver.
        QWidget* first = focusWidget() != nullptr ? focusWidget() : this;
        if (widget == first && widget->window() == this) {
            const auto& press = *static_cast<QKeyEvent*>(event);
            const int key = press.key();
            // Ctrl+Enter and F5 run from every control, the Input pane too,
            // where Enter alone starts a new line.
            const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
            const bool controlEnter = enter && press.modifiers().testFlag(Qt::ControlModifier);
            if (controlEnter && widget == Exercise->AnswerField) {
                Exercise->Check();
                return true;
            }
            if (key == Qt::Key_F5 || controlEnter) {
                if (!Run)
                    RunAnalysis();
                return true;
            }
            FormKeyDown(key);
            // The button, the trace switch and the entries take no Down or
            // Up of their own: the toolkit would use them to move the focus
            // on, away from the button where the handler has just put it.
            const bool stepped = key == Qt::Key_Down || key == Qt::Key_Up;
            if (stepped && qobject_cast<QAbstractButton*>(widget) != nullptr)
                return true;
        }
    }
    return false;
}

} // namespace velmora
