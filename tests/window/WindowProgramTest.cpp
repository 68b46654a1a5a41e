// The window program from outside through Qt Test: its words, the file it
// is started with, and the desktop entry and file types that let a file
// manager open theory files with it.

#include <QFile>
#include <QTest>
#include <QXmlStreamReader>

#include "formats/TheoryFormat.h"
#include "window/FileCommands.h"
#include "window/FileDialogs.h"
#include "window/MainWindow.h"
#include "window/WindowArgs.h"

#include "WindowSupport.h"

using velmora::ReadWindowArgs;
using velmora::TForm1;
using velmora::TFormat;
using namespace velmora::windowtest;

namespace {

// The file types that the MIME description defines: each type with its
// glob patterns.
QMap<QString, QStringList> MimeGlobs(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QMap<QString, QStringList> types;
    QXmlStreamReader xml(&file);
    QString type;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("mime-type"))
            type = xml.attributes().value("type").toString();
        else if (xml.name() == QLatin1String("glob"))
            types[type] << xml.attributes().value("pattern").toString();
    }
    return xml.hasError() ? QMap<QString, QStringList>() : types;
}

// The keys of a desktop entry's main group.
QMap<QString, QString> DesktopEntry(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QMap<QString, QString> keys;
    bool main = false;
    for (const QString& line : QString::fromUtf8(file.readAll()).split('\n')) {
        if (line.startsWith('['))
            main = line == QLatin1String("[Desktop Entry]");
        else if (main && line.contains('='))
            keys[line.section('=', 0, 0)] = line.section('=', 1);
    }
    return keys;
}

// Keeps the errors shown; answers nothing else.
class TErrorDialogs final : public velmora::TFileDialogs {
public:
    explicit TErrorDialogs(QStringList& errors) : Errors(errors) {}
    QString OpenFileName(QWidget*, const QString&) override { return {}; }
    QString SaveFileName(QWidget*, const QString&) override { return {}; }
    velmora::TCloseAnswer AskToSave(QWidget*, const QString&) override {
        return velmora::TCloseAnswer::Cancel;
    }
    void ShowError(QWidget*, const QString& message) override { Errors << message; }
    void ShowNote(QWidget*, const QString&) override {}

private:
    QStringList& Errors;
};

} // namespace

class WindowProgramTest : public TWindowTest {
    Q_OBJECT

private slots:
    void itsWords_data() {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("refused");
        QTest::newRow("none") << QStringList() << "" << false;
        QTest::newRow("a file") << QStringList({"theory.apx"}) << "theory.apx" << false;
        QTest::newRow("the one program's word")
            << QStringList({"--window", "t.txt"}) << "t.txt" << false;
        QTest::newRow("--window alone") << QStringList({"--window"}) << "" << false;
        QTest::newRow("a name with a dash after --")
            << QStringList({"--", "-t.txt"}) << "-t.txt" << false;
        QTest::newRow("standard input is no file of the window")
            << QStringList({"-"}) << "-" << false;
        QTest::newRow("an option") << QStringList({"--report", "t.txt"}) << "" << true;
        QTest::newRow("two files") << QStringList({"a.txt", "b.txt"}) << "" << true;
        QTest::newRow("--window later") << QStringList({"t.txt", "--window"}) << "" << true;
    }

    void itsWords() {
        QFETCH(QStringList, words);
        QFETCH(QString, file);
        QFETCH(bool, refused);
        const velmora::TWindowArgs args = ReadWindowArgs(words);
        QCOMPARE(!args.Error.isEmpty(), refused);
        if (!refused)
            QCOMPARE(args.File, file);
    }

    // The window opens the file it is started with and runs it, as Ctrl+O
    // does; one it cannot open is said so over the window.
    void itOpensAndRunsTheFileItIsStartedWith() {
        QFile file("start.apx");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("arg(a).\narg(b).\natt(b,a).\n");
        file.close();
        auto form = OpenWindow();
        form->OpenAtStart("start.apx");
        QTRY_COMPARE(form->windowTitle(), QStringLiteral("Velmora - start.apx"));
        QCOMPARE(form->Memo1->toPlainText(), QStringLiteral("a b\nb"));
        QTRY_VERIFY(form->Memo5->toPlainText().startsWith("Grounded extension\n  b (a)"));

        auto other = OpenWindow();
        QStringList errors;
        other->Files().SetDialogs(std::make_unique<TErrorDialogs>(errors));
        other->OpenAtStart("no-such-file.txt");
        QTRY_COMPARE(errors.size(), 1);
        QVERIFY2(errors[0].contains("no-such-file.txt"), qPrintable(errors[0]));
        QCOMPARE(other->windowTitle(), QStringLiteral("Velmora"));
    }

    // The desktop entry starts the window with the file, for every type
    // that the MIME description defines, and each of those types is one the
    // window reads as what it is.
    void theDesktopEntryNamesTheTypesTheWindowReads() {
        const QMap<QString, QString> entry =
            DesktopEntry(VELMORA_WINDOW_SOURCES "/velmora.desktop");
        QCOMPARE(entry.value("Type"), QStringLiteral("Application"));
        QCOMPARE(entry.value("Exec"), QStringLiteral("velmora-window %f"));
        QStringList named = entry.value("MimeType").split(';', Qt::SkipEmptyParts);
        const QMap<QString, QStringList> types =
            MimeGlobs(VELMORA_WINDOW_SOURCES "/velmora-mime.xml");
        QStringList defined = types.keys();
        named.sort();
        defined.sort();
        QCOMPARE(named, defined);

        const QMap<QString, TFormat> read = {{"*.apx", TFormat::Apx},
                                             {"*.tgf", TFormat::Tgf},
                                             {"*.af", TFormat::Iccma},
                                             {"*.i23", TFormat::Iccma}};
        QStringList globs;
        for (const QStringList& patterns : types)
            globs << patterns;
        globs.sort();
        QStringList expected = read.keys();
        expected.sort();
        QCOMPARE(globs, expected);
        for (const QString& glob : globs)
            QVERIFY2(velmora::FormatOfPath(("theory" + glob.mid(1)).toStdString()) == read[glob],
                     qPrintable(glob));
    }
};

int main(int argc, char** argv) {
    velmora::windowtest::UseTestScreen();
    QApplication app(argc, argv);
    WindowProgramTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "WindowProgramTest.moc"
