#pragma once
// The window's theory files: Ctrl+O and "Open..." open a file into the
// Input pane, as one edit that undo takes back, and run; over unsaved edits
// they ask first, as closing does. Ctrl+S saves the Input pane back to its
// file in that file's format; Ctrl+Shift+S and "Save..." save it in the
// format of the name chosen. The window's title names the file and marks
// unsaved edits. Undo and redo across an opening or a picked example take
// the file's name and the unsaved mark back and forth with the text, so that
// the title, the mark and Ctrl+S always belong to the text in the pane.
//
// A file with a line too long for the Input pane to lay out at once (the
// pane lays out each line whole, about a third of a second per megabyte) is
// shown instead in a read-only view over its lines, as a large result is;
// a run reads, and a save writes, exactly those lines. Ctrl+Z in that view
// gives back the pane's text from before, with its edits and its undo
// history, and Ctrl+Y there shows the view again until that text changes;
// opening another file or picking an example leaves the view too.

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QObject>
#include <QString>

class QEvent;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace velmora {

class TFileDialogs;
class TLineView;

using TSharedLines = std::shared_ptr<const std::vector<std::string>>;

class TFileCommands : public QObject {
    Q_OBJECT

public:
    // `input` is the window's Input pane; `run` starts a run as the button
    // does. The window puts the buttons into its bottom strip.
    TFileCommands(QWidget& window, QPlainTextEdit& input, std::function<void()> run);
    ~TFileCommands() override;

    void SetDialogs(std::unique_ptr<TFileDialogs> dialogs);

    // Each gives whether it went through; a failure is shown and changes
    // nothing.
    bool Open();   // Ctrl+O, "Open..."
    bool Save();   // Ctrl+S
    bool SaveAs(); // Ctrl+Shift+S, "Save..."
    bool OpenFile(const QString& path);
    bool SaveFile(const QString& path);

    // Whether the window may close: with unsaved edits, after asking.
    bool MayClose();
    // Whether the Input pane's text may be replaced by a file's: with
    // unsaved edits, after asking as closing does.
    bool MayReplace();
    // Puts a picked example's text into the Input pane, as one edit that
    // undo takes back with the pane's unsaved mark from before. An example
    // copied into a pane that holds no file and no unsaved edits is no edit
    // to save: the example library keeps it. An example with a character
    // that the pane would turn into a line break is not copied; that is
    // shown, and the result is false.
    bool CopyExample(const QString& title, const QString& text);

    // The file that the Input pane's text belongs to, or empty: the one it
    // was last opened from or saved to, on this side of undo.
    const QString& FilePath() const { return Path; }
    bool HasUnsavedEdits() const;

    // The Input pane's lines, as a run reads them and a save writes them.
    std::vector<std::string> InputLines() const;
    // Whether the Input pane shows a file with a long line in its read-only
    // view, and that view.
    bool ShowsLongLines() const;
    TLineView* LongLineView() const { return LongView; }

    QPushButton* OpenButton;
    QPushButton* SaveButton;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class TReplaceUndo;
    // Shows `lines`, the file `path`'s, in the read-only view over the
    // Input pane; its text and history stay as they are beneath.
    void ShowLongLines(TSharedLines lines, std::size_t longest, const QString& path);
    // Back to the Input pane's own text and the file it belongs to.
    void LeaveLongLines();
    // Replaces the Input pane's text by `text` as one edit, after which the
    // text belongs to `path` and has the unsaved mark `modified`; undo and
    // redo take both back and forth with the text.
    void Replace(const QString& text, const QString& path, bool modified);
    // Where the history of the Input pane's edits stands: the number of
    // steps undo could take back.
    int Place() const;
    // The pane's text is what its file holds (or, without a file, no edit).
    void MarkClean();
    // Sets the unsaved mark from where the history stands.
    void UpdateMark();

    bool SaveAsSuggesting(const QString& suggested);
    void ShowError(const QString& message);
    void UpdateTitle();
    QString Folder() const;

    QWidget& Window;
    QPlainTextEdit& Input;
    std::function<void()> Run;
    std::unique_ptr<TFileDialogs> Dialogs;
    QString Path;
    TLineView* LongView;
    // While the view is shown: the file that the pane's own text belongs to.
    QString PanePath;
    std::size_t Longest = 0; // bytes of the view's longest line
    // What the view showed before Ctrl+Z went back to the pane's text, for
    // Ctrl+Y, until that text changes.
    struct TShown {
        TSharedLines Lines;
        std::size_t Longest = 0;
        QString Path;
    };
    TShown Undone;
    // For each file (empty: none), the places in the history at which the
    // pane holds what the file holds: the last opening or save of it; for
    // none, the text at start and each example picked over it. Elsewhere
    // the pane has unsaved edits.
    std::map<QString, std::vector<int>> CleanPlaces;
    bool IccmaNoted = false; // the note on ICCMA'23 names was shown
};

} // namespace velmora
