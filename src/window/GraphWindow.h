#pragma once
// The second window, "Velmora graph": the attack graph of the run the main
// window's panes show, coloured by what the user picks (an extension, an
// option, or an option of a search level by level). It follows the main
// window through the shown run's value and its signals (ShownRun.h) and
// holds no copy of the run: a click on a labeling line of the Options or
// Extensions pane picks that labeling, and a click on a node asks the main
// window to show that argument's searches in its Trace pane.
//
// Every shown run redraws it. The lists of what can colour the graph and of
// the searches make each row's text only when it shows (ChoiceList.h), and
// the layout, with the count of the run's options, runs on a thread of its
// own and can be stopped; so does an export, which renders through
// Graphviz. The step line always says what the graph is coloured by.
//
// Further views plug in beside the lists (AddView): they read the shown run
// from Panes(), are told by its signal when it changes, and colour the graph
// through ShowColouring.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <QElapsedTimer>
#include <QSize>
#include <QString>
#include <QWidget>

#include "dialectic/Trace.h"
#include "drawing/AttackGraph.h"
#include "drawing/Colouring.h"
#include "window/ShownRun.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTimer;
class QVBoxLayout;

namespace velmora {

class TChoiceList;
class TGamesPanel;
class TGraphLegend;
class TGraphView;
class TSearchModel;

class TGraphWindow : public QWidget {
    Q_OBJECT

public:
    TGraphWindow(QWidget* parent, TMainPanes& panes);
    ~TGraphWindow() override;

    // The size it opens at, where the screen has room, and the least size
    // that still shows the graph beside its lists (without the frame).
    static constexpr QSize kSize{880, 740};
    static constexpr QSize kLeastSize{520, 400};

    // The controls, public for the tests as the main window's are.
    TGraphView* View;
    TChoiceList* Choices;  // what can colour the graph; row 0 colours nothing
    QPlainTextEdit* About; // the clicked node's attackers, targets and options
    QComboBox* Searches;   // the searches that can be stepped through
    QLabel* StepLine;      // what the graph is coloured by
    QLabel* StatusLine;    // the layout's progress, or why there is none
    QPushButton* StopButton;
    QPushButton* FitButton;
    QPushButton* ExportButton;
    QTabWidget* Pages; // beside the graph: Side, and the games' pages
    QWidget* Side;     // the colourings, the search and the argument clicked
    // The pages "Why?", "Play" and "Rounds", which plug into Pages.
    TGamesPanel* Games = nullptr;
    QLabel* ExerciseHint; // in the Exercise mode, in the side's place

    // The main window's shown run and its signals, for the views beside
    // the graph.
    TMainPanes& Panes() { return Main; }

    // Draws the shown run anew.
    void Follow();
    bool LayingOut() const;
    // Stops the layout under way; the graph stays empty.
    void StopLayout();

    // Colours by row `row` of Choices.
    void Pick(int row);
    // Colours by the labeling that line `line` of the Options pane or the
    // Extensions pane lists; false when that line lists none.
    bool PickPaneLine(TPaneKind pane, std::size_t line);
    // What the graph is coloured by now (empty: nothing).
    const TColouring& Shown() const { return Colouring; }
    // The theory of the latest drawing, read only; none before the first
    // and while a run is under way. It keeps the shown run alive: a view
    // that holds it lets go when the run changes (Panes()).
    std::shared_ptr<const TTheory> DrawnTheory() const {
        return Run ? std::shared_ptr<const TTheory>(Run, Run->Theory.get()) : nullptr;
    }
    // Colours the graph by `colouring` (empty: nothing) and says in the
    // step line what colours it; for the views that plug in.
    void ShowColouring(TColouring colouring, const QString& what);
    // Puts `view` under the lists, headed by `title`; the window owns it.
    void AddView(const QString& title, QWidget* view);

    // The step-through: a search of an argument, its levels in trace order.
    void ShowSearch(std::uint32_t arg, TSearchKind kind);
    void StepLevel(int by);
    void StepOption(int by);
    int Level() const;          // the shown level's number, -1 for none
    std::size_t Option() const; // the shown option's position in its level

    // What a click on the node of `arg` does on the Colour page: tells of
    // the argument, marks it, shows its proof search from the start and
    // asks the main window to show its searches in the Trace pane. On the
    // games' pages the click is theirs.
    void ClickNode(std::uint32_t arg);

    // The main window's Exercise mode: what would give the answer away (the
    // colourings by extensions and options, the search, the options of the
    // argument clicked) is hidden, a click on a node is passed on as
    // NodePicked, and the graph shows the exercise's set and highlights.
    void SetExercise(bool on);
    bool InExercise() const { return Exercise; }
    // Colours the arguments of `in` (theory ids) IN and the others neither,
    // and rings those of `highlighted`; both stay when the graph is drawn
    // again.
    void ShowExerciseSet(const std::vector<std::uint32_t>& in);
    void HighlightArgs(const std::vector<std::uint32_t>& highlighted);

    // Writes what is shown to `path` in `format`, in the background; emits
    // Exported when the file is written or has failed.
    void ExportTo(const QString& path, TDrawFormat format);

signals:
    // A layout ended and its graph is shown, or the window says why not.
    void Drawn();
    void Exported(bool written, const QString& message);
    // In the Exercise mode: the node of `arg` was clicked.
    void NodePicked(std::uint32_t arg);

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct TJob;
    struct TLayoutResult;
    struct TSearchShown {
        std::uint32_t Arg = 0;
        TSearchKind Kind = TSearchKind::Proof;
        std::vector<TSearchLevel> Levels;
        std::size_t Level = 0;
        std::size_t Option = 0;
    };

    void CreateControls();
    QWidget* CreateGraphSide();
    void CreateListSide();
    void CreateStepButtons(QVBoxLayout& side);
    void ConnectControls();
    void Start(std::function<void()> work, std::function<void()> done);
    Q_INVOKABLE void TakeFinishedJobs();
    void LetGoOfRun();
    void LayoutDone(int serial, const std::shared_ptr<TLayoutResult>& result);
    void ShowProgress();
    void ShowStep();
    void ShowNoSearchHint();
    void SelectSearchRow(int row);
    QString AboutText(std::uint32_t arg) const;
    void ExportClick();
    void PlaceAside(QWidget& dialog) const;
    void ShowExercise();
    QLabel* NewExerciseHint(QWidget* parent);

    TMainPanes& Main;
    int LayoutSerial = 0;
    bool Waiting = false; // a layout of LayoutSerial is under way
    QElapsedTimer LayoutClock;
    QTimer* ProgressTimer = nullptr;
    QString LayoutText; // what the progress line says is being laid out
    bool Stale = true;  // a run was shown that the graph does not show yet
    TGraphLegend* Legend = nullptr;
    QVBoxLayout* Views = nullptr; // where plugged-in views go
    TSearchModel* SearchRows = nullptr;

    // The run drawn, as the main window shows it; none while a run is under
    // way.
    std::shared_ptr<const TShownRun> Run;
    TColouring Colouring;
    std::optional<TSearchShown> Search;
    bool Drawable = false; // the run drawn is within the layout limit
    QString LastExport;    // the path of the last export, for the next one's dialog
    QString LastFilter;
    bool Exercise = false;
    std::vector<std::uint32_t> ExerciseSet;
    std::vector<std::uint32_t> ExerciseHighlights;

    // Jobs under way, joined when the window goes, and those that have
    // ended, handed over by their threads.
    std::vector<std::unique_ptr<TJob>> Jobs;
    std::mutex FinishedLock;
    std::vector<TJob*> Finished;
};

} // namespace velmora
