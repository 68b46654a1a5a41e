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

#include "window/FileCommands.h"
#include "window/FileDialogs.h"
#include "window/MainWindow.h"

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
    form.RadioGroup1->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly)[index]->setChecked(
        true);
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
        form->Files().SetDialogs(std::make_unique<TScriptedDialogs>(Answers));
        form->show();
        if (!QTest::qWaitForWindowActive(form.get()))
            qWarning("the window did not become active");
        return form;
    }

    // The report that typing `text` into the Input pane and running gives.
    QStringList TypedReport(const QString& text) {
        TForm1 form;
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
            QCOMPARE(button->parentWidget(), form.get());
            QCOMPARE(button->focusPolicy(), Qt::NoFocus);
            // Below the panes, right of the depth field, clear of every
            // control of the layout.
            QVERIFY(button->geometry().left() > form->Edit1->geometry().right());
            QVERIFY(button->geometry().top() > form->Memo3->geometry().bottom());
            QVERIFY(button->geometry().bottom() < 768);
            for (QWidget* control : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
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
        QTest::newRow("missing") << "" << QByteArray() << "Cannot open";
        QTest::newRow("folder") << "folder.apx" << QByteArray() << "it is a folder";
    }

    void aFaultyFileChangesNothing() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        if (name.isEmpty())
            name = "missing.txt";
        else if (name == "folder.apx")
            QVERIFY(QDir(Folder->path()).mkdir(name));
        else
            Write(At(name), bytes);
        auto form = Open();
        Type(*form, "\nq");
        const QString before = form->Memo1->toPlainText();
        const QString title = form->windowTitle();
        Answers.OpenNames = {At(name)};
        Press(*form, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(Answers.Errors.size(), 1);
        QVERIFY2(Answers.Errors[0].contains(message), qPrintable(Answers.Errors[0]));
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
        Press(*form, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(form->Memo1->toPlainText(), QStringLiteral("a b, b c"));
        QCOMPARE(form->windowTitle(), QStringLiteral("Velmora - theory.txt"));
        form->Memo1->setFocus();
        Press(*form, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(form->Memo1->toPlainText(), typed);
        QCOMPARE(form->windowTitle(), QStringLiteral("Velmora - theory.txt*"));
        Press(*form, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(form->Memo1->toPlainText(), QStringLiteral("a b, b c"));
        QCOMPARE(form->windowTitle(), QStringLiteral("Velmora - theory.txt"));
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

    void ctrlSKeepsAFileOfAnotherFormat() {
        const QByteArray apx = "arg(a).\narg(b).\natt(b,a).\n";
        Write(At("theory.apx"), apx);
        auto form = Open();
        Answers.OpenNames = {At("theory.apx")};
        Press(*form, Qt::Key_O, Qt::ControlModifier);
        Type(*form, "\nc a");
        Answers.SaveNames = {At("theory.txt")};
        Press(*form, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(Answers.Suggested, QStringList({At("theory.txt")}));
        QCOMPARE(Contents(At("theory.apx")), apx);
        QCOMPARE(Contents(At("theory.txt")), QByteArray("a b\nb\nc a\n"));
        QCOMPARE(form->windowTitle(), QStringLiteral("Velmora - theory.txt"));
        // From now on Ctrl+S writes the notation file without asking.
        Type(*form, "\nd");
        Press(*form, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(Answers.Suggested.size(), 1);
        QCOMPARE(Contents(At("theory.txt")), QByteArray("a b\nb\nc a\nd\n"));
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
        QCOMPARE(form->windowTitle(), QStringLiteral("Velmora"));
        Type(*form, " d");
        QCOMPARE(form->windowTitle(), QStringLiteral("Velmora*"));
        // Edits stay unsaved when an example replaces them: undo brings them
        // back.
        PickExample(*form, 2);
        QCOMPARE(form->windowTitle(), QStringLiteral("Velmora*"));
        Answers.CloseAnswers = {TCloseAnswer::Discard};
        QVERIFY(form->close());
        QCOMPARE(Answers.Prompts.size(), 1);
    }

    void anExampleOverAFileIsAnEdit() {
        Write(At("theory.txt"), "x y\n");
        auto form = Open();
        Answers.OpenNames = {At("theory.txt")};
        Press(*form, Qt::Key_O, Qt::ControlModifier);
        PickExample(*form, 1);
        QCOMPARE(form->windowTitle(), QStringLiteral("Velmora - theory.txt*"));
    }
};

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    FileCommandsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "FileCommandsTest.moc"
