#include "window/FileCommands.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

#include <new>
#include <thread>
#include <utility>

#include <QAbstractUndoItem>
#include <QByteArrayView>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSaveFile>
#include <QShortcut>
#include <QTextCursor>
#include <QTextDocument>

#include "base/Lines.h"
#include "base/Utf8.h"
#include "examples/ExampleLibrary.h"
#include "formats/BoundedRead.h"
#include "formats/TheoryFile.h"
#include "formats/TheoryFormat.h"
#include "run/Limits.h"
#include "run/MemoryGuard.h"
#include "window/FileDialogs.h"
#include "window/LineView.h"
#include "window/PaneText.h"

namespace velmora {

namespace {

// The largest theory file the window opens, below the command line's
// kMaxTheoryBytes. The Input pane holds the text twice over (as its document
// and as the lines a run reads) and lays out each of its lines whole; past
// this size that takes seconds and gigabytes, so a larger file is left to
// `--report`.
constexpr qint64 kMaxFileBytes = qint64{32} << 20;

// A line longer than this is not given to the Input pane, which would lay
// it out whole on the window's thread (a few tens of milliseconds here): the
// file is shown in the read-only view instead. So is a file of more text or
// lines than these: the pane takes some 150 ms a megabyte of lines to take
// them in, on the window's thread, which neither answers nor sees Escape
// meanwhile.
constexpr std::size_t kLongLineBytes = std::size_t{64} << 10;
constexpr std::size_t kEditableFileBytes = std::size_t{512} << 10;
constexpr std::size_t kEditableFileLines = 20000;

// Files up to this size are read on the window's thread, in well under a
// tenth of a second; larger ones on a thread of their own.
constexpr qint64 kReadAsideBytes = qint64{2} << 20;

QString TooLarge() {
    return QString("it is larger than %1 MB, the most the window opens; "
                   "\"velmora --report\" reads up to %2 MB")
        .arg(kMaxFileBytes >> 20)
        .arg(kMaxTheoryBytes >> 20);
}

QString Quoted(const QString& path) {
    return QLatin1Char('"') + QDir::toNativeSeparators(path) + QLatin1Char('"');
}

// The system's reason for a failed call, in the words of the messages.
QString SystemReason(int error) {
    if (error == ENOSPC)
        return QStringLiteral("no space left on the device");
    return QString::fromLocal8Bit(std::strerror(error));
}

// Why `path` cannot be written as a theory file, or empty: only a regular
// file, or a name not yet taken, is replaced; a pipe would block the window
// until something reads it, and a device is no file to keep a theory in.
QString UnwritableReason(const QFileInfo& info) {
    if (info.isDir())
        return QStringLiteral("it is a folder");
    if (info.exists() && !info.isFile())
        return QStringLiteral("it is not a regular file");
    return {};
}

// Makes the folder's entry for a file just renamed into it durable.
bool SyncFolder(const QString& folder, int& error) {
    const int descriptor = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (descriptor < 0) {
        error = errno;
        return false;
    }
    const bool synced = ::fsync(descriptor) == 0;
    error = errno;
    ::close(descriptor);
    return synced;
}

// The file is replaced only once it is whole and on the disk: the text goes
// to a new file beside it, which is synced, renamed over the old one, and
// the folder synced after the rename.
bool WriteWhole(const QString& path, const std::string& text, QString& reason) {
    const QFileInfo info(path);
    reason = UnwritableReason(info);
    if (!reason.isEmpty())
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        reason = file.errorString();
        // The file itself may be writable: the new one goes beside it.
        const QFileInfo folder(info.absolutePath());
        if (folder.isDir() && !folder.isWritable())
            reason = "its folder " + Quoted(folder.filePath()) +
                     (info.exists() ? " cannot take the new file that a save writes beside the "
                                      "old one before it replaces it: "
                                    : " cannot take a new file: ") +
                     reason;
        return false;
    }
    const int descriptor = file.handle();
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t written = ::write(descriptor, data, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            reason = SystemReason(written < 0 ? errno : ENOSPC);
            file.cancelWriting();
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    if (::fsync(descriptor) != 0) {
        reason = SystemReason(errno);
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        reason = file.errorString();
        return false;
    }
    int error = 0;
    if (!SyncFolder(info.absolutePath(), error)) {
        reason = "the file was written, but its folder could not be synced: " + SystemReason(error);
        return false;
    }
    return true;
}

// Redo is Ctrl+Shift+Z on some desktops and Ctrl+Y on others; the pane
// takes both, whichever the desktop's own is.
bool IsRedo(const QKeyEvent& key) {
    const QKeyCombination pressed = key.keyCombination();
    return key.matches(QKeySequence::Redo) || pressed == (Qt::CTRL | Qt::Key_Y) ||
           pressed == (Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
}

// The bytes of the file, within the window's bound; the reason when it
// cannot be read so, else empty.
QString ReadWhole(const QFileInfo& info, QByteArray& bytes) {
    if (info.isDir())
        return QStringLiteral("it is a folder");
    if (info.exists() && !info.isFile())
        return QStringLiteral("it is not a regular file"); // a pipe or a device could be endless
    if (info.size() > kMaxFileBytes)
        return TooLarge();
    QFile file(info.filePath());
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    bytes = file.read(kMaxFileBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return file.errorString();
    if (bytes.size() > kMaxFileBytes)
        return TooLarge();
    return {};
}

QPushButton* NewButton(QWidget& window, const char* name, const QString& text) {
    // The window owns its controls, as Qt's children.
    auto* button = new QPushButton(text, &window); // NOLINT(cppcoreguidelines-owning-memory)
    button->setObjectName(name);
    // No tab stop and no focus of its own: the keyboard focus stays where
    // the window's keys expect it.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

// The undo step that an opening or an example adds to the Input pane's
// edit: undo gives the pane back the file or the example it belonged to
// before, redo the one after; the unsaved mark follows from the text then.
// The document owns the step and drops it with the history.
class TFileCommands::TReplaceUndo final : public QAbstractUndoItem {
public:
    TReplaceUndo(TFileCommands& files, TSource before, TSource after)
        : Files(&files), Before(std::move(before)), After(std::move(after)) {}

    void undo() override { Cross(Before); }
    void redo() override { Cross(After); }

private:
    void Cross(const TSource& source) {
        // The document tells of the changed text once the step is done;
        // the mark is set then (UpdateMark).
        if (!Files.isNull())
            Files->SetSource(source);
    }

    QPointer<TFileCommands> Files;
    TSource Before, After;
};

// What reading a file gives: its bytes and lines, or why it cannot be
// opened. A file for the read-only view has each word as UTF-8 already.
struct TFileCommands::TReadFile {
    QByteArray Bytes;
    std::vector<std::string> Lines;
    std::size_t Longest = 0;
    bool InView = false;
    QString Error; // the whole message, or empty
    bool Stopped = false;
};

// A file read on a thread of its own; the thread hands it over when done.
struct TFileCommands::TOpening {
    QFileInfo File;
    std::atomic<bool> Stop{false};
    std::atomic<bool> Done{false};
    TReadFile Read;
    std::jthread Thread; // last: it starts once the rest exists
};

TFileCommands::TFileCommands(QWidget& window, QPlainTextEdit& input, std::function<void()> run)
    : QObject(&window), Window(window), Input(input), Run(std::move(run)),
      Dialogs(std::make_unique<TStandardFileDialogs>()),
      // NOLINTNEXTLINE(cppcoreguidelines-owning-memory): a child of the pane
      LongView(new TLineView(&input)) {
    LongView->setObjectName("LongLineView");
    LongView->setToolTip("This file is too large to edit here, or has a line too long to; it "
                         "is shown read-only. Ctrl+Z goes back to the text before.");
    LongView->hide();
    Input.installEventFilter(this);
    OpenButton = NewButton(window, "OpenButton", "Open...");
    SaveButton = NewButton(window, "SaveButton", "Save...");
    connect(OpenButton, &QPushButton::clicked, this, [this] { Open(); });
    connect(SaveButton, &QPushButton::clicked, this, [this] { SaveAs(); });

    struct TKey {
        const char* Sequence;
        bool (TFileCommands::*Command)();
    };
    const TKey keys[] = {
        {"Ctrl+O", &TFileCommands::Open},
        {"Ctrl+S", &TFileCommands::Save},
        {"Ctrl+Shift+S", &TFileCommands::SaveAs},
    };
    for (const TKey& key : keys) {
        // NOLINTNEXTLINE(cppcoreguidelines-owning-memory): a child of the window
        auto* shortcut = new QShortcut(QKeySequence(QString::fromLatin1(key.Sequence)), &window);
        connect(shortcut, &QShortcut::activated, this,
                [this, command = key.Command] { (this->*command)(); });
        if (key.Command == &TFileCommands::Open)
            OpenShortcut = shortcut;
    }
    QTextDocument* document = Input.document();
    if (!document->isModified())
        CleanTexts[KeyOf(Source)] = StampOfPane(); // the text at start
    connect(document, &QTextDocument::modificationChanged, this, [this] { UpdateTitle(); });
    connect(document, &QTextDocument::contentsChanged, this, [this] {
        Undone = {}; // the pane's text is no longer what the view went back to
        UpdateMark();
        emit InputChanged();
    });
}

TFileCommands::~TFileCommands() {
    for (const std::unique_ptr<TOpening>& reading : Readings)
        reading->Stop = true;
    Readings.clear(); // joins the threads
}

void TFileCommands::SetDialogs(std::unique_ptr<TFileDialogs> dialogs) {
    Dialogs = std::move(dialogs);
}

QString TFileCommands::KeyOf(const TSource& source) {
    if (!source.Path.isEmpty())
        return source.Path;
    return QStringLiteral("#%1 ").arg(source.Entry) + source.Example;
}

TFileCommands::TTextStamp TFileCommands::StampOfPane() const {
    const QTextDocument& document = *Input.document();
    // The raw text keeps every character as the pane holds it (a no-break
    // space stays one).
    return {nullptr, document.characterCount(), qHash(document.toRawText())};
}

// The length first: a whole text is hashed only when it may be the same.
bool TFileCommands::PaneHolds(const TTextStamp& stamp) const {
    return stamp.Lines == nullptr && Input.document()->characterCount() == stamp.Characters &&
           StampOfPane().Hash == stamp.Hash;
}

TFileCommands::TTextStamp TFileCommands::InputStamp() const {
    if (ShowsLongLines())
        return {LongView->Lines().get()};
    return StampOfPane();
}

bool TFileCommands::HoldsInput(const TTextStamp& stamp) const {
    if (ShowsLongLines())
        return stamp.Lines == LongView->Lines().get();
    return PaneHolds(stamp);
}

void TFileCommands::SetSource(const TSource& source) {
    if (Source == source)
        return;
    Source = source;
    emit SourceChanged();
}

bool TFileCommands::HasUnsavedEdits() const {
    // The view shows a file as it is on the disk.
    return !ShowsLongLines() && Input.document()->isModified();
}

bool TFileCommands::ShowsLongLines() const {
    return LongView->Lines() != nullptr;
}

// While the view is shown, the keys and the context menu that it leaves to
// its parent never reach the pane's hidden text; Ctrl+Z goes back to it.
// Until the pane's text changes, Ctrl+Y there shows the view again.
bool TFileCommands::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &Input)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Resize:
        LongView->setGeometry(Input.rect());
        break;
    case QEvent::ShortcutOverride:
        if (ShowsLongLines()) {
            if (static_cast<QKeyEvent*>(event)->matches(QKeySequence::Undo))
                event->accept(); // a key for the view, not a shortcut
            return true;
        }
        if (IsRedo(*static_cast<QKeyEvent*>(event))) {
            event->accept(); // a key for the pane, not a shortcut
            return true;
        }
        break;
    case QEvent::KeyPress:
        if (ShowsLongLines()) {
            if (static_cast<QKeyEvent*>(event)->matches(QKeySequence::Undo)) {
                TShown shown{LongView->Lines(), Longest, Source.Path};
                LeaveLongLines();
                Undone = std::move(shown);
            }
            return true;
        }
        if (IsRedo(*static_cast<QKeyEvent*>(event))) {
            if (Undone.Lines) {
                TShown shown = std::exchange(Undone, {});
                ShowLongLines(std::move(shown.Lines), shown.Longest, shown.Path);
            } else if (!Input.isReadOnly()) {
                Input.redo();
            }
            return true;
        }
        break;
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
        return ShowsLongLines();
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void TFileCommands::ShowLongLines(TSharedLines lines, std::size_t longest, const QString& path) {
    // The view over a file shown before gives way: the pane's own text is
    // what Ctrl+Z goes back to.
    if (!ShowsLongLines())
        PaneSource = Source;
    SetSource({.Path = path});
    Undone = {};
    Longest = longest;
    LongView->SetLines(std::move(lines), longest);
    LongView->setGeometry(Input.rect());
    LongView->show();
    LongView->raise();
    const bool hadFocus = Input.hasFocus();
    Input.setFocusProxy(LongView);
    if (hadFocus)
        LongView->setFocus();
    UpdateTitle();
    emit InputChanged();
}

void TFileCommands::LeaveLongLines() {
    if (!ShowsLongLines())
        return;
    const bool hadFocus = LongView->hasFocus();
    Input.setFocusProxy(nullptr);
    LongView->hide();
    LongView->Clear();
    SetSource(std::exchange(PaneSource, {}));
    if (hadFocus)
        Input.setFocus();
    UpdateMark();
    emit InputChanged();
}

void TFileCommands::MarkClean() {
    if (ShowsLongLines()) {
        UpdateTitle(); // the view holds no edits
        return;
    }
    CleanTexts[KeyOf(Source)] = StampOfPane();
    UpdateMark();
}

// The document's own mark follows its history; it is set here from the
// text itself, so that typing a character and deleting it again leaves no
// mark, and undo back to what the file holds clears it.
void TFileCommands::UpdateMark() {
    const auto found = CleanTexts.find(KeyOf(Source));
    const bool clean = found != CleanTexts.end() && !Source.OverEdits && PaneHolds(found->second);
    QTextDocument& document = *Input.document();
    if (document.isModified() == clean)
        document.setModified(!clean);
    UpdateTitle();
}

void TFileCommands::SetOpenEnabled(bool enabled) {
    OpenButton->setEnabled(enabled);
    OpenShortcut->setEnabled(enabled);
}

bool TFileCommands::Open() {
    if (!OpenButton->isEnabled())
        return false;
    const QString path = Dialogs->OpenFileName(&Window, Folder());
    return !path.isEmpty() && OpenFile(path);
}

TFileCommands::TReadFile TFileCommands::ReadFile(const QFileInfo& info,
                                                 const std::atomic<bool>* stop) {
    TReadFile read;
    const QString path = info.filePath();
    if (const QString reason = ReadWhole(info, read.Bytes); !reason.isEmpty()) {
        read.Error = "Cannot open " + Quoted(path) + ": " + reason;
        return read;
    }
    const TFormat format = FormatOfPath(path.toStdString());
    try {
        // A file of a few bytes can declare more arguments than memory
        // holds: the reading keeps to the memory bound of a run.
        const TRunControl outer(stop, nullptr);
        const TMemoryGuard guard(kMemoryBudget, outer);
        read.Lines = ReadTheoryFile(std::string_view(read.Bytes.constData(), read.Bytes.size()),
                                    format, guard.Control());
    } catch (const TReadStopped&) {
        read.Stopped = stop != nullptr && stop->load();
        if (!read.Stopped)
            read.Error = "Cannot open " + Quoted(path) +
                         QStringLiteral(": reading it would pass the memory bound of %1 MB")
                             .arg(kMemoryBudget >> 20);
        return read;
    } catch (const std::bad_alloc&) {
        read.Error = "Cannot open " + Quoted(path) + ": there is not enough memory";
        return read;
    } catch (const TFormatError& error) {
        read.Error = "Cannot read " + Quoted(path) + " as " +
                     QString::fromStdString(std::string(FormatTitle(format))) + ": " +
                     QString::fromStdString(error.what());
        return read;
    }
    std::size_t total = 0;
    for (const std::string& line : read.Lines) {
        read.Longest = std::max(read.Longest, line.size());
        total += line.size() + 1;
    }
    read.InView = read.Longest > kLongLineBytes || total > kEditableFileBytes ||
                  read.Lines.size() > kEditableFileLines;
    // The view shows, and a run reads, each line as the pane would hold it:
    // a word that is no UTF-8 as its Latin-1 characters.
    if (read.InView)
        for (std::string& line : read.Lines)
            line = WordsAsUtf8(line);
    return read;
}

bool TFileCommands::OpenFile(const QString& path) {
    const QFileInfo info(path);
    if (info.isFile() && info.size() > kReadAsideBytes && info.size() <= kMaxFileBytes) {
        // Another file being read gives way to this one.
        StopReading();
        auto opening = std::make_unique<TOpening>();
        opening->File = info;
        Opening = opening.get();
        opening->Thread = std::jthread([this, read = Opening] {
            read->Read = ReadFile(read->File, &read->Stop);
            read->Done = true;
            QMetaObject::invokeMethod(this, "TakeReadFile", Qt::QueuedConnection);
        });
        Readings.push_back(std::move(opening));
        emit ReadingChanged(true);
        return true;
    }
    TReadFile read = ReadFile(info, nullptr);
    return ShowFile(info, read);
}

QString TFileCommands::ReadingName() const {
    return Opening ? Opening->File.fileName() : QString();
}

// The reading looks at the stop request between lines; its thread is
// joined once it tells that it is done.
void TFileCommands::StopReading() {
    if (Opening == nullptr)
        return;
    Opening->Stop = true;
    Opening = nullptr;
    emit ReadingChanged(false);
}

void TFileCommands::TakeReadFile() {
    for (auto at = Readings.begin(); at != Readings.end();) {
        if (!(*at)->Done) {
            ++at;
            continue;
        }
        std::unique_ptr<TOpening> done = std::move(*at);
        at = Readings.erase(at);
        done->Thread.join(); // what it read is now the window's to read
        if (done.get() != Opening)
            continue; // stopped, or given way to another
        Opening = nullptr;
        emit ReadingChanged(false);
        ShowFile(done->File, done->Read);
        return; // the opening may have started another reading
    }
}

bool TFileCommands::ShowFile(const QFileInfo& info, TReadFile& read) {
    if (read.Stopped)
        return false;
    if (!read.Error.isEmpty()) {
        ShowError(read.Error);
        return false;
    }
    if (read.InView) {
        if (!MayReplace())
            return false;
        ShowLongLines(std::make_shared<const std::vector<std::string>>(std::move(read.Lines)),
                      read.Longest, info.absoluteFilePath());
        Files.Keep(info.absoluteFilePath(), read.Bytes);
        Run();
        return true;
    }
    const QString text = LinesText(read.Lines);
    if (const auto unholdable = FindUnholdable(text)) {
        ShowError("Cannot open " + Quoted(info.filePath()) +
                  QStringLiteral(": line %1 holds ").arg(unholdable->Line) +
                  CharacterName(unholdable->Character) +
                  ", which the Input pane would turn into a line break");
        return false;
    }
    // The file is good; the edits it would replace are the user's to keep.
    if (!MayReplace())
        return false;
    LeaveLongLines();
    // One edit that the Input pane can undo, as for examples; undo gives
    // back the file name and the unsaved mark from before as well.
    Replace(text, {.Path = info.absoluteFilePath()});
    Files.Keep(info.absoluteFilePath(), read.Bytes);
    Input.moveCursor(QTextCursor::Start);
    Run();
    return true;
}

bool TFileCommands::CopyExample(int entry, const QString& title, const QString& text) {
    // As for a file: a character that the pane would turn into a line break
    // would change the theory.
    if (const auto unholdable = FindUnholdable(text)) {
        ShowError("Cannot copy the example \"" + title +
                  QStringLiteral("\": its line %1 holds ").arg(unholdable->Line) +
                  CharacterName(unholdable->Character) +
                  ", which the Input pane would turn into a line break");
        return false;
    }
    LeaveLongLines();
    // The example is no edit of the file: the file stays as it is on the
    // disk, and the text that replaced it is saved only under a name asked
    // for. Edits that were not saved are one Ctrl+Z away, and the mark
    // says so.
    Replace(text, {.Example = title, .Entry = entry, .OverEdits = HasUnsavedEdits()});
    return true;
}

void TFileCommands::Replace(const QString& text, const TSource& source) {
    QTextDocument& document = *Input.document();
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.insertText(text);
    // NOLINTNEXTLINE(cppcoreguidelines-owning-memory): the document owns it
    document.appendUndoItem(new TReplaceUndo(*this, Source, source));
    cursor.endEditBlock();
    SetSource(source);
    MarkClean();
}

bool TFileCommands::Save() {
    // Back to the pane's file, in that file's format.
    if (!Source.Path.isEmpty())
        return SaveFile(Source.Path);
    return SaveAsSuggesting(QDir(Folder()).filePath("theory.txt"));
}

bool TFileCommands::SaveAs() {
    return SaveAsSuggesting(Source.Path.isEmpty() ? QDir(Folder()).filePath("theory.txt")
                                                  : Source.Path);
}

bool TFileCommands::SaveAsSuggesting(const QString& suggested) {
    const QString path = Dialogs->SaveFileName(&Window, suggested);
    return !path.isEmpty() && SaveFile(path);
}

const QByteArray* TFileCommands::UneditedBytes(const QString& path) const {
    if (Source.Path.isEmpty() || HasUnsavedEdits() ||
        FormatOfPath(path.toStdString()) != FormatOfPath(Source.Path.toStdString()))
        return nullptr;
    return Files.Bytes(Source.Path);
}

bool TFileCommands::SaveFile(const QString& path) {
    const TFormat format = FormatOfPath(path.toStdString());
    std::string text;
    if (const QByteArray* unedited = UneditedBytes(path)) {
        text.assign(unedited->constData(), static_cast<std::size_t>(unedited->size()));
    } else {
        try {
            text = WithLineEnds(WriteTheoryFile(InputLines(), format), Files.LineEnds(Source.Path));
        } catch (const TFormatError& error) {
            ShowError("Cannot save " + Quoted(path) + ": " + QString::fromStdString(error.what()));
            return false;
        }
    }
    QString reason;
    if (!WriteWhole(path, text, reason)) {
        ShowError("Cannot save " + Quoted(path) + ": " + reason);
        return false;
    }
    Files.Keep(QFileInfo(path).absoluteFilePath(),
               QByteArray(text.data(), static_cast<qsizetype>(text.size())));
    SetSource({.Path = QFileInfo(path).absoluteFilePath()});
    MarkClean();
    if (format == TFormat::Iccma && !IccmaNoted) {
        IccmaNoted = true;
        Dialogs->ShowNote(
            &Window, "ICCMA'23 numbers the arguments and keeps their names only in comments: " +
                         Quoted(path) +
                         " opened again gives the arguments as numbers, 1 for the first.");
    }
    return true;
}

bool TFileCommands::MayReplace() {
    return MayClose();
}

bool TFileCommands::MayClose() {
    if (!HasUnsavedEdits())
        return true;
    switch (Dialogs->AskToSave(
        &Window, Source.Path.isEmpty() ? QString() : QFileInfo(Source.Path).fileName())) {
    case TCloseAnswer::Save:
        return Save();
    case TCloseAnswer::Discard:
        return true;
    case TCloseAnswer::Cancel:
        break;
    }
    return false;
}

std::vector<std::string> TFileCommands::InputLines() const {
    if (ShowsLongLines())
        return *LongView->Lines();
    return PaneLines(Input);
}

void TFileCommands::ShowError(const QString& message) {
    Dialogs->ShowError(&Window, message);
}

void TFileCommands::UpdateTitle() {
    QString title = "Velmora";
    if (!Source.Path.isEmpty())
        title += " - " + QFileInfo(Source.Path).fileName();
    else if (!Source.Example.isEmpty())
        title += " - " + Source.Example;
    if (HasUnsavedEdits())
        title += QLatin1Char('*');
    Window.setWindowTitle(title);
}

QString TFileCommands::Folder() const {
    return Source.Path.isEmpty() ? QDir::currentPath() : QFileInfo(Source.Path).absolutePath();
}

} // namespace velmora
