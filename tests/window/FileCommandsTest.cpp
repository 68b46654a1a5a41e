// The window's theory files through Qt Test: open, run, edit, save, reopen,
// undo after open, the title and the close prompt. The file dialogs and the
// prompt are answered by the test; every test works in a fresh folder, and a
// modal dialog that no test expects is closed and fails the test.

#include <deque>
#include <memory>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>
#include <unistd.h>

#include "base/Pane.h"
#include "model/Theory.h"
#include "run/AnalysisRun.h"
#include "window/FileCommands.h"
#include "window/FileDialogs.h"
#include "window/MainWindow.h"
#include "window/PaneText.h"

#include "WindowSupport.h"

using velmora::TCloseAnswer;
using velmora::TFileDialogs;
using velmora::TForm1;

namespace {

// Answers the file dialogs and the prompt from lists the test fills, and
// keeps what was asked and shown.
struct TAnswers {
    std::deque<QString> OpenNames, SaveNames;
    std::deque<TCloseAnswer> CloseAnswers;
    QStringList Suggested; // the names the save dialog started from
    QStringList Prompts;   // the file names the close prompt named
    QStringList Errors;
    QStringList Notes;
};

class TScriptedDialogs final : public TFileDialogs {
public:
    explicit TScriptedDialogs(TAnswers& answers) : Answers(answers) {}

    QString OpenFileName(QWidget*, const QString&) override { return Next(Answers.OpenNames); }
    QString SaveFileName(QWidget*, const QString& suggested) override {
        Answers.Suggested << suggested;
        return Next(Answers.SaveNames);
    }
    TCloseAnswer AskToSave(QWidget*, const QString& fileName) override {
        Answers.Prompts << fileName;
        if (Answers.CloseAnswers.empty())
            return TCloseAnswer::Cancel;
        TCloseAnswer answer = Answers.CloseAnswers.front();
        Answers.CloseAnswers.pop_front();
        return answer;
    }
    void ShowError(QWidget*, const QString& message) override { Answers.Errors << message; }
    void ShowNote(QWidget*, const QString& message) override { Answers.Notes << message; }

private:
    static QString Next(std::deque<QString>& names) {
        if (names.empty())
            return {}; // the user cancels
        QString name = names.front();
        names.pop_front();
        return name;
    }

    TAnswers& Answers;
};

void Press(TForm1& form, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(form.windowHandle(), static_cast<Qt::Key>(key), modifiers);
}

QByteArray Contents(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<missing>";
    return file.readAll();
}

void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Types into the Input pane as the user does.
void Type(TForm1& form, const QString& text) {
    QTest::mouseClick(form.Memo1, Qt::LeftButton);
    form.Memo1->moveCursor(QTextCursor::End);
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0)
            QTest::keyClick(form.Memo1, Qt::Key_Return);
        QTest::keyClicks(form.Memo1, lines[i]);
    }
}

// Picks an example as the program does: the click handler runs at once.
void PickExample(TForm1& form, int index) {
    velmora::windowtest::EntriesOf(form)[index]->setChecked(true);
}

QString Untimed(const QString& text) {
    static const QRegularExpression timing(QStringLiteral("^\\d+ ms elapsed$"),
                                           QRegularExpression::MultilineOption);
    return QString(text).replace(timing, QStringLiteral("# ms elapsed"));
}

// The four output panes, timings made alike.
QStringList Report(const TForm1& form) {
    QStringList panes;
    for (const QPlainTextEdit* pane : {form.Memo2, form.Memo3, form.Memo4, form.Memo5})
        panes << Untimed(pane->toPlainText());
    return panes;
}

// The arguments' headings in the Options pane, character for character.
QStringList Headings(const TForm1& form) {
    QStringList headings;
    for (const std::string& line : velmora::PaneLines(*form.Memo4))
        if (line.ends_with(" :"))
            headings << QString::fromStdString(line);
    return headings;
}

} // namespace

class FileCommandsTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> Folder;
    QString PreviousFolder;
    QTimer DialogWatch;
    QStringList UnexpectedDialogs;
    TAnswers Answers;

    QString At(const QString& name) const { return QDir(Folder->path()).filePath(name); }

    std::unique_ptr<TForm1> Open() {
        auto form = std::make_unique<TForm1>();
        form->SetQuietTime(velmora::windowtest::kTestQuietTime);
        form->Files().SetDialogs(std::make_unique<TScriptedDialogs>(Answers));
        form->show();
        if (!QTest::qWaitForWindowActive(form.get()))
            qWarning("the window did not become active");
        return form;
    }

    // The report that typing `text` into the Input pane and running gives.
    QStringList TypedReport(const QString& text) {
        TForm1 form;
        form.SetQuietTime(velmora::windowtest::kTestQuietTime);
        form.Memo1->setPlainText(text);
        QTest::mouseClick(form.Button1, Qt::LeftButton);
        return Report(form);
    }

