#pragma once
// The one window: the Input pane, the four output panes, the depth field, the
// trace switch, the button and the example list. The window owns the theory,
// the depth and the example library; a run works on copies of what it reads
// and the window shows its panes when it is done.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QMargins>
#include <QRect>
#include <QWidget>

#include "run/AnalysisRun.h"
#include "window/FileCommands.h"
#include "window/OutputPane.h"
#include "window/ShownRun.h"
#include "window/StretchLayout.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QTimer;

namespace velmora {

class TExercisePanel;
class TGraphWindow;
class TSemanticsWindow;
class TSummaryLine;
class TTheory;

class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The controls, named as the layout names them. The window owns them.
    QLabel* Label5;
    QGroupBox* RadioGroup1;
    QLabel* Label4;
    TOutputPane* Memo5; // Extensions
    TOutputPane* Memo4; // Options
    TOutputPane* Memo3; // Trace
    QCheckBox* CheckBox1;
    QLabel* Label3;
    QLabel* Label1;
    QPlainTextEdit* Memo1; // Input
    QLabel* Label2;
    TOutputPane* Memo2; // Rephrased
    QPushButton* Button1;
    QLabel* Label6;
    QLineEdit* Edit1;
    QLabel* Label7;

    // Opening and saving theory files, with their keys and buttons.
    TFileCommands& Files() { return *FileCommands; }

    // Shown while a long run works: what it is doing, and a way to stop it.
    QPushButton* StopButton;
    QLabel* ProgressLabel;
    // After a run: its counts, its time and every limit that cut it.
    TSummaryLine* Summary;

    // The window scrolls its controls when it is smaller than their least
    // size; the example list scrolls its entries when they would be
    // shorter than a readable row.
    QScrollArea* Scroller;
    QScrollArea* EntryScroller;

    // A place in the bottom strip kept free for one more button, and the
    // way to put a control into the strip: it then moves down with the
    // strip as the window grows taller.
    static constexpr QRect kFreeButtonPlace{356, 706, 60, 27};
    void PlaceInBottomStrip(QWidget* control, QRect place);

    // The memory bound of every run from now on, in bytes.
    void SetMemoryBudget(std::size_t bytes) { MemoryBudget = bytes; }
    std::size_t MemoryBound() const { return MemoryBudget; }

    // A run that ends within this time is shown as if it had run in the
    // window's thread; a longer one shows its progress and can be stopped.
    // Well below the tenth of a second in which the window answers whatever
    // happens. A sanitizer build's code runs several times slower, so it
    // waits as long for as much work.
    static constexpr std::chrono::milliseconds kQuietTime = velmora::kQuietTime;
    // How long every run from now on is waited for so. Tests that read a
    // small run's results right after the click that starts it wait longer,
    // as a small run can take that long on a loaded machine.
    void SetQuietTime(std::chrono::milliseconds time) { QuietTime = time; }

    // The graph window, opened by the Graph button and Ctrl+G; null until
    // it is first opened.
    QPushButton* GraphButton;
    QPushButton* SemanticsButton;
    TGraphWindow* Graph() const { return GraphWindow; }
    void OpenGraph();

    // Opens `path` as Ctrl+O does, which runs it, once the window shows:
    // a file the program was started with.
    void OpenAtStart(const QString& path);

    // The run the panes show, as one value, with the signals that tell of
    // it and of clicks on the panes' lines, for the views beside the panes;
    // no run before the first and while a run is under way.
    TMainPanes& MainPanes() { return *Panes; }
    const TTheory* ShownTheory() const {
        return Panes->Run() ? Panes->Run()->Theory.get() : nullptr;
    }
    const std::vector<std::string>& ShownInput() const;
    const TRunOutcome* ShownOutcome() const {
        return Panes->Run() ? &Panes->Run()->Outcome : nullptr;
    }

