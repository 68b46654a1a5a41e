#pragma once
// The second window, "Velmora graph": the attack graph of the theory of the
// main window's last run, coloured by what the user picks (an extension, an
// option, or an option of a search level by level), joined to the main
// window's panes: a click on a labeling line of the Options or Extensions
// pane picks that labeling, and a click on a node scrolls the Trace pane to
// that argument's searches.
//
// Every finished run redraws it. The layout runs on a thread of its own and
// can be stopped; so does an export, which renders through Graphviz.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <QElapsedTimer>
#include <QString>
#include <QWidget>

#include "drawing/AttackGraph.h"
#include "drawing/ColourChoices.h"
#include "drawing/SearchSteps.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTimer;

namespace velmora {

class TForm1;
class TGamesPanel;
class TGraphView;
class TOutputPane;
class TTheory;

class TGraphWindow : public QWidget {
    Q_OBJECT

public:
    explicit TGraphWindow(TForm1& form);
    ~TGraphWindow() override;

    // The controls, public for the tests as the main window's are.
    TGraphView* View;
    QListWidget* Choices;  // what can colour the graph; row 0 colours nothing
    QPlainTextEdit* About; // the clicked node's attackers, targets and options
    QComboBox* Searches;   // the searches that can be stepped through
    QLabel* StepLine;      // the level and option shown
    QLabel* StatusLine;    // the layout's progress, or why there is none
    QPushButton* StopButton;
    QPushButton* FitButton;
    QPushButton* ExportButton;
    QTabWidget* Pages;    // beside the graph: Side, and the games' pages
    QWidget* Side;        // the colourings, the search and the argument clicked
    TGamesPanel* Games;   // the pages "Why?", "Play" and "Rounds"
    QLabel* ExerciseHint; // in the Exercise mode, in the side's place

    // Draws the main window's last run anew.
    void Follow();
    bool LayingOut() const;
    // Stops the layout under way; the graph stays empty.
    void StopLayout();

    // Colours by row `row` of Choices.
    void Pick(int row);
    // Colours by the labeling that line `line` of the Options pane or the
    // Extensions pane lists; false when that line lists none.
    bool PickPaneLine(const TOutputPane& pane, std::size_t line);
    // What the graph is coloured by now (empty: nothing).
    const TColouring& Shown() const { return Colouring; }
    // The theory of the latest drawing, read only; none before the first.
    std::shared_ptr<const TTheory> DrawnTheory() const { return Theory; }

    // The step-through: a search of an argument, its levels in trace order.
    void ShowSearch(std::uint32_t arg, TSearchKind kind);
    void StepLevel(int by);
    void StepOption(int by);
    int Level() const;          // the shown level's number, -1 for none
    std::size_t Option() const; // the shown option's position in its level

    // What a click on the node of `arg` does.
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
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct TJob;
    struct TLayoutResult;
    struct TChoiceRow {
        TColourChoice Choice;
        std::string ArgName; // for options: the argument's name
    };
    struct TSearchShown {
        std::uint32_t Arg = 0;
        TSearchKind Kind = TSearchKind::Proof;
        std::vector<TSearchLevel> Levels;
        std::size_t Level = 0;
        std::size_t Option = 0;
    };

    void CreateControls();
    void Start(std::function<void()> work, std::function<void()> done);
    Q_INVOKABLE void TakeFinishedJobs();
    void LayoutDone(int serial, const std::shared_ptr<TLayoutResult>& result);
    void ShowProgress();
    void ColourBy(const std::string& text);
    void ShowStep();
    void ShowNoSearchHint();
    void FillSearches();
    void ScrollTraceTo(const std::string& name);
    std::optional<std::size_t> TraceLineOf(TSearchKind kind, const std::string& name) const;
    std::vector<std::string> TraceSearchLines(std::size_t heading) const;
    void ExportClick();
    void ShowExercise();
    QLabel* NewExerciseHint(QWidget* parent);

    TForm1& Form;
    int LayoutSerial = 0;
    bool Waiting = false; // a layout of LayoutSerial is under way
    QElapsedTimer LayoutClock;
    QTimer* ProgressTimer = nullptr;
    QString LayoutText; // what the progress line says is being laid out
    bool Stale = true;  // a run ended that the graph does not show yet

    // The theory of the graph, read afresh from the run's input, and what
    // can colour it.
    std::shared_ptr<const TTheory> Theory;
    std::vector<TChoiceRow> Rows;
    std::string ColourText; // the labeling the graph is coloured by
    TColouring Colouring;
    std::optional<TSearchShown> Search;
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