private slots:
    void initTestCase() {
        connect(&DialogWatch, &QTimer::timeout, this, [this] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                UnexpectedDialogs << modal->metaObject()->className();
                modal->close();
            }
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(top); box && box->isVisible()) {
                    UnexpectedDialogs << box->text();
                    box->close();
                }
        });
        DialogWatch.start(50);
    }

    void init() {
        Folder = std::make_unique<QTemporaryDir>();
        QVERIFY(Folder->isValid());
        PreviousFolder = QDir::currentPath();
        QVERIFY(QDir::setCurrent(Folder->path()));
        UnexpectedDialogs.clear();
        Answers = TAnswers{};
    }

    void cleanup() {
        QDir::setCurrent(PreviousFolder);
        Folder.reset();
        QVERIFY2(UnexpectedDialogs.isEmpty(), qPrintable(UnexpectedDialogs.join("; ")));
    }

    void buttonsInTheFreeStrip() {
        auto form = Open();
        QPushButton* open = form->Files().OpenButton;
        QPushButton* save = form->Files().SaveButton;
        QCOMPARE(open->text(), QStringLiteral("Open..."));
        QCOMPARE(save->text(), QStringLiteral("Save..."));
        for (QPushButton* button : {open, save}) {
            QVERIFY(button->isVisible());
            QVERIFY(form->isAncestorOf(button));
            QCOMPARE(button->focusPolicy(), Qt::NoFocus);
            // Below the panes, right of the depth field, clear of every
            // control of the layout.
            QVERIFY(button->geometry().left() > form->Edit1->geometry().right());
            QVERIFY(button->geometry().top() > form->Memo3->geometry().bottom());
            QVERIFY(button->geometry().bottom() < 768);
            for (QWidget* control : velmora::windowtest::Controls(*form))
                if (control != open && control != save)
                    QVERIFY2(!control->geometry().intersects(button->geometry()),
                             qPrintable(control->objectName()));
        }
        QVERIFY(open->geometry().right() < save->geometry().left());
        QCOMPARE(form->windowTitle(), QStringLiteral("Velmora"));
    }

    void openRunsAndNamesTheFile_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("input");
        QTest::newRow("notation") << "theory.txt" << QByteArray("a b\r\nb c\r\n") << "a b\nb c";
        QTest::newRow("apx") << "theory.apx" << QByteArray("arg(a).\narg(b).\narg(c).\natt(c,a).\n")
                             << "a, b\na c\nb\nc";
        QTest::newRow("tgf") << "theory.tgf" << QByteArray("a\nb\nc\n#\nb a\nc b\n")
                             << "a b\nb c\nc";
        QTest::newRow("iccma") << "theory.af" << QByteArray("p af 3\n2 1\n3 2\n") << "1 2\n2 3\n3";
        QTest::newRow("utf-8 names") << "theory.tgf" << QByteArray("\xC3\xA9t\xC3\xA9\n#\n")
                                     << QString::fromUtf8("\xC3\xA9t\xC3\xA9");
        QTest::newRow("latin-1 names")
            << "theory.tgf" << QByteArray("caf\xE9\n#\n") << QString::fromLatin1("caf\xE9");
    }

    void openRunsAndNamesTheFile() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, input);
        Write(At(name), bytes);
        auto form = Open();
        Answers.OpenNames = {At(name)};
        Press(*form, Qt::Key_O, Qt::ControlModifier);
        QVERIFY(Answers.OpenNames.empty());
        QVERIFY2(Answers.Errors.isEmpty(), qPrintable(Answers.Errors.join("; ")));
        QCOMPARE(form->Memo1->toPlainText(), input);
        QCOMPARE(Report(*form), TypedReport(input));
        QCOMPARE(form->windowTitle(), "Velmora - " + name);
        QVERIFY(!form->Files().HasUnsavedEdits());
        QCOMPARE(form->focusWidget(), form->Button1);
        // The button opens as the key does.
        Write(At("other.txt"), "x y\n");
        Answers.OpenNames = {At("other.txt")};
        QTest::mouseClick(form->Files().OpenButton, Qt::LeftButton);
        QCOMPARE(form->Memo1->toPlainText(), QStringLiteral("x y"));
        QCOMPARE(form->windowTitle(), QStringLiteral("Velmora - other.txt"));
    }

    // While a run is under way the window puts opening out of use: Ctrl+O
    // then does what the greyed button does, nothing.
    void ctrlOIsOutOfUseWhileTheOpenButtonIs() {
        Write(At("t.txt"), "x y\n");
        auto form = Open();
        const QString before = form->Memo1->toPlainText();
        form->Files().SetOpenEnabled(false);
        QVERIFY(!form->Files().OpenButton->isEnabled());
        Answers.OpenNames = {At("t.txt")};
        Press(*form, Qt::Key_O, Qt::ControlModifier);
        QVERIFY(!form->Files().Open());
        QCOMPARE(Answers.OpenNames.size(), std::size_t{1}); // no dialog asked
        QCOMPARE(form->Memo1->toPlainText(), before);
        form->Files().SetOpenEnabled(true);
        Press(*form, Qt::Key_O, Qt::ControlModifier);
        QVERIFY(Answers.OpenNames.empty());
        QCOMPARE(form->Memo1->toPlainText(), QStringLiteral("x y"));
    }

    void aFaultyFileChangesNothing_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        QTest::newRow("undeclared") << "bad.apx" << QByteArray("arg(a).\natt(b,a).\n")
                                    << "as APX: line 2: the attack names \"b\"";
        QTest::newRow("blank in a name") << "bad.tgf" << QByteArray("a\nmy arg\n#\n")
                                         << "line 2: the input notation cannot hold the name "
                                            "\"my arg\": it holds a blank";
        QTest::newRow("count") << "bad.af" << QByteArray("p af 2\n1 3\n")
                               << "line 2: the attack names argument 3";
        // A huge word is quoted by its first 80 characters, so the message
        // box shows at once.
        QTest::newRow("huge header word")
            << "huge.af"
            << "p af " + QByteArray(10 << 20, 'w') + "\n"
            << "the header's count \"" + QString(80, 'w') + QString::fromUtf8("\u2026\"");
        // A header of a few bytes can declare more arguments than memory
        // holds: the memory bound refuses it before it takes the memory.
        QTest::newRow("header past the memory bound")
            << "huge-count.af" << QByteArray("p af 4000000000\n")
            << "reading it would pass the memory bound of 2048 MB";
        QTest::newRow("missing") << "" << QByteArray() << "Cannot open";
        QTest::newRow("folder") << "folder.apx" << QByteArray() << "it is a folder";
        // A pipe could keep the window waiting for a writer.
        QTest::newRow("pipe") << "pipe.txt" << QByteArray() << "it is not a regular file";
    }

    void aFaultyFileChangesNothing() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        if (name.isEmpty())
            name = "missing.txt";
        else if (name == "folder.apx")
            QVERIFY(QDir(Folder->path()).mkdir(name));
        else if (name == "pipe.txt")
            QVERIFY(::mkfifo(QFile::encodeName(At(name)).constData(), 0600) == 0);
        else
            Write(At(name), bytes);
        auto form = Open();
        Type(*form, "\nq");
        const QString before = form->Memo1->toPlainText();
        const QString title = form->windowTitle();
        Answers.OpenNames = {At(name)};
        Press(*form, Qt::Key_O, Qt::ControlModifier);
        // A file of megabytes is read on a thread of its own, and said so
        // once it is read.
        QTRY_COMPARE(Answers.Errors.size(), 1);
        QVERIFY(!form->Files().Reading());
        QVERIFY2(Answers.Errors[0].contains(message), qPrintable(Answers.Errors[0].left(400)));
        QVERIFY2(Answers.Errors[0].size() < 400, qPrintable(Answers.Errors[0].left(400)));
        QCOMPARE(form->Memo1->toPlainText(), before);
        QCOMPARE(form->windowTitle(), title);
        QVERIFY(form->Memo2->toPlainText().isEmpty()); // no run
        // Nothing was added to undo either: one undo takes back the typing.
        form->Memo1->undo();
        QVERIFY(form->Memo1->toPlainText() != before);
    }

    void cancellingTheDialogsDoesNothing() {
        auto form = Open();
        Type(*form, "\nq");
        const QString before = form->Memo1->toPlainText();
        Press(*form, Qt::Key_O, Qt::ControlModifier);
        Press(*form, Qt::Key_S, Qt::ControlModifier);
        QTest::mouseClick(form->Files().SaveButton, Qt::LeftButton);
        QCOMPARE(form->Memo1->toPlainText(), before);
        QCOMPARE(form->windowTitle(), QStringLiteral("Velmora*"));
        QCOMPARE(QDir(Folder->path()).entryList(QDir::Files), QStringList({"examples.txt"}));
        QVERIFY(Answers.Errors.isEmpty());
    }

    void undoAfterOpenRestoresTheTypedText() {
        Write(At("theory.txt"), "a b, b c\n");
        auto form = Open();
        Type(*form, "\nq");
        const QString typed = form->Memo1->toPlainText();
        QCOMPARE(form->windowTitle(), QStringLiteral("Velmora*"));
        Answers.OpenNames = {At("theory.txt")};
        Answers.CloseAnswers = {TCloseAnswer::Discard};
        Press(*form, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(Answers.Prompts, QStringList({""}));
        QCOMPARE(form->Memo1->toPlainText(), QStringLiteral("a b, b c"));
        QCOMPARE(form->windowTitle(), QStringLiteral("Velmora - theory.txt"));
        // Undo gives back the typed text with what it belonged to: no file,
        // unsaved.
        form->Memo1->setFocus();
        Press(*form, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(form->Memo1->toPlainText(), typed);
        QCOMPARE(form->windowTitle(), QStringLiteral("Velmora*"));
        QVERIFY(form->Files().HasUnsavedEdits());
        QVERIFY(form->Files().FilePath().isEmpty());
        Press(*form, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(form->Memo1->toPlainText(), QStringLiteral("a b, b c"));
        QCOMPARE(form->windowTitle(), QStringLiteral("Velmora - theory.txt"));
        QVERIFY(!form->Files().HasUnsavedEdits());
    }

    // After undo across an opening, Ctrl+S never writes the text from before
    // into the file just opened, and closing asks about it.
    void undoAfterOpenNeverSavesIntoTheOpenedFile() {
        Write(At("theory.txt"), "a b, b c\n");
        auto form = Open();
        Type(*form, "\nq");
        Answers.OpenNames = {At("theory.txt")};
        Answers.CloseAnswers = {TCloseAnswer::Discard};
        Press(*form, Qt::Key_O, Qt::ControlModifier);
        form->Memo1->setFocus();
        Press(*form, Qt::Key_Z, Qt::ControlModifier);
        Press(*form, Qt::Key_S, Qt::ControlModifier); // asks for a name; cancelled
        QCOMPARE(Answers.Suggested, QStringList({At("theory.txt")}));
        QCOMPARE(Contents(At("theory.txt")), QByteArray("a b, b c\n"));
        Answers.CloseAnswers = {TCloseAnswer::Cancel};
        QVERIFY(!form->close());
        QCOMPARE(Answers.Prompts, QStringList({"", ""}));
    }

    // Undo across an opening over a saved file gives that file back, saved.
    void undoAfterOpenGivesBackTheFileBefore() {
        Write(At("one.txt"), "a b\n");
        Write(At("two.apx"), "arg(c).\n");
        auto form = Open();
        Answers.OpenNames = {At("one.txt"), At("two.apx")};
        Press(*form, Qt::Key_O, Qt::ControlModifier);
        Press(*form, Qt::Key_O, Qt::ControlModifier);
        QVERIFY(Answers.Prompts.isEmpty());
        QCOMPARE(form->windowTitle(), QStringLiteral("Velmora - two.apx"));
        form->Memo1->setFocus();
        Press(*form, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(form->Memo1->toPlainText(), QStringLiteral("a b"));
        QCOMPARE(form->windowTitle(), QStringLiteral("Velmora - one.txt"));
        Type(*form, " c");
        Press(*form, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(Contents(At("one.txt")), QByteArray("a b c\n"));
        QCOMPARE(Contents(At("two.apx")), QByteArray("arg(c).\n"));
        // The opening of two.apx is no longer in the history.
        Press(*form, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(form->windowTitle(), QStringLiteral("Velmora - one.txt"));
    }

    // A file saved since an opening holds other text than it did then: redo
    // across the opening gives back the text from before the save, unsaved.
    void redoAcrossAnOpeningAfterASaveIsUnsaved() {
        Write(At("theory.txt"), "a b\n");
        auto form = Open();
        Answers.OpenNames = {At("theory.txt")};
        Press(*form, Qt::Key_O, Qt::ControlModifier);
        Type(*form, "\nc");
        Press(*form, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(Contents(At("theory.txt")), QByteArray("a b\nc\n"));
        form->Memo1->setFocus();
        for (int i = 0; i < 5 && form->Memo1->toPlainText() != QLatin1String("a b"); ++i)
            Press(*form, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(form->Memo1->toPlainText(), QStringLiteral("a b"));
        QCOMPARE(form->windowTitle(), QStringLiteral("Velmora - theory.txt*"));
        Press(*form, Qt::Key_Z, Qt::ControlModifier); // back across the opening
        QCOMPARE(form->Memo1->toPlainText(), QStringLiteral("a b c\nb d e z\nc f g h i"));
        QCOMPARE(form->windowTitle(), QStringLiteral("Velmora"));
        Press(*form, Qt::Key_Y, Qt::ControlModifier); // and forth again
        QCOMPARE(form->Memo1->toPlainText(), QStringLiteral("a b"));
        QCOMPARE(form->windowTitle(), QStringLiteral("Velmora - theory.txt*"));
        QVERIFY(form->Files().HasUnsavedEdits());
        Answers.CloseAnswers = {TCloseAnswer::Cancel};
        QVERIFY(!form->close());
        QCOMPARE(Answers.Prompts, QStringList({"theory.txt"}));
    }

    // Every text in the history keeps its own mark and its own name in the
    // title, however far undo and redo go: an example alone and a file as
    // it was opened or saved are no unsaved edits; the typing between them
    // is.
    void everyTextInTheHistoryKeepsItsMark() {
        Write(At("theory.txt"), "a b\n");
        auto form = Open();
        PickExample(*form, 1); // "a b, b c", no edit
        Type(*form, " x");
        Answers.OpenNames = {At("theory.txt")};
        Answers.CloseAnswers = {TCloseAnswer::Discard};
        Press(*form, Qt::Key_O, Qt::ControlModifier);
        Type(*form, " y");
        Press(*form, Qt::Key_S, Qt::ControlModifier); // theory.txt: "a b y"
        Type(*form, " z");
        struct TState {
            const char* Text;
            const char* Title;
        };
        const TState history[] = {
            {"a b c\nb d e z\nc f g h i", "Velmora"},
            {"a b, b c", "Velmora - Reinstatement (ABC)"},
            {"a b, b c x", "Velmora - Reinstatement (ABC)*"},
            {"a b", "Velmora - theory.txt*"}, // the file holds "a b y" now
            {"a b y", "Velmora - theory.txt"},
            {"a b y z", "Velmora - theory.txt*"},
        };
        form->Memo1->setFocus();
        const auto at = [&](int key, int index) {
            for (int i = 0; i < 8 && form->Memo1->toPlainText() != history[index].Text; ++i)
                Press(*form, key, Qt::ControlModifier);
            QCOMPARE(form->Memo1->toPlainText(), QString::fromUtf8(history[index].Text));
            QVERIFY2(form->windowTitle() == QString::fromUtf8(history[index].Title),
                     qPrintable(form->windowTitle() + " at " + history[index].Text));
        };
        for (int round = 0; round < 2; ++round) {
            for (int index = 4; index >= 0; --index)
                at(Qt::Key_Z, index);
            for (int index = 1; index <= 5; ++index)
                at(Qt::Key_Y, index);
        }
    }

    void openOverEditsAsksFirst_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<QByteArray>("kept"); // what kept.txt holds afterwards
        QTest::newRow("save") << int(TCloseAnswer::Save) << true << QByteArray("p q\n");
        QTest::newRow("discard") << int(TCloseAnswer::Discard) << true << QByteArray("<missing>");
        QTest::newRow("cancel") << int(TCloseAnswer::Cancel) << false << QByteArray("<missing>");
    }

    void openOverEditsAsksFirst() {
        QFETCH(int, answer);
        QFETCH(bool, opened);
        QFETCH(QByteArray, kept);
        Write(At("theory.txt"), "a b\n");
        auto form = Open();
        form->Memo1->setFocus();
        form->Memo1->selectAll();
        QTest::keyClicks(form->Memo1, "p q");
        Answers.OpenNames = {At("theory.txt")};
        Answers.CloseAnswers = {static_cast<TCloseAnswer>(answer)};
        Answers.SaveNames = {At("kept.txt")};
        Press(*form, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(Answers.Prompts, QStringList({""}));
        QCOMPARE(Contents(At("kept.txt")), kept);
        QCOMPARE(form->Memo1->toPlainText(),
                 opened ? QStringLiteral("a b") : QStringLiteral("p q"));
        QCOMPARE(form->Files().HasUnsavedEdits(), !opened);
        if (!opened) {
            QVERIFY(form->Memo2->toPlainText().isEmpty()); // no run
            return;
        }
        // Whatever the answer, the typed text is one undo away.
        form->Memo1->setFocus();
        Press(*form, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(form->Memo1->toPlainText(), QStringLiteral("p q"));
    }

    void editSaveAndReopen() {
        Write(At("theory.txt"), "a b\n");
        auto form = Open();
        Answers.OpenNames = {At("theory.txt")};
        Press(*form, Qt::Key_O, Qt::ControlModifier);
        Type(*form, "\nb c");
        QCOMPARE(form->windowTitle(), QStringLiteral("Velmora - theory.txt*"));
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QCOMPARE(Report(*form), TypedReport("a b\nb c"));
        // Ctrl+S writes the notation file in place, asking nothing.
        Press(*form, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(Answers.Suggested.isEmpty());
        QCOMPARE(Contents(At("theory.txt")), QByteArray("a b\nb c\n"));
        QCOMPARE(form->windowTitle(), QStringLiteral("Velmora - theory.txt"));
        // Reopened in a new window, the file gives the same pane and report.
        auto again = Open();
        Answers.OpenNames = {At("theory.txt")};
        Press(*again, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(again->Memo1->toPlainText(), QStringLiteral("a b\nb c"));
        QCOMPARE(Report(*again), Report(*form));
    }

    // Opened and saved with no edit between, a file keeps every byte: its
    // line ends, a second byte order mark, the bytes of a word that is no
    // UTF-8, the comments and layout of a format the pane rewrites.
    void aSaveWithoutEditsKeepsEveryByte_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("crlf") << "t.txt" << QByteArray("a b\r\nb c\r\n");
        QTest::newRow("mixed line ends") << "t.txt" << QByteArray("a b\r\nb c\nc\r\n");
        QTest::newRow("no last line end") << "t.txt" << QByteArray("a b\nb c");
        QTest::newRow("second mark") << "t.txt"
                                     << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF"
                                                   "a b\n");
        QTest::newRow("latin-1 words") << "t.txt" << QByteArray("caf\xE9 \xC3\xA9\n\xFF y\n");
        QTest::newRow("valid name beside a stray byte")
            << "t.tgf" << QByteArray("\xC3\xA9\n\xFF\n#\n\xFF \xC3\xA9\n");
        QTest::newRow("tgf crlf") << "t.tgf" << QByteArray("a\r\nb\r\n#\r\nb a\r\n");
        QTest::newRow("apx comments")
            << "t.apx" << QByteArray("% two arguments\narg(a). arg(b).\n\natt(b,a).\n");
        QTest::newRow("iccma comments") << "t.af" << QByteArray("p af 2\n# 1 a\n2 1\n");
        QTest::newRow("long line") << "t.txt"
                                   << "a " + QByteArray(70000, 'x') + "\r\nb \xE9\r\n";
    }

    void aSaveWithoutEditsKeepsEveryByte() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        Write(At(name), bytes);
        auto form = Open();
        Answers.OpenNames = {At(name)};
        Press(*form, Qt::Key_O, Qt::ControlModifier);
        QVERIFY2(Answers.Errors.isEmpty(), qPrintable(Answers.Errors.join("; ")));
        QVERIFY(!form->Files().HasUnsavedEdits());
        Press(*form, Qt::Key_S, Qt::ControlModifier);
        QVERIFY2(Answers.Errors.isEmpty(), qPrintable(Answers.Errors.join("; ")));
        QCOMPARE(Contents(At(name)), bytes);
        // Saved under another name of the same format, too.
        const QString copy = "copy" + name.mid(name.indexOf('.'));
        Answers.SaveNames = {At(copy)};
        QTest::mouseClick(form->Files().SaveButton, Qt::LeftButton);
        QCOMPARE(Contents(At(copy)), bytes);
        QCOMPARE(form->Files().FilePath(), At(copy));
        // Saved again from there, and back to the first name.
        Press(*form, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(Contents(At(copy)), bytes);
    }

    // After an edit the text is written anew, with the line ends of the file
    // it was read from.
    void aSaveAfterEditsKeepsTheLineEnds_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("saved");
        QTest::newRow("notation crlf")
            << "t.txt" << QByteArray("a b\r\nb c\r\n") << QByteArray("a b\r\nb c\r\nq\r\n");
        QTest::newRow("notation lf")
            << "t.txt" << QByteArray("a b\nb c\r\n") << QByteArray("a b\nb c\nq\n");
        QTest::newRow("tgf crlf") << "t.tgf" << QByteArray("a\r\nb\r\n#\r\nb a\r\n")
                                  << QByteArray("a\r\nb\r\nq\r\n#\r\nb a\r\n");
    }

    void aSaveAfterEditsKeepsTheLineEnds() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, saved);
        Write(At(name), bytes);
        auto form = Open();
        Answers.OpenNames = {At(name)};
        Press(*form, Qt::Key_O, Qt::ControlModifier);
        Type(*form, "\nq");
        QVERIFY(form->Files().HasUnsavedEdits());
        Press(*form, Qt::Key_S, Qt::ControlModifier);
        QVERIFY2(Answers.Errors.isEmpty(), qPrintable(Answers.Errors.join("; ")));
        QCOMPARE(Contents(At(name)), saved);
        // An edit taken back is no edit: the file's own bytes again.
        Write(At(name), bytes);
        Answers.OpenNames = {At(name)};
        Press(*form, Qt::Key_O, Qt::ControlModifier);
        Type(*form, "x");
        QTest::keyClick(form->Memo1, Qt::Key_Backspace);
        QVERIFY(!form->Files().HasUnsavedEdits());
        Press(*form, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(Contents(At(name)), bytes);
    }

    // A name that begins with a byte order mark (the first of a file that
    // has two, or one at the start of a later line) keeps it in the pane, as
    // the command line reads it, and in the file saved after an edit.
    void aNameThatBeginsWithAByteOrderMarkKeepsIt() {
        Write(At("t.txt"), "\xEF\xBB\xBF\xEF\xBB\xBF"
                           "a b\n\xEF\xBB\xBF"
                           "c\n");
        auto form = Open();
        Answers.OpenNames = {At("t.txt")};
        Press(*form, Qt::Key_O, Qt::ControlModifier);
        const QString mark = QString::fromUtf8("\uFEFF");
        QCOMPARE(Headings(*form), QStringList({mark + "a :", "b :", mark + "c :"}));
        Type(*form, "\nq");
        Press(*form, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(Contents(At("t.txt")), QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF"
                                                   "a b\n\xEF\xBB\xBF"
                                                   "c\nq\n"));
    }

    // A name of a file beside a stray byte keeps its bytes when the file is
    // saved after an edit.
    void aValidNameKeepsItsBytesBesideAStrayByte() {
        Write(At("t.tgf"), "\xC3\xA9\n\xFF\n#\n\xFF \xC3\xA9\n");
        auto form = Open();
        Answers.OpenNames = {At("t.tgf")};
        Press(*form, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(form->Memo1->toPlainText(), QString::fromUtf8("\u00E9 \u00FF\n\u00FF"));
        QCOMPARE(Headings(*form),
                 QStringList({QString::fromUtf8("\u00E9 :"), QString::fromUtf8("\u00FF :")}));
        Type(*form, "\nz");
        Press(*form, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(Contents(At("t.tgf")),
                 QByteArray("\xC3\xA9\n\xC3\xBF\nz\n#\n\xC3\xBF \xC3\xA9\n"));
    }

    void saveAsInEveryFormat_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reopened");
        QTest::newRow("notation") << "t.txt" << QByteArray("a c b, b a\n") << "a c b, b a";
        QTest::newRow("no extension") << "t" << QByteArray("a c b, b a\n") << "a c b, b a";
        QTest::newRow("apx") << "t.apx"
                             << QByteArray("arg(a).\narg(c).\narg(b).\n"
                                           "att(c,a).\natt(b,a).\natt(a,b).\n")
                             << "a c b\nc\nb a";
        QTest::newRow("tgf") << "t.TGF" << QByteArray("a\nc\nb\n#\nc a\nb a\na b\n")
                             << "a c b\nc\nb a";
        QTest::newRow("iccma") << "t.i23"
                               << QByteArray("p af 3\n# 1 a\n# 2 c\n# 3 b\n2 1\n3 1\n1 3\n")
                               << "1 2 3\n2\n3 1";
    }

    void saveAsInEveryFormat() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reopened);
        auto form = Open();
        form->Memo1->setFocus();
        form->Memo1->selectAll();
        QTest::keyClicks(form->Memo1, "a c b, b a");
        Answers.SaveNames = {At(name)};
        QTest::mouseClick(form->Files().SaveButton, Qt::LeftButton);
        QVERIFY2(Answers.Errors.isEmpty(), qPrintable(Answers.Errors.join("; ")));
        QCOMPARE(Answers.Suggested, QStringList({At("theory.txt")}));
        QCOMPARE(Contents(At(name)), bytes);
        QCOMPARE(form->windowTitle(), "Velmora - " + name);
        Answers.OpenNames = {At(name)};
        Press(*form, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(form->Memo1->toPlainText(), reopened);
        // Ctrl+Shift+S starts from the file's own name.
        Press(*form, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(Answers.Suggested.last(), At(name));
    }

    void ctrlSSavesToTheOpenedFileInItsFormat_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("saved");
        QTest::newRow("apx") << "theory.apx" << QByteArray("arg(a).\narg(b).\natt(b,a).\n")
                             << QByteArray("arg(a).\narg(b).\narg(c).\natt(b,a).\natt(a,c).\n");
        QTest::newRow("tgf") << "theory.tgf" << QByteArray("a\nb\n#\nb a\n")
                             << QByteArray("a\nb\nc\n#\nb a\na c\n");
        QTest::newRow("iccma") << "theory.af" << QByteArray("p af 2\n2 1\n")
                               << QByteArray("p af 3\n# 1 1\n# 2 2\n# 3 c\n2 1\n1 3\n");
        QTest::newRow("notation") << "theory.txt" << QByteArray("a b\nb\n")
                                  << QByteArray("a b\nb\nc a\n");
    }

    void ctrlSSavesToTheOpenedFileInItsFormat() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, saved);
        Write(At(name), bytes);
        auto form = Open();
        Answers.OpenNames = {At(name)};
        Press(*form, Qt::Key_O, Qt::ControlModifier);
        const QString first = form->Memo1->toPlainText().section(QLatin1Char(' '), 0, 0);
        Type(*form, "\nc " + first);
        Press(*form, Qt::Key_S, Qt::ControlModifier);
        QVERIFY2(Answers.Errors.isEmpty(), qPrintable(Answers.Errors.join("; ")));
        QVERIFY(Answers.Suggested.isEmpty()); // no name asked
        QCOMPARE(Contents(At(name)), saved);
        QCOMPARE(form->windowTitle(), "Velmora - " + name);
        // ICCMA'23 keeps the names only in comments, and says so once.
        const bool iccma = name.endsWith(".af");
        QCOMPARE(Answers.Notes.size(), iccma ? 1 : 0);
        Type(*form, "\nd");
        Press(*form, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(Answers.Notes.size(), iccma ? 1 : 0);
        if (iccma)
            QVERIFY2(Answers.Notes[0].contains("names only in comments"),
                     qPrintable(Answers.Notes[0]));
    }

    void aNameAFormatCannotHoldIsNotSaved() {
        auto form = Open();
        form->Memo1->setPlainText("a #");
        Type(*form, " b");
        Answers.SaveNames = {At("t.tgf")};
        Press(*form, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(Answers.Errors.size(), 1);
        QVERIFY2(Answers.Errors[0].contains("the argument \"#\" cannot be written in TGF"),
                 qPrintable(Answers.Errors[0]));
        QVERIFY(!QFile::exists(At("t.tgf")));
        QCOMPARE(form->windowTitle(), QStringLiteral("Velmora*"));
    }

    // The text a run reads and a save writes are the pane's own characters:
    // a no-break space is no blank, a line separator no line break.
    void inputPaneIsReadAndSavedExactly_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("saved");
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("no-break space") << QString::fromUtf8("a\u00A0b c")
                                        << QByteArray("a\xC2\xA0"
                                                      "b c\n")
                                        << QStringList({QString::fromUtf8("a\u00A0b :"), "c :"});
        QTest::newRow("line separator")
            << QString::fromUtf8("x\u2028y z") << QByteArray("x\xE2\x80\xA8y z\n")
            << QStringList({QString::fromUtf8("x\u2028y :"), "z :"});
        QTest::newRow("object replacement")
            << QString::fromUtf8("p\uFFFCq") << QByteArray("p\xEF\xBF\xBCq\n")
            << QStringList({QString::fromUtf8("p\uFFFCq :")});
    }

    void inputPaneIsReadAndSavedExactly() {
        QFETCH(QString, text);
        QFETCH(QByteArray, saved);
        QFETCH(QStringList, arguments);
        auto form = Open();
        form->Memo1->setPlainText(text);
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QCOMPARE(Headings(*form), arguments);
        Answers.SaveNames = {At("t.txt")};
        QTest::mouseClick(form->Files().SaveButton, Qt::LeftButton);
        QCOMPARE(Contents(At("t.txt")), saved);
    }

    // An APX name with a no-break space, opened, run and saved back: the
    // name stays one name.
    void aQuotedNameKeepsItsNoBreakSpace() {
        const QByteArray apx = "arg(\"x\xC2\xA0y\"). arg(z). att(z,\"x\xC2\xA0y\").\n";
        Write(At("t.apx"), apx);
        auto form = Open();
        Answers.OpenNames = {At("t.apx")};
        Press(*form, Qt::Key_O, Qt::ControlModifier);
        QVERIFY2(Answers.Errors.isEmpty(), qPrintable(Answers.Errors.join("; ")));
        QCOMPARE(Headings(*form), QStringList({QString::fromUtf8("x\u00A0y :"), "z :"}));
        // Saved with no edit, the file stays as it was; rewritten after an
        // edit, the name is still one name.
        Press(*form, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(Contents(At("t.apx")), apx);
        Type(*form, "\nq");
        Press(*form, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(Contents(At("t.apx")), QByteArray("arg(\"x\xC2\xA0y\").\narg(z).\narg(q).\n"
                                                   "att(z,\"x\xC2\xA0y\").\n"));
    }

    // A character that the pane would turn into a line break is refused,
    // rather than changing the theory.
    void aFileWithALineBreakThePaneWouldMakeIsRefused_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        QTest::newRow("carriage return")
            << QByteArray("a b\nc\rd e\n") << "line 2 holds a carriage return (U+000D)";
        QTest::newRow("paragraph separator") << QByteArray("a\xE2\x80\xA9"
                                                           "b\n")
                                             << "line 1 holds a paragraph separator (U+2029)";
        QTest::newRow("frame character")
            << QByteArray("a\nb \xEF\xB7\x90\n") << "line 2 holds the noncharacter U+FDD0";
    }

    void aFileWithALineBreakThePaneWouldMakeIsRefused() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        Write(At("t.txt"), bytes);
        auto form = Open();
        const QString before = form->Memo1->toPlainText();
        Answers.OpenNames = {At("t.txt")};
        Press(*form, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(Answers.Errors.size(), 1);
        QVERIFY2(Answers.Errors[0].contains(message), qPrintable(Answers.Errors[0].left(400)));
        QVERIFY2(Answers.Errors[0].size() < 400, qPrintable(Answers.Errors[0].left(400)));
        QCOMPARE(form->Memo1->toPlainText(), before);
    }

    // A word that is not UTF-8 is read as Latin-1 on its own; the other
    // words stay UTF-8, and the run sees what the command line sees.
    void eachWordOfAFileIsDecodedOnItsOwn() {
        const QByteArray bytes = "caf\xC3\xA9 x\n\xFF y\n";
        Write(At("t.txt"), bytes);
        auto form = Open();
        Answers.OpenNames = {At("t.txt")};
        Press(*form, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(form->Memo1->toPlainText(), QString::fromUtf8("caf\u00E9 x\n\u00FF y"));
        // The same theory as the file's bytes give the command line: the
        // core's panes, each line decoded as the window decodes it.
        velmora::TTheory theory;
        velmora::MemoryPane rephrased, trace, options, extensions;
        velmora::TRunPanes panes{rephrased, trace, options, extensions};
        velmora::TRunInput input;
        input.Lines = {"caf\xC3\xA9 x", "\xFF y"};
        velmora::RunAnalysis(theory, input, panes);
        auto decoded = [](const velmora::MemoryPane& pane) {
            QStringList lines;
            for (const std::string& line : pane.Lines)
                lines << velmora::DecodeLine(line);
            return lines.join(QLatin1Char('\n'));
        };
        QCOMPARE(Untimed(form->Memo4->toPlainText()), Untimed(decoded(options)));
        QCOMPARE(Headings(*form), QStringList({QString::fromUtf8("caf\u00E9 :"),
                                               "x :", QString::fromUtf8("\u00FF :"), "y :"}));
        // Saved with no edit, the file keeps every byte; after an edit, the
        // UTF-8 line keeps its bytes.
        Answers.SaveNames = {At("u.txt")};
        QTest::mouseClick(form->Files().SaveButton, Qt::LeftButton);
        QCOMPARE(Contents(At("u.txt")), bytes);
        Type(*form, "\nz");
        Press(*form, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(Contents(At("u.txt")), QByteArray("caf\xC3\xA9 x\n\xC3\xBF y\nz\n"));
    }

    // A pipe is no file to save into: the window says so at once instead of
    // waiting for a reader.
    void savingToAPipeIsRefused() {
        const QString fifo = At("pipe.txt");
        QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
        auto form = Open();
        Answers.SaveNames = {fifo};
        QTest::mouseClick(form->Files().SaveButton, Qt::LeftButton);
        QCOMPARE(Answers.Errors.size(), 1);
        QVERIFY2(Answers.Errors[0].contains("it is not a regular file"),
                 qPrintable(Answers.Errors[0]));
        QVERIFY(QFileInfo(fifo).exists() && !QFileInfo(fifo).isFile());
        QCOMPARE(form->windowTitle(), QStringLiteral("Velmora"));
    }

    // On a full disk the save fails, says why, and leaves the file as it
    // was. Needs a small file system: the test command mounts one and names
    // it in VELMORA_SMALL_DISK.
    void aFullDiskIsAFailedSave() {
        const QString disk = qEnvironmentVariable("VELMORA_SMALL_DISK");
        if (disk.isEmpty())
            QSKIP("no small file system to fill (VELMORA_SMALL_DISK)");
        const QString path = QDir(disk).filePath("theory.txt");
        Write(path, "a b\n");
        auto form = Open();
        Answers.OpenNames = {path};
        Press(*form, Qt::Key_O, Qt::ControlModifier);
        QString big;
        for (int i = 0; i < 40000; ++i)
            big += QStringLiteral("\nx%1 y").arg(i);
        form->Memo1->moveCursor(QTextCursor::End);
        form->Memo1->insertPlainText(big);
        QVERIFY(!form->Files().Save());
        QCOMPARE(Answers.Errors.size(), 1);
        QVERIFY2(Answers.Errors[0].contains("no space left"), qPrintable(Answers.Errors[0]));
        QCOMPARE(Contents(path), QByteArray("a b\n"));
        QVERIFY(form->Files().HasUnsavedEdits());
        QCOMPARE(QDir(disk).entryList(QDir::Files), QStringList({"theory.txt"}));
    }

    // A save is whole only once the folder holds the new name durably: when
    // the folder cannot be synced, the save fails and says why, and the
    // edits stay unsaved. Needs a user whom permissions bind; the test
    // command runs it as one.
    void aFolderThatCannotBeSyncedIsAFailedSave() {
        if (::geteuid() == 0)
            QSKIP("permissions do not bind the superuser");
        const QString folder = At("sub");
        QVERIFY(QDir().mkdir(folder));
        const QString path = QDir(folder).filePath("t.txt");
        auto form = Open();
        Type(*form, "\nq");
        // Names can be made and replaced in it, but it cannot be opened to
        // be synced.
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0300) == 0);
        Answers.SaveNames = {path};
        QTest::mouseClick(form->Files().SaveButton, Qt::LeftButton);
        ::chmod(QFile::encodeName(folder).constData(), 0700);
        QCOMPARE(Answers.Errors.size(), 1);
        QVERIFY2(Answers.Errors[0].contains("its folder could not be synced"),
                 qPrintable(Answers.Errors[0]));
        QVERIFY(form->Files().HasUnsavedEdits());
        QCOMPARE(form->windowTitle(), QStringLiteral("Velmora*"));
    }

    // A file that may be written, in a folder that takes no new file: the
    // save says that the folder is at fault, and the file stays as it was.
    void aFolderThatTakesNoNewFileIsAFailedSave() {
        if (::geteuid() == 0)
            QSKIP("permissions do not bind the superuser");
        const QString folder = At("closed");
        QVERIFY(QDir().mkdir(folder));
        const QString path = QDir(folder).filePath("t.txt");
        Write(path, "a b\n");
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0666) == 0);
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0555) == 0);
        auto form = Open();
        Answers.OpenNames = {path};
        Press(*form, Qt::Key_O, Qt::ControlModifier);
        Type(*form, "\nq");
        Press(*form, Qt::Key_S, Qt::ControlModifier);
        ::chmod(QFile::encodeName(folder).constData(), 0700);
        QCOMPARE(Answers.Errors.size(), 1);
        QVERIFY2(Answers.Errors[0].contains("its folder \"" + folder +
                                            "\" cannot take the new file that a save writes "
                                            "beside the old one before it replaces it: "),
                 qPrintable(Answers.Errors[0]));
        QCOMPARE(Contents(path), QByteArray("a b\n"));
        QVERIFY(form->Files().HasUnsavedEdits());
    }

    void closePrompt_data() {
        QTest::addColumn<bool>("edited");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<QByteArray>("saved");
        QTest::newRow("no edits") << false << -1 << true << QByteArray("a b\n");
        QTest::newRow("save") << true << int(TCloseAnswer::Save) << true << QByteArray("a b\nc\n");
        QTest::newRow("discard") << true << int(TCloseAnswer::Discard) << true
                                 << QByteArray("a b\n");
        QTest::newRow("cancel") << true << int(TCloseAnswer::Cancel) << false
                                << QByteArray("a b\n");
    }

    void closePrompt() {
        QFETCH(bool, edited);
        QFETCH(int, answer);
        QFETCH(bool, closed);
        QFETCH(QByteArray, saved);
        Write(At("theory.txt"), "a b\n");
        auto form = Open();
        Answers.OpenNames = {At("theory.txt")};
        Press(*form, Qt::Key_O, Qt::ControlModifier);
        if (edited)
            Type(*form, "\nc");
        if (answer >= 0)
            Answers.CloseAnswers = {static_cast<TCloseAnswer>(answer)};
        QCOMPARE(form->close(), closed);
        QCOMPARE(form->isVisible(), !closed);
        QCOMPARE(Answers.Prompts, edited ? QStringList({"theory.txt"}) : QStringList());
        QCOMPARE(Contents(At("theory.txt")), saved);
    }

    void closingAfterTypingWithoutAFile() {
        auto form = Open();
        Type(*form, "\nq");
        // Save asks for a name; cancelling it keeps the window open.
        Answers.CloseAnswers = {TCloseAnswer::Save, TCloseAnswer::Save};
        QVERIFY(!form->close());
        QCOMPARE(Answers.Prompts, QStringList({""}));
        Answers.SaveNames = {At("kept.txt")};
        QVERIFY(form->close());
        QCOMPARE(Contents(At("kept.txt")), QByteArray("a b c\nb d e z\nc f g h i\nq\n"));
    }

    void examplesAloneAreNoUnsavedEdits() {
        auto form = Open();
        PickExample(*form, 1);
        QCOMPARE(form->Memo1->toPlainText(), QStringLiteral("a b, b c"));
        QCOMPARE(form->windowTitle(), QStringLiteral("Velmora - Reinstatement (ABC)"));
        Type(*form, " d");
        QCOMPARE(form->windowTitle(), QStringLiteral("Velmora - Reinstatement (ABC)*"));
        // Edits stay unsaved when an example replaces them: undo brings them
        // back.
        PickExample(*form, 2);
        QCOMPARE(form->windowTitle(), QStringLiteral("Velmora - One attacker not neutralised*"));
        Answers.CloseAnswers = {TCloseAnswer::Discard};
        QVERIFY(form->close());
        QCOMPARE(Answers.Prompts.size(), 1);
    }

    // Undo and redo across a picked example give the pane its name and its
    // unsaved mark from either side: the text it held, never marked as an
    // edit it was not, and the example, an edit only over edits.
    void undoAcrossAnExampleKeepsTheMarks_data() {
        QTest::addColumn<QString>("before"); // "start", "typed" or "file"
        QTest::addColumn<QString>("title");  // the title before the example
        QTest::addColumn<QString>("mark");   // the example's mark
        QTest::newRow("over the text at start") << "start"
                                                << "Velmora"
                                                << "";
        QTest::newRow("over typed text") << "typed"
                                         << "Velmora*"
                                         << "*";
        QTest::newRow("over a file") << "file"
                                     << "Velmora - theory.txt"
                                     << "";
    }

    void undoAcrossAnExampleKeepsTheMarks() {
        QFETCH(QString, before);
        QFETCH(QString, title);
        QFETCH(QString, mark);
        Write(At("theory.txt"), "x y\n");
        auto form = Open();
        if (before == "typed")
            Type(*form, "\nq");
        if (before == "file") {
            Answers.OpenNames = {At("theory.txt")};
            Press(*form, Qt::Key_O, Qt::ControlModifier);
        }
        const QString text = form->Memo1->toPlainText();
        QCOMPARE(form->windowTitle(), title);
        for (int round = 0; round < 2; ++round) {
            PickExample(*form, round + 1);
            const QString picked =
                "Velmora - " + velmora::windowtest::EntryTexts(*form)[round + 1] + mark;
            QCOMPARE(form->windowTitle(), picked);
            form->Memo1->setFocus();
            Press(*form, Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(form->Memo1->toPlainText(), text);
            QCOMPARE(form->windowTitle(), title);
            QCOMPARE(form->Files().HasUnsavedEdits(), title.endsWith('*'));
            Press(*form, Qt::Key_Y, Qt::ControlModifier);
            QCOMPARE(form->windowTitle(), picked);
            Press(*form, Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(form->windowTitle(), title);
        }
        // Closing asks only where there is something to lose.
        Answers.CloseAnswers = {TCloseAnswer::Discard};
        QVERIFY(form->close());
        QCOMPARE(Answers.Prompts.size(), title.endsWith('*') ? 1 : 0);
    }

    // An example that the Input pane could not hold as it is, is not
    // copied: the pane and the panes stay, and the message says why.
    void anExampleThePaneWouldChangeIsNotCopied() {
        Write(At("examples.txt"), "#T\r\na\xE2\x80\xA9"
                                  "b c\r\n#U\r\nd e\r\n");
        auto form = Open();
        const QString before = form->Memo1->toPlainText();
        PickExample(*form, 0);
        QCOMPARE(Answers.Errors.size(), 1);
        QVERIFY2(Answers.Errors[0].contains("the example \"T\": its line 1 holds a paragraph "
                                            "separator (U+2029)"),
                 qPrintable(Answers.Errors[0]));
        QCOMPARE(form->Memo1->toPlainText(), before);
        QVERIFY(form->Memo2->toPlainText().isEmpty()); // no run
        QCOMPARE(form->windowTitle(), QStringLiteral("Velmora"));
        PickExample(*form, 1);
        QCOMPARE(form->Memo1->toPlainText(), QStringLiteral("d e"));
        QVERIFY(!form->Memo2->toPlainText().isEmpty());
    }

    // An example picked over an opened file leaves the file as it is: the
    // pane belongs to the example, so neither the prompt of the next opening
    // nor Ctrl+S writes the example into the file, and undo gives back the
    // file's text, which Ctrl+S saves into the file again.
    void anExampleOverAFileLeavesTheFileAlone() {
        const QByteArray bytes = "x y\ny z\n";
        Write(At("theory.txt"), bytes);
        Write(At("other.txt"), "p q\n");
        auto form = Open();
        Answers.OpenNames = {At("theory.txt")};
        Press(*form, Qt::Key_O, Qt::ControlModifier);
        PickExample(*form, 1);
        QCOMPARE(form->windowTitle(), QStringLiteral("Velmora - Reinstatement (ABC)"));
        QVERIFY(form->Files().FilePath().isEmpty());
        QVERIFY(!form->Files().HasUnsavedEdits());

        Press(*form, Qt::Key_S, Qt::ControlModifier); // asks for a name; cancelled
        QCOMPARE(Answers.Suggested, QStringList({At("theory.txt")}));
        Answers.CloseAnswers = {TCloseAnswer::Save};
        Answers.OpenNames = {At("other.txt")};
        Press(*form, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(Answers.Prompts, QStringList()); // nothing to save
        QCOMPARE(form->windowTitle(), QStringLiteral("Velmora - other.txt"));
        QCOMPARE(Contents(At("theory.txt")), bytes);

        form->Memo1->setFocus();
        Press(*form, Qt::Key_Z, Qt::ControlModifier);
        Press(*form, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(form->Memo1->toPlainText(), QStringLiteral("x y\ny z"));
        QCOMPARE(form->windowTitle(), QStringLiteral("Velmora - theory.txt"));
        Type(*form, " w");
        Press(*form, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(Answers.Suggested.size(), 1); // no dialog this time
        QCOMPARE(Contents(At("theory.txt")), QByteArray("x y\ny z w\n"));
    }

    // The mark follows the text, not the history: what is typed and taken
    // back again leaves none, over a file as over the text at start.
    void theMarkFollowsTheText_data() {
        QTest::addColumn<bool>("file");
        QTest::newRow("the text at start") << false;
        QTest::newRow("an opened file") << true;
    }

    void theMarkFollowsTheText() {
        QFETCH(bool, file);
        Write(At("theory.txt"), "x y\n");
        auto form = Open();
        if (file) {
            Answers.OpenNames = {At("theory.txt")};
            Press(*form, Qt::Key_O, Qt::ControlModifier);
        }
        const QString title = form->windowTitle();
        Type(*form, "q");
        QCOMPARE(form->windowTitle(), title + '*');
        QTest::keyClick(form->Memo1, Qt::Key_Backspace);
        QCOMPARE(form->windowTitle(), title);
        QVERIFY(!form->Files().HasUnsavedEdits());
        // The same length, another text.
        QTest::keyClick(form->Memo1, Qt::Key_Backspace);
        QTest::keyClicks(form->Memo1, "Q");
        QCOMPARE(form->windowTitle(), title + '*');
        QVERIFY(!form->close()); // the prompt is cancelled
        QCOMPARE(Answers.Prompts.size(), 1);
    }
};

int main(int argc, char** argv) {
    velmora::windowtest::UseTestScreen();
    QApplication app(argc, argv);
    FileCommandsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "FileCommandsTest.moc"