    // The Exercise mode: the Trace, Options and Extensions panes and the
    // summary line, which would give the answer away, make room for the
    // exercise panel until the mode ends (the Extensions pane comes back
    // when the student asks for the answer). The button switches it.
    QPushButton* ExerciseButton;
    TExercisePanel* Exercise;
    QLabel* ExerciseCover; // in the Extensions pane's place while it is hidden
    void SetExerciseMode(bool on);
    bool InExerciseMode() const { return ExerciseOn; }
    // Puts a drawn exercise into the Input pane, as one edit that undo takes
    // back, under `title`, and runs it.
    void PutExercise(const QString& title, const QString& text);

signals:
    // A run has ended and the panes show its results.
    void RunShown();
    // Sent from the run's thread once the run `serial` has ended; the window
    // shows it in its own thread.
    void RunEnded(int serial);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateControls();
    QWidget* CreateCanvas();
    void Place(QWidget* control, TStretchLayout::TAcross across, TStretchLayout::TDown down);
    void CreateExtensionsColumn(QWidget* canvas);
    void CreateMiddleColumns(QWidget* canvas);
    void CreateInputColumn(QWidget* canvas);
    void CreateBottomStrip(QWidget* canvas);
    void CreateExerciseMode(QWidget* canvas);
    void ShowAnswerPane();
    void ConnectControls();
    void CreateAccessKeys();
    void FitToScreen();
    void WatchForFrame();
    void ShowCaretIn(QWidget* control, bool focused);
    void FormCreate();
    void LoadExamples();
    void AddExampleEntries();
    void ShowExampleLimit(std::size_t count);
    void ShowStartError(const QString& message);

    void Button1Click();
    void CheckBox1Click();
    void RadioGroup1Click();
    void ShowSourceEntry();
    void FormKeyDown(int key);
    // Where a run was started from: the button gets the focus back at the
    // run's end, any other control keeps it.
    enum class TRunStart { Button, Elsewhere };
    void RunAnalysis(TRunStart start = TRunStart::Elsewhere);
    void ReadDepth();
    void StopButtonClick();
    void OpenSemantics();

    struct TWindowRun;
    struct TShownPanes;
    void FinishRun(int serial);
    void ShowWhetherInputChanged();
    QWidget* FocusAfterRun(const TWindowRun& run);
    void ShowPanes(TShownPanes& shown);
    void ShowTraceLine(std::size_t line);
    static QMargins FrameMargins(const QWidget& window);
    void PlaceGraphWindow(QMargins frame);
    void WatchGraphFrame(int looks);
    void ShowFailure(const QString& reason);
    void EnterLongRun();
    void SetOpenEnabled(bool enabled);
    void LeaveLongRun();
    void ShowProgress();
    void ShowReading(bool reading);

    int SelectedEntry() const;
    void SelectEntry(int index);
    void UpdateEntryTabStops();

    // The theory the next run reads into; the shown run holds the one it
    // read.
    std::unique_ptr<TTheory> Theory;
    TMainPanes* Panes = nullptr; // a child of the window
    // What the shown run read, to tell whether the Input pane still holds it.
    TFileCommands::TTextStamp ShownStamp;
    TGraphWindow* GraphWindow = nullptr;         // a child of the window
    TSemanticsWindow* SemanticsWindow = nullptr; // a child of the window
    // The semantics each run lists, as the Semantics window ticks them, and
    // the shown run's lists.
    std::vector<TSemantics> Ticked;
    TPaneContent ShownLabellings;
    std::int32_t Depth = 100;
    std::size_t MemoryBudget = kMemoryBudget;
    std::chrono::milliseconds QuietTime = kQuietTime;
    // Whether the next run writes the trace; the check box flips it.
    bool ShowTrace = true;
    std::vector<std::string> Examples;
    std::vector<std::string> Titles;         // one per entry, as bytes
    std::vector<QRadioButton*> EntryButtons; // the entries of RadioGroup1
    QButtonGroup* Entries = nullptr;
    bool Shown = false;
    bool ExerciseOn = false;
    // How many more times the window looks for its frame, 50 ms apart for
    // five seconds (see WatchForFrame).
    int FrameLooks = 100;
    TFileCommands* FileCommands = nullptr; // a child of the window
    TStretchLayout* Layout = nullptr;      // the canvas's layout

    // The run under way, if any. It owns the theory until it ends.
    std::unique_ptr<TWindowRun> Run;
    int RunSerial = 0;
    QTimer* ProgressTimer = nullptr;
};

} // namespace velmora
