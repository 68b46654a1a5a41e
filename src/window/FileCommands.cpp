#include "window/FileCommands.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QShortcut>
#include <QTextCursor>
#include <QTextDocument>

#include "examples/ExampleLibrary.h"
#include "model/TheoryFile.h"
#include "model/TheoryFormat.h"
#include "window/FileDialogs.h"
#include "window/PaneText.h"

namespace velmora {

namespace {

// The largest theory file the window opens.
constexpr qint64 kMaxFileBytes = qint64{256} << 20;

QString Quoted(const QString& path) {
    return QLatin1Char('"') + QDir::toNativeSeparators(path) + QLatin1Char('"');
}

QPushButton* NewButton(QWidget& window, const char* name, const QString& text, QRect place) {
    // The window owns its controls, as Qt's children.
    auto* button = new QPushButton(text, &window); // NOLINT(cppcoreguidelines-owning-memory)
    button->setObjectName(name);
    button->setGeometry(place);
    // No tab stop and no focus of its own: the keyboard focus stays where
    // the window's keys expect it.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

TFileCommands::TFileCommands(QWidget& window, QPlainTextEdit& input, std::function<void()> run)
    : QObject(&window), Window(window), Input(input), Run(std::move(run)),
      Dialogs(std::make_unique<TStandardFileDialogs>()) {
    // Right of the depth field, on the line of the button.
    OpenButton = NewButton(window, "OpenButton", "Open...", {228, 706, 60, 27});
    SaveButton = NewButton(window, "SaveButton", "Save...", {292, 706, 60, 27});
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
    }
    connect(Input.document(), &QTextDocument::modificationChanged, this, [this] { UpdateTitle(); });
}

TFileCommands::~TFileCommands() = default;

void TFileCommands::SetDialogs(std::unique_ptr<TFileDialogs> dialogs) {
    Dialogs = std::move(dialogs);
}

bool TFileCommands::HasUnsavedEdits() const {
    return Input.document()->isModified();
}

bool TFileCommands::Open() {
    const QString path = Dialogs->OpenFileName(&Window, Folder());
    return !path.isEmpty() && OpenFile(path);
}

bool TFileCommands::OpenFile(const QString& path) {
    const QFileInfo info(path);
    QString reason;
    if (info.isDir())
        reason = "it is a folder";
    else if (info.exists() && !info.isFile())
        reason = "it is not a regular file"; // a pipe or a device could be endless
    else if (info.size() > kMaxFileBytes)
        reason = QString("it is larger than %1 MB").arg(kMaxFileBytes >> 20);
    QFile file(path);
    if (reason.isEmpty() && !file.open(QIODevice::ReadOnly))
        reason = file.errorString();
    QByteArray bytes;
    if (reason.isEmpty()) {
        bytes = file.read(kMaxFileBytes + 1);
        if (file.error() != QFileDevice::NoError)
            reason = file.errorString();
        else if (bytes.size() > kMaxFileBytes)
            reason = QString("it is larger than %1 MB").arg(kMaxFileBytes >> 20);
    }
    if (!reason.isEmpty()) {
        ShowError("Cannot open " + Quoted(path) + ": " + reason);
        return false;
    }

    const TFormat format = FormatOfPath(path.toStdString());
    std::vector<std::string> lines;
    try {
        lines = ReadTheoryFile(std::string_view(bytes.constData(), bytes.size()), format);
    } catch (const TFormatError& error) {
        ShowError("Cannot read " + Quoted(path) + " as " +
                  QString::fromStdString(std::string(FormatTitle(format))) + ": " +
                  QString::fromStdString(error.what()));
        return false;
    }

    // One edit that the Input pane can undo, as for examples.
    QTextCursor cursor(Input.document());
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.insertText(LinesText(lines));
    cursor.endEditBlock();
    Input.moveCursor(QTextCursor::Start);
    Path = info.absoluteFilePath();
    Input.document()->setModified(false);
    UpdateTitle();
    Run();
    return true;
}

bool TFileCommands::Save() {
    // Ctrl+S writes the input notation; a file of another format is not
    // overwritten with it, a name is asked instead.
    if (!Path.isEmpty() && FormatOfPath(Path.toStdString()) == TFormat::Notation)
        return SaveFile(Path);
    const QFileInfo info(Path);
    return SaveAsSuggesting(Path.isEmpty() ? QDir(Folder()).filePath("theory.txt")
                                           : info.dir().filePath(info.completeBaseName() + ".txt"));
}

bool TFileCommands::SaveAs() {
    return SaveAsSuggesting(Path.isEmpty() ? QDir(Folder()).filePath("theory.txt") : Path);
}

bool TFileCommands::SaveAsSuggesting(const QString& suggested) {
    const QString path = Dialogs->SaveFileName(&Window, suggested);
    return !path.isEmpty() && SaveFile(path);
}

bool TFileCommands::SaveFile(const QString& path) {
    const TFormat format = FormatOfPath(path.toStdString());
    std::string text;
    try {
        text = WriteTheoryFile(InputLines(), format);
    } catch (const TFormatError& error) {
        ShowError("Cannot save " + Quoted(path) + ": " + QString::fromStdString(error.what()));
        return false;
    }
    // The file is replaced only once it is whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(text.data(), static_cast<qint64>(text.size())) !=
            static_cast<qint64>(text.size()) ||
        !file.commit()) {
        ShowError("Cannot save " + Quoted(path) + ": " + file.errorString());
        return false;
    }
    Path = QFileInfo(path).absoluteFilePath();
    Input.document()->setModified(false);
    UpdateTitle();
    return true;
}

bool TFileCommands::MayClose() {
    if (!HasUnsavedEdits())
        return true;
    switch (Dialogs->AskToSave(&Window, Path.isEmpty() ? QString() : QFileInfo(Path).fileName())) {
    case TCloseAnswer::Save:
        return Save();
    case TCloseAnswer::Discard:
        return true;
    case TCloseAnswer::Cancel:
        break;
    }
    return false;
}

void TFileCommands::ExampleCopied(bool hadEdits) {
    if (!hadEdits && Path.isEmpty())
        Input.document()->setModified(false);
}

std::vector<std::string> TFileCommands::InputLines() const {
    return PaneLines(Input);
}

void TFileCommands::ShowError(const QString& message) {
    Dialogs->ShowError(&Window, message);
}

void TFileCommands::UpdateTitle() {
    QString title = "Velmora";
    if (!Path.isEmpty())
        title += " - " + QFileInfo(Path).fileName();
    if (HasUnsavedEdits())
        title += QLatin1Char('*');
    Window.setWindowTitle(title);
}

QString TFileCommands::Folder() const {
    return Path.isEmpty() ? QDir::currentPath() : QFileInfo(Path).absolutePath();
}

} // namespace velmora
