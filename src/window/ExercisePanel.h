#pragma once
// The window's Exercise mode, in the place of the Trace and Options panes
// while the mode is on: the question, an answer field, the set built by
// clicking nodes in the graph window, "Check" with the reasons for every
// mistake, and "New exercise", drawn from a seed that the panel shows.
//
// The exercise is the theory of the run the window shows: a drawn one, an
// example picked from the list, or whatever the Input pane held. A check,
// the answer and a new exercise are worked out on a thread of their own,
// one at a time; the panel waits a moment for them, as the window waits for
// a short run, and otherwise says it is working and offers Stop.

#include <atomic>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include <QString>
#include <QWidget>

#include "solver/Extension.h"

class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class QLineEdit;
class QSpinBox;
class QTimer;
class QVBoxLayout;

namespace velmora {

class TGraphWindow;
class TMainPanes;
class TRunControl;
class TTheory;

class TExercisePanel : public QWidget {
    Q_OBJECT

public:
    // `panes` give the run shown, whose theory is the exercise; the work
    // keeps to the memory bound `memoryBound` holds when it starts.
    TExercisePanel(TMainPanes& panes, const std::size_t& memoryBound, QWidget* parent);
    ~TExercisePanel() override;

    // The controls, public for the tests as the main window's are.
    QComboBox* SemanticsBox;
    QSpinBox* ArgsBox;
    QLineEdit* SeedField; // the seed of the exercise drawn; typed, the next one's
    QPushButton* NewButton;
    QLabel* Question;
    QPlainTextEdit* AnswerField;
    QLabel* SetLine; // the set that clicks on the graph's nodes build
    QPushButton* AddButton;
    QPushButton* ClearSetButton;
    QPushButton* CheckButton;
    QPushButton* AnswerButton;
    QListWidget* Findings; // a reason per line; picking one highlights its arguments
    QLabel* StatusLine;
    QPushButton* StopButton;

    TSemantics Semantics() const;

    void NewExercise();
    void Check();
    void ShowAnswer();
    // A click on the node of theory argument `arg` puts it into the set
    // being built, or takes it out.
    void ToggleInSet(std::uint32_t arg);
    // Appends the set being built to the answer as a line of its own.
    void AddSet();
    void ClearSet();

    // The graph window shows the set being built and the arguments of the
    // picked reason, and its clicks build the set.
    void AttachGraph(TGraphWindow& graph);
    // Whether work is under way (a check, the answer, a new exercise).
    bool Working() const { return Job != nullptr; }

signals:
    // A check, the answer or a new exercise has been worked out and shown.
    void Done();
    // The student asked for the answer: the window shows its Extensions
    // pane again.
    void AnswerAsked();
    // A new exercise was drawn: the window puts it into the Input pane under
    // `title` and runs it, which makes it the exercise.
    void ExerciseDrawn(const QString& title, const QString& text);

private:
    const TTheory* ShownTheory() const;
    struct TLine {
        QString Text;
        std::vector<std::uint32_t> Args; // theory ids to highlight
    };
    struct TOutcome {
        bool Listed = true; // Lines take the place of the findings shown
        std::vector<TLine> Lines;
        QString Status;
        // A drawn exercise: its title and text, and its seed.
        QString Title;
        QString Theory;
        std::optional<std::uint64_t> Seed;
    };
    using TWork = std::function<TOutcome(const TRunControl&)>;
    struct TJob;

    void CreateControls();
    void CreateDrawControls(QVBoxLayout& column);
    void CreateAnswerControls(QVBoxLayout& column);
    void CreateCheckControls(QVBoxLayout& column);
    void ConnectControls();
    void Start(const QString& doing, TWork work);
    void FinishJob();
    void Show(TOutcome& outcome);
    void StopJob();
    void TakeRun();
    bool HasExercise();
    void ShowQuestion();
    void PickFinding(QListWidgetItem* item);
    void ShowSet();
    void ShowOnGraph();
    std::uint64_t SeedToDraw();

    TMainPanes& Panes;
    const std::size_t& MemoryBound;
    TGraphWindow* Graph = nullptr;          // the window's child, once opened
    std::vector<TLine> ShownLines;          // the lines of Findings
    std::vector<std::uint32_t> Set;         // theory ids, ascending
    std::vector<std::uint32_t> Highlighted; // theory ids
    bool SeedTyped = false;                 // the seed field was edited since the last draw
    std::unique_ptr<TJob> Job;
    QTimer* JobTimer = nullptr;
};

} // namespace velmora
