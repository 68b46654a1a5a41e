#pragma once
// The window's theory files: Ctrl+O and "Open..." open a file into the
// Input pane, as one edit that undo takes back, and run; over unsaved edits
// they ask first, as closing does. Ctrl+S saves the Input pane back to its
// file in that file's format; Ctrl+Shift+S and "Save..." save it in the
// format of the name chosen. The window's title names the file, or the
// example the text was picked from, and marks unsaved edits. Picking an
// example detaches the pane from its file: Ctrl+S then asks for a name.
// Undo and redo across an opening or a picked example take the file or the
// example and the unsaved mark back and forth with the text, so that the
// title, the mark and Ctrl+S always belong to the text in the pane.
//
// A file with a line too long for the Input pane to lay out at once (the
// pane lays out each line whole, about a third of a second per megabyte), or
// too large for the pane to take in at once (past 512 KB or 20,000 lines),
// is shown instead in a read-only view over its lines, as a large result is;
// a run reads, and a save writes, exactly those lines. Ctrl+Z in that view
// gives back the pane's text from before, with its edits and its undo
// history, and Ctrl+Y there shows the view again until that text changes;
// opening another file or picking an example leaves the view too.

#include <atomic>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QObject>
#include <QString>

#include "window/FilesOnDisk.h"

class QEvent;
class QFileInfo;
class QPlainTextEdit;
class QPushButton;
class QShortcut;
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
    // A file of more than 2 MB is read on a thread of its own: the window
    // answers meanwhile, and Escape or Stop ends the reading (StopReading).
    // Its opening goes on once it is read, which ReadingChanged tells.
    bool OpenFile(const QString& path);
    bool Reading() const { return Opening != nullptr; }
    // The name of the file being read, for the progress line.
    QString ReadingName() const;
    void StopReading();
    // Puts Ctrl+O and "Open..." in and out of use, both alike: out of use,
    // Open does nothing.
    void SetOpenEnabled(bool enabled);
    bool SaveFile(const QString& path);

    // Whether the window may close: with unsaved edits, after asking.
    bool MayClose();
    // Whether the Input pane's text may be replaced by a file's: with
    // unsaved edits, after asking as closing does.
    bool MayReplace();
    // Puts the text of the example of entry `entry` into the Input pane, as
    // one edit that undo takes back with the file and the unsaved mark from
    // before. The pane then belongs to no file. The example is no edit to
    // save, as the example library keeps it, unless it replaced unsaved
    // edits, which are then one Ctrl+Z away. An example with a character
    // that the pane would turn into a line break is not copied; that is
    // shown, and the result is false.
    bool CopyExample(int entry, const QString& title, const QString& text);

    // The file that the Input pane's text belongs to, or empty: the one it
    // was last opened from or saved to, on this side of undo.
    const QString& FilePath() const { return Source.Path; }
    // Without a file, the entry of the example the text was picked from,
    // or -1.
    int ExampleEntry() const { return Source.Entry; }
    // Whether the text differs from what its file holds (without a file:
    // from the example it was picked from, or the text at start), or is an
    // example that replaced unsaved edits.
    bool HasUnsavedEdits() const;

    // A mark of what a run reads from the Input pane: the view's lines, or
    // the pane's text by its length and a hash. Whether the pane still holds
    // that text is told by the length first, so typing costs no hash.
    struct TTextStamp {
        const void* Lines = nullptr;
        int Characters = 0;
        std::size_t Hash = 0;
    };
    TTextStamp InputStamp() const;
    bool HoldsInput(const TTextStamp& stamp) const;

    // The Input pane's lines, as a run reads them and a save writes them.
    std::vector<std::string> InputLines() const;
    // Whether the Input pane shows a file with a long line in its read-only
    // view, and that view.
    bool ShowsLongLines() const;
    TLineView* LongLineView() const { return LongView; }

    QPushButton* OpenButton;
    QPushButton* SaveButton;

signals:
    // The file or the example that the Input pane's text belongs to has
    // changed: by an opening, a save, a picked example, undo or redo.
    void SourceChanged();
    // What a run would read has changed.
    void InputChanged();
    // A file began or ended being read on a thread of its own.
    void ReadingChanged(bool reading);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class TReplaceUndo;
    struct TOpening;
    struct TReadFile;
    // Reads the file's bytes and its lines; the reading stops at the memory
    // bound and, if it is given, at `stop`.
    static TReadFile ReadFile(const QFileInfo& info, const std::atomic<bool>* stop);
    // The opening of a file that has been read.
    bool ShowFile(const QFileInfo& info, TReadFile& read);
    Q_INVOKABLE void TakeReadFile();
    // Where the Input pane's text comes from.
    struct TSource {
        QString Path{};    // the file, or empty
        QString Example{}; // without a file: the example's title, or empty
        int Entry = -1;    // and its entry in the example list
        // The example replaced edits that were not saved.
        bool OverEdits = false;
        bool operator==(const TSource&) const = default;
    };
    // Shows `lines`, the file `path`'s, in the read-only view over the
    // Input pane; its text and history stay as they are beneath.
    void ShowLongLines(TSharedLines lines, std::size_t longest, const QString& path);
    // Back to the Input pane's own text and the file it belongs to.
    void LeaveLongLines();
    // Replaces the Input pane's text by `text` as one edit, after which the
    // text belongs to `source` and is what that source holds; undo and redo
    // take the source back and forth with the text.
    void Replace(const QString& text, const TSource& source);
    void SetSource(const TSource& source);
    // The name under which the clean text of the source is kept.
    static QString KeyOf(const TSource& source);
    TTextStamp StampOfPane() const;
    bool PaneHolds(const TTextStamp& stamp) const;
    // The pane's text is what its source holds.
    void MarkClean();
    // Sets the unsaved mark from the text.
    void UpdateMark();

    // The bytes of the file the pane shows when a save to `path` can write
    // them as they are: the pane holds no edit since the file was opened or
    // saved, and `path` is of the file's format. Null otherwise.
    const QByteArray* UneditedBytes(const QString& path) const;
    bool SaveAsSuggesting(const QString& suggested);
    void ShowError(const QString& message);
    void UpdateTitle();
    QString Folder() const;

    QWidget& Window;
    QPlainTextEdit& Input;
    std::function<void()> Run;
    std::unique_ptr<TFileDialogs> Dialogs;
    TSource Source; // of the text shown: the pane's, or the view's
    TLineView* LongView;
    // While the view is shown: where the pane's own text comes from.
    TSource PaneSource;
    std::size_t Longest = 0; // bytes of the view's longest line
    // What the view showed before Ctrl+Z went back to the pane's text, for
    // Ctrl+Y, until that text changes.
    struct TShown {
        TSharedLines Lines;
        std::size_t Longest = 0;
        QString Path;
    };
    TShown Undone;
    // For each source (see KeyOf), the text it holds: a file's as last
    // opened or saved, an example's, and the text at start. The pane has
    // unsaved edits where its text differs from its source's.
    std::map<QString, TTextStamp> CleanTexts;
    TFilesOnDisk Files;
    QShortcut* OpenShortcut = nullptr; // Ctrl+O, in and out of use with OpenButton
    bool IccmaNoted = false;           // the note on ICCMA'23 names was shown
    // The files being read on threads of their own, each joined once it has
    // told that it is done, and the one whose opening goes on, if any.
    std::vector<std::unique_ptr<TOpening>> Readings;
    TOpening* Opening = nullptr;
};

} // namespace velmora
