// The window through Qt Test: start-up, the example file, the keys, runs.
// Every test starts in a fresh working folder, and a modal dialog that no
// test waits for is closed and fails the test instead of blocking it.

#include <cmath>
#include <memory>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "base/Pane.h"
#include "examples/ExampleLibrary.h"
#include "model/Theory.h"
#include "run/AnalysisRun.h"
#include "window/FileCommands.h"
#include "window/GraphWindow.h"
#include "window/MainWindow.h"

#include "WindowSupport.h"

using velmora::TForm1;
using velmora::TSummaryLine;
using namespace velmora::windowtest;

// Drives the application's main window with mouse and key events and checks what its controls then
// show. The slots open a new window with Open() in the empty folder that init() has entered, so
// whatever start-up should find, such as examples.txt or a desktop font, has to be in place before
// Open(). A slot named with _data fills the table that Qt Test feeds, row by row, to the slot of
// the same name. Where a test must tell whether a run took place, it writes "untouched" into the
// output panes with MarkPanes() and looks for that text afterwards.
class WindowTest : public TWindowTest {
    Q_OBJECT

    std::unique_ptr<TForm1> Open() { return velmora::windowtest::OpenWindow(); }

    // Has to be called before Open(), because the list of examples is built at start-up. The file
    // is opened without the Text flag so that CR, LF and NUL bytes reach the disk unchanged, and
    // it is closed when the QFile goes out of scope. A QVERIFY that fails in here marks the test
    // as failed but returns from this helper, not from the test.
    void WriteExamples(const QByteArray& bytes) {
        QFile file(QStringLiteral("examples.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Returns the raw bytes, line ends included. The text "<missing>" keeps a file that cannot be
    // opened apart from an empty one, which is a valid case in exampleFile and would otherwise
    // compare equal.
    QByteArray ReadExamples() {
        QFile file(QStringLiteral("examples.txt"));
        if (!file.open(QIODevice::ReadOnly))
            return "<missing>";
        return file.readAll();
    }

private slots:
    // With no examples.txt in the folder, start-up writes one from the built-in examples and fills
    // the list with the same titles. The built-in file has two lines for an example, a title and a
    // theory, so 35 examples make 70 lines.
    void startupInEmptyFolder() {
        auto form = Open();
        const QByteArray bytes = ReadExamples();
        // Three equal counts prove that the line ends are CR LF throughout: a lone LF would raise
        // the second count above the first, and a lone CR the third.
        QCOMPARE(bytes.count("\r\n"), 70);
        QCOMPARE(bytes.count('\n'), 70);
        QCOMPARE(bytes.count('\r'), 70);
        QVERIFY(bytes.startsWith("#Single link (AB)\r\na b\r\n#Reinstatement (ABC)\r\n"));
        QVERIFY(bytes.endsWith("#Grounded =/= preferred =/= semi-stable =/= stable\r\n"
                               "a b d, b c, c a, d e, e d, f f\r\n"));

        QStringList titles;
        // Splitting at LF leaves the CR on the line, so mid(1) drops the '#' and chopped(1) the
        // CR: "#Single link (AB)\r" gives "Single link (AB)". The empty piece after the last LF
        // does not start with '#' and is passed over.
        for (const QByteArray& line : bytes.split('\n'))
            if (line.startsWith('#'))
                titles << QString::fromLatin1(line.mid(1).chopped(1));
        QCOMPARE(titles.size(), 35);
        // Titles and entry texts can be compared directly as long as no built-in title contains an
        // ampersand, which an entry's text holds doubled; see the "ampersand" row of
        // exampleFile_data.
        QCOMPARE(EntryTexts(*form), titles);
        QCOMPARE(Selected(*form), -1);

        QCOMPARE(form->windowTitle(), QStringLiteral("Velmora"));
        QCOMPARE(form->Edit1->text(), QStringLiteral("100"));
        QVERIFY(form->CheckBox1->isChecked());
        QCOMPARE(PaneLines(form->Memo1), QStringList({"a b c", "b d e z", "c f g h i"}));
        for (QPlainTextEdit* pane : {form->Memo2, form->Memo3, form->Memo4, form->Memo5})
            QVERIFY2(pane->toPlainText().isEmpty(), qPrintable(pane->objectName()));
        QCOMPARE(form->focusWidget(), form->Button1);
    }

    // Places are x, y, width and height in the window's client area at 1024 x 768. Neighbouring
    // panes share a column of pixels: Memo1 covers columns 0 to 224 and Memo3 starts at 224. For a
    // label the size is a lower bound. The text column is compared for labels, buttons and line
    // edits, so its empty value for the panes and the group checks nothing.
    void layoutOfTheControls_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<QString>("text");
        QTest::newRow("Memo1") << "Memo1" << QRect(0, 56, 225, 332) << "";
        QTest::newRow("Memo2") << "Memo2" << QRect(0, 408, 225, 289) << "";
        QTest::newRow("CheckBox1") << "CheckBox1" << QRect(277, 25, 97, 17) << "Show trace";
        QTest::newRow("Memo3") << "Memo3" << QRect(224, 56, 165, 641) << "";
        QTest::newRow("Memo4") << "Memo4" << QRect(388, 56, 164, 641) << "";
        QTest::newRow("Memo5") << "Memo5" << QRect(551, 56, 165, 641) << "";
        QTest::newRow("RadioGroup1") << "RadioGroup1" << QRect(724, 56, 285, 641) << "";
        QTest::newRow("Button1") << "Button1" << QRect(4, 706, 80, 27) << "Do your thing";
        QTest::newRow("Edit1") << "Edit1" << QRect(147, 710, 70, 21) << "100";
        // Labels start at their places and grow to fit their text.
        QTest::newRow("Label1") << "Label1" << QRect(0, 27, 24, 13) << "Input";
        QTest::newRow("Label2") << "Label2" << QRect(0, 392, 52, 13) << "Rephrased";
        QTest::newRow("Label3") << "Label3" << QRect(225, 28, 28, 13) << "Trace";
        QTest::newRow("Label6") << "Label6" << QRect(111, 713, 32, 13) << "Depth:";
        QTest::newRow("Label5") << "Label5" << QRect(567, 0, 136, 26)
                                << "Grounded, preferred, semistable, stable extensions";
        QTest::newRow("Label4")
            << "Label4" << QRect(376, 0, 173, 52)
            << "Proof and refutation options: minimal admissible stages for or against the "
               "arguments in the theory (and a few non-minimal ones)";
        QTest::newRow("Label7")
            << "Label7" << QRect(727, 0, 216, 52)
            << "List of examples; adapting the file 'examples.txt' in the startup folder "
               "will overrule the examples in the code; removing 'examples.txt' restores "
               "the list of examples";
    }

    // Looks the control up by its object name and also asks that it be a direct child of the
    // scrolling canvas, since Controls(), on which layoutFitsEverySize relies, lists just those.
    void layoutOfTheControls() {
        QFETCH(QString, name);
        QFETCH(QRect, place);
        QFETCH(QString, text);
        auto form = Open();
        // The expected places hold for this size alone, and a window may open smaller on a small
        // screen. The size is waited for because a window system may apply a resize later.
        form->resize(1024, 768);
        QTRY_COMPARE(form->size(), QSize(1024, 768));
        auto* control = form->findChild<QWidget*>(name);
        QVERIFY(control != nullptr);
        QVERIFY(Controls(*form).contains(control));
        const QRect at = PlaceIn(*form, control);
        if (auto* label = qobject_cast<QLabel*>(control)) {
            QCOMPARE(label->text(), text);
            QCOMPARE(at.topLeft(), place.topLeft());
            QVERIFY(label->width() >= place.width());
            QVERIFY(label->height() >= place.height());
            // All of its text shows, and the labels above the panes stay
            // clear of them.
            if (label->wordWrap())
                QVERIFY(label->height() >= label->heightForWidth(label->width()));
            else
                QVERIFY(label->width() >= label->sizeHint().width());
            // Rows with a top of 0 are the headings above the panes, which begin at y = 56.
            // QRect::bottom() is the last row inside the rectangle, so 55 is the lowest a heading
            // may reach; one 52 high ends at 51.
            if (place.top() == 0)
                QVERIFY(at.bottom() < 56);
        } else {
            QCOMPARE(at, place);
            // A cast that does not fit gives null, so the panes and the group pass through here
            // with their geometry checked and no text compared.
            if (auto* button = qobject_cast<QAbstractButton*>(control))
                QCOMPARE(button->text(), text);
            if (auto* edit = qobject_cast<QLineEdit*>(control))
                QCOMPARE(edit->text(), text);
        }
    }

    // At every size each control stands whole inside the window's canvas,
    // no two overlap (but for the one-pixel seams of the design's panes),
    // the panes take the extra room, and the window scrolls only below the
    // layout's least size.
    void layoutFitsEverySize_data() {
        // The two flags are independent: 800 x 768 is too narrow but high enough, so it scrolls
        // across and not down. At 1024 x 600 the height is still above the layout's least, and the
        // panes shrink instead of the window scrolling.
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("across"); // a horizontal scroll bar
        QTest::addColumn<bool>("down");   // a vertical one
        QTest::newRow("design") << QSize(1024, 768) << false << false;
        QTest::newRow("maximised on 1920 x 1080") << QSize(1920, 1050) << false << false;
        QTest::newRow("wider") << QSize(1500, 768) << false << false;
        QTest::newRow("lower") << QSize(1024, 600) << false << false;
        QTest::newRow("narrower") << QSize(800, 768) << true << false;
        QTest::newRow("small") << QSize(640, 400) << true << true;
    }

    void layoutFitsEverySize() {
        QFETCH(QSize, size);
        QFETCH(bool, across);
        QFETCH(bool, down);
        auto form = Open();
        form->resize(size);
        QTRY_COMPARE(form->size(), size);
        // The window can already report its new size while layout events are still queued.
        // Handling them here lets the scroll bars and the controls settle before they are
        // measured.
        QCoreApplication::processEvents();
        QCOMPARE(form->Scroller->horizontalScrollBar()->isVisible(), across);
        QCOMPARE(form->Scroller->verticalScrollBar()->isVisible(), down);
        const QWidget* canvas = form->Scroller->widget();
        if (!across && !down)
            QCOMPARE(canvas->size(), size);
        QList<QWidget*> controls;
        // Controls that are hidden at the moment take no room in the layout, so their old geometry
        // must not count as an overlap. The test is isHidden() because a control that is merely
        // scrolled out of view still has to have its proper place.
        for (QWidget* control : Controls(*form))
            if (!control->isHidden())
                controls << control;
        // Guards the loops below, which would pass without checking anything if the search for
        // controls came back empty.
        QVERIFY(controls.size() >= 19);
        for (const QWidget* control : controls) {
            QVERIFY2(canvas->rect().contains(control->geometry()),
                     qPrintable(control->objectName()));
            for (const QWidget* other : controls) {
                if (other == control)
                    continue;
                // The intersection of two neighbouring panes is their shared seam: Memo1 ends in
                // column 224 and Memo3 begins there, which gives a width of 1. An overlap wider
                // than that fails, however low it is.
                const QRect both = control->geometry() & other->geometry();
                QVERIFY2(both.isEmpty() || both.width() == 1,
                         qPrintable(control->objectName() + " over " + other->objectName()));
            }
        }
        // What is left over goes to the panes and the list: wider by a fifth
        // each, taller by all of it (the Input and Rephrased panes by half).
        const int wider = std::max(0, canvas->width() - 1024);
        // Unlike the extra width, this may be negative: at 1024 x 600 it is 600 - 768 = -168, and
        // the panes have to give up that height. Memo3 then comes to 641 - 168 = 473.
        const int taller = canvas->height() - 768;
        // Share counts halves of the extra height: 1 for Memo1 and Memo2, which stand one above
        // the other and split it, 2 for the panes that fill their column alone. The design sizes
        // are those of layoutOfTheControls_data.
        const struct {
            QWidget* Control;
            QSize Design;
            int Share;
        } panes[] = {{form->Memo1, {225, 332}, 1}, {form->Memo2, {225, 289}, 1},
                     {form->Memo3, {165, 641}, 2}, {form->Memo4, {164, 641}, 2},
                     {form->Memo5, {165, 641}, 2}, {form->RadioGroup1, {285, 641}, 2}};
        // Five columns share the extra width. At 1920 x 1050 that is 896 / 5 = 179, so Memo1
        // should be about 225 + 179 = 404 wide; of the 282 extra rows it gets 141 and should be
        // about 473 high. One pixel of tolerance covers the rounding of the shares.
        for (const auto& pane : panes) {
            QVERIFY(qAbs(pane.Control->width() - pane.Design.width() - wider / 5) <= 1);
            QVERIFY(qAbs(pane.Control->height() - pane.Design.height() - taller * pane.Share / 2) <=
                    1);
        }
        // The bottom strip keeps its distance from the canvas's bottom.
        QCOMPARE(canvas->height() - form->Button1->geometry().bottom(), 768 - 732);
    }

    // The window opens at 1024 x 768 with its frame where the screen has the
    // room, and otherwise no larger than the screen, with the bottom strip
    // in view. Run again on screens of 1366 x 768 and of 1920 x 1080 at
    // 150 %, offscreen and under a window manager that draws the frame only
    // after the window shows.
    void opensWithinTheScreen() {
        auto form = Open();
        const QRect room = form->screen()->availableGeometry();
        // Takes the smaller of window and screen separately for width and height. On a screen with
        // 1366 x 740 free, for example, the frame should measure 1024 x 740.
        const QSize outer = QSize(1024, 768).boundedTo(room.size());
        // At a scale of 1.5 a frame of whole screen pixels is a fraction of
        // a pixel off in the window's pixels.
        const qreal ratio = form->devicePixelRatioF();
        // A whole ratio such as 1 or 2 allows no deviation; 1.5 allows one pixel.
        const int slack = ratio == std::floor(ratio) ? 0 : 1;
        // Reads the frame afresh at each call, so that a failure reports where the frame stands
        // after the wait and not where it was when the window opened.
        const auto where = [&] {
            const QRect frame = form->frameGeometry();
            return QStringLiteral("frame %1, %2, %3 x %4")
                .arg(frame.x())
                .arg(frame.y())
                .arg(frame.width())
                .arg(frame.height());
        };
        // A window manager sizes and moves the frame a moment after the
        // window shows.
        QTRY_VERIFY2(qAbs(form->frameGeometry().width() - outer.width()) <= slack &&
                         qAbs(form->frameGeometry().height() - outer.height()) <= slack,
                     qPrintable(where()));
        // The free area is widened by the slack on all four sides, as a frame that is rounded up
        // by one pixel would otherwise count as sticking out.
        QTRY_VERIFY2(room.adjusted(-slack, -slack, slack, slack).contains(form->frameGeometry()),
                     qPrintable(where()));
        // The window stands 7 pixels right of and 8 below the corner of the free area where it
        // fits there: 7 + 1024 = 1031 and 8 + 768 = 776. On smaller screens its exact place is
        // left open, and just the checks above apply.
        if (room.width() >= 1031 && room.height() >= 776)
            QTRY_COMPARE(form->frameGeometry().topLeft(), room.topLeft() + QPoint(7, 8));
        QVERIFY(!form->Scroller->verticalScrollBar()->isVisible());
        // The casts give the braced list one element type, without which the loop does not
        // compile. These three controls stand in for the bottom strip, the part that a window
        // taller than the screen would lose first.
        for (QWidget* control :
             {static_cast<QWidget*>(form->Button1), static_cast<QWidget*>(form->Edit1),
              static_cast<QWidget*>(form->Files().SaveButton)})
            QVERIFY2(form->rect().contains(PlaceIn(*form, control)),
                     qPrintable(control->objectName()));
    }

    void windowAndPanes() {
        auto form = Open();
        // This exact place depends on the 1920 x 1080 screen that UseTestScreen() sets up;
        // opensWithinTheScreen holds the checks that suit other screens.
        QTRY_COMPARE(form->frameGeometry(), QRect(7, 8, 1024, 768));
        QCOMPARE(form->size(), QSize(1024, 768)); // no frame offscreen
        QCOMPARE(form->font().pointSize(), 8);
        QCOMPARE(form->Button1->font().pointSize(), 8);
        QCOMPARE(form->Label4->font().pointSize(), 8);
        QCOMPARE(form->Memo1->lineWrapMode(), QPlainTextEdit::NoWrap);
        QCOMPARE(form->Memo1->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        // The element type is spelled out because the compiler can deduce one from a braced list
        // of pointers only if they all have the same type.
        for (QPlainTextEdit* pane : std::initializer_list<QPlainTextEdit*>{
                 form->Memo1, form->Memo2, form->Memo3, form->Memo4, form->Memo5}) {
            QCOMPARE(pane->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
            QVERIFY(!pane->isReadOnly());
            // ClickFocus keeps the panes, the depth field and the trace switch out of the Tab
            // order. tabStopsAreTheButtonAndTheSelectedEntry depends on this.
            QCOMPARE(pane->focusPolicy(), Qt::ClickFocus);
            // The panes' text at the desktop's size where it is larger.
            QCOMPARE(pane->font().pointSize(), std::max(8, QApplication::font().pointSize()));
            if (pane != form->Memo1)
                QCOMPARE(pane->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        }
        QCOMPARE(form->Edit1->focusPolicy(), Qt::ClickFocus);
        QCOMPARE(form->CheckBox1->focusPolicy(), Qt::ClickFocus);
        // The entries share the group's height evenly and all show at once.
        const QList<QRadioButton*> entries = EntriesOf(*form);
        QCOMPARE(entries.size(), 35);
        // Heights may differ by one pixel, since the group's height need not divide evenly by 35.
        // The last check keeps the lowest entry inside the group, so the list needs no scrolling
        // at this count.
        for (const QRadioButton* entry : entries) {
            QVERIFY(entry->isVisible());
            QVERIFY(qAbs(entry->height() - entries.front()->height()) <= 1);
            QVERIFY(entry->geometry().bottom() < form->RadioGroup1->height());
        }
    }

    // A desktop with a large font gives it to the panes' text; the layout
    // and its labels keep their sizes, so nothing is cut.
    void aLargeDesktopFontReachesThePanes() {
        // The font is a setting of the whole application, so the old one is put back as soon as
        // the window is open; otherwise later tests would start with 14 points. The checks that
        // follow also show that the panes keep the size they took at start-up when the application
        // font changes back.
        const QFont desktop = QApplication::font();
        QFont large = desktop;
        large.setPointSize(14);
        QApplication::setFont(large);
        auto form = Open();
        QApplication::setFont(desktop);
        QCOMPARE(form->Memo1->font().pointSize(), 14);
        QCOMPARE(form->Memo5->font().pointSize(), 14);
        QCOMPARE(form->Label1->font().pointSize(), 8);
        QCOMPARE(form->Button1->font().pointSize(), 8);
        QCOMPARE(form->Memo5->geometry(), QRect(551, 56, 165, 641));
        // The result is read straight after the click. That works because OpenWindow() sets
        // kTestQuietTime, during which the window waits for a run before it turns to showing
        // progress, so a small run is over when the click returns. The other tests that read panes
        // without a wait rely on the same thing.
        ClickEntry(*form, 1);
        QVERIFY(form->Memo5->toPlainText().startsWith("Grounded extension"));
    }

    // The summary's first line stands on the line of the depth label, and
    // so of the buttons' captions.
    void theSummaryLineStandsOnTheCaptionsLine() {
        auto form = Open();
        // The summary is empty until a run has finished, so an example is picked first. Both tops
        // are mapped to the window's client area, which keeps the comparison valid even if the
        // controls have different parents.
        ClickEntry(*form, 1);
        QVERIFY(!form->Summary->Text().isEmpty());
        QCOMPARE(PlaceIn(*form, form->Summary).top(), PlaceIn(*form, form->Label6).top());
        QCOMPARE(PlaceIn(*form, form->Summary).top(), PlaceIn(*form, form->ProgressLabel).top());
    }

    // Once the Input pane holds another theory than the panes show, the
    // summary line is greyed and says so; back to that theory, it is not.
    void theSummaryLineSaysWhenTheInputHasChanged() {
        QFile file("theory.txt");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("x y\n");
        file.close();
        auto form = Open();
        ClickEntry(*form, 1);
        const QString summary = form->Summary->Text();
        QVERIFY(!form->Summary->Stale());
        QTest::mouseClick(form->Memo1, Qt::LeftButton);
        form->Memo1->moveCursor(QTextCursor::End);
        // The letter joins the last name, turning "a b, b c" into "a b, b cq", which is another
        // theory than the one the panes show. Backspace further down restores the exact text.
        QTest::keyClick(form->Memo1, Qt::Key_Q);
        QVERIFY(form->Summary->Stale());
        QVERIFY(form->Summary->text().contains(TSummaryLine::kStaleNote));
        QVERIFY(form->Summary->toolTip().startsWith(TSummaryLine::kStaleNote));
        // Text() is the summary of the run and stays the same while stale; the note is added just
        // to what the label displays, text(), and to the tool tip.
        QCOMPARE(form->Summary->Text(), summary);
        QTest::keyClick(form->Memo1, Qt::Key_Backspace);
        QVERIFY(!form->Summary->Stale());
        QVERIFY(!form->Summary->text().contains(TSummaryLine::kStaleNote));

        // Undo back across an opened file.
        QVERIFY(form->Files().OpenFile("theory.txt"));
        // Opening a file also runs it, so the panes and the Input pane agree again. Undo then
        // brings back "a b, b c" without a run while the panes still show the file's "x y", hence
        // stale; redo returns to "x y" and the two agree once more.
        QVERIFY(!form->Summary->Stale());
        form->Memo1->setFocus();
        Press(*form, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(form->Memo1->toPlainText(), QStringLiteral("a b, b c"));
        QVERIFY(form->Summary->Stale());
        Press(*form, Qt::Key_Y, Qt::ControlModifier);
        QVERIFY(!form->Summary->Stale());
    }

    // The focus starts on Button1. While no example is selected the button is the single stop, so
    // Tab comes back to it; once entry 4 is selected, Tab alternates between the two. Backtab is
    // sent with Shift, as a keyboard sends it.
    void tabStopsAreTheButtonAndTheSelectedEntry() {
        auto form = Open();
        Press(*form, Qt::Key_Tab);
        QCOMPARE(form->focusWidget(), form->Button1);

        ClickEntry(*form, 4);
        QCOMPARE(form->focusWidget(), EntriesOf(*form)[4]);
        Press(*form, Qt::Key_Tab);
        QCOMPARE(form->focusWidget(), form->Button1);
        Press(*form, Qt::Key_Tab);
        QCOMPARE(form->focusWidget(), EntriesOf(*form)[4]);
        Press(*form, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(form->focusWidget(), form->Button1);
    }

    // Every control and pane can be reached from the keyboard with an Alt
    // key; the tab stops stay the button and the selected example.
    void everyControlHasAnAltKey_data() {
        // The control column holds object names. "Entry0" is the first example entry, where Alt+L
        // goes while none is selected; altKeysPressTheSwitchAndTheButtons covers the case with a
        // selection.
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("control");
        QTest::newRow("Alt+I") << int(Qt::Key_I) << "Memo1";
        QTest::newRow("Alt+R") << int(Qt::Key_R) << "Memo2";
        QTest::newRow("Alt+T") << int(Qt::Key_T) << "Memo3";
        QTest::newRow("Alt+P") << int(Qt::Key_P) << "Memo4";
        QTest::newRow("Alt+E") << int(Qt::Key_E) << "Memo5";
        QTest::newRow("Alt+H") << int(Qt::Key_H) << "Edit1";
        QTest::newRow("Alt+L, no example selected") << int(Qt::Key_L) << "Entry0";
    }

    void everyControlHasAnAltKey() {
        QFETCH(int, key);
        QFETCH(QString, control);
        auto form = Open();
        Press(*form, key, Qt::AltModifier);
        QCOMPARE(form->focusWidget(), form->findChild<QWidget*>(control));
        // And back to the button.
        MarkPanes(*form);
        // Alt+D presses the button, which moves the focus there and starts a run. The change is
        // waited for, as the click that a shortcut causes need not have happened by the time the
        // key event returns.
        Press(*form, Qt::Key_D, Qt::AltModifier);
        QTRY_VERIFY(!PanesUntouched(*form));
        QCOMPARE(form->focusWidget(), form->Button1);
    }

    // The order matters: Alt+W switches the trace off first, so that the run started by Alt+D
    // shows the switch in effect. Its Memo3 must then lack the "Partial proof options" that a
    // traced run writes.
    void altKeysPressTheSwitchAndTheButtons() {
        auto form = Open();
        ClickEntry(*form, 5);
        Press(*form, Qt::Key_L, Qt::AltModifier);
        QCOMPARE(form->focusWidget(), EntriesOf(*form)[5]); // the selected one
        Press(*form, Qt::Key_W, Qt::AltModifier);
        // The switch has to be seen off before Alt+D is sent; a run started earlier could still be
        // a traced one.
        QTRY_VERIFY(!form->CheckBox1->isChecked());
        MarkPanes(*form);
        Press(*form, Qt::Key_D, Qt::AltModifier);
        QTRY_VERIFY(!PanesUntouched(*form));
        QVERIFY(!form->Memo3->toPlainText().contains("Partial proof options")); // no trace
        Press(*form, Qt::Key_G, Qt::AltModifier);
        // Graph() may still be null just after the key, so it is tested before it is used, on each
        // try of the wait.
        QTRY_VERIFY(form->Graph() != nullptr && form->Graph()->isVisible());
    }

    // The rows fix how examples.txt is read. A line with '#' in its first column opens an example,
    // and lines before the first title belong to none. Column pick is the entry to click and input
    // the text it must put into the Input pane; a pick of -1 checks just the list.
    void exampleFile_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<int>("pick");
        QTest::addColumn<QString>("input");
        QTest::newRow("empty file") << QByteArray() << QStringList() << -1 << "";
        QTest::newRow("lines before the first title")
            << QByteArray("x\r\n#T\r\na b\r\n") << QStringList{"T"} << 0 << "a b";
        // A bare '#' is a title too, with empty text. The third entry is picked and yet gives "a",
        // the lines of the first: an example is found by its title, and the first one of that
        // title wins.
        QTest::newRow("# alone") << QByteArray("#\r\na\r\n#U\r\nb\r\n#\r\nc\r\n")
                                 << QStringList{"", "U", ""} << 2 << "a";
        // Entries of the same title that follow one another are read as one. Picking the second T
        // gives "a b" and "c d" together, because a repeated title does not end the example and
        // the next different one, U, does.
        QTest::newRow("repeated titles run on")
            << QByteArray("#T\r\na b\r\n#T\r\nc d\r\n#U\r\ne f\r\n") << QStringList{"T", "T", "U"}
            << 1 << "a b\nc d";
        // Here U stands between the two, so the text of T ends after "a b". The second T, entry 2,
        // gives that same text and its own "d e" is not reached.
        QTest::newRow("repeated titles apart")
            << QByteArray("#T\r\na b\r\n#U\r\nc\r\n#T\r\nd e\r\n") << QStringList{"T", "U", "T"}
            << 2 << "a b";
        // Blank lines and the spaces around a line are part of the example: " c d " comes through
        // unchanged.
        QTest::newRow("LF only") << QByteArray("#T\na b\n\n c d \n#U\ne\n") << QStringList{"T", "U"}
                                 << 0 << "a b\n\n c d ";
        // CR alone also ends a line. The line " #V" opens no example since its '#' is not in the
        // first column, and it is kept as text of T.
        QTest::newRow("CR only") << QByteArray("#T\ra b\r #V\r#U\re\r") << QStringList{"T", "U"}
                                 << 0 << "a b\n #V";
        // Reading stops at the NUL byte: U, whose line it cuts, is still listed, while W after it
        // is not. QByteArrayLiteral keeps the bytes behind the NUL; a QByteArray made from a plain
        // char pointer would end there and the row would test nothing.
        QTest::newRow("NUL byte") << QByteArrayLiteral("#T\r\na b\r\n#U\0\r\n#W\r\nc\r\n")
                                  << QStringList{"T", "U"} << 0 << "a b";
        // An example without lines empties the Input pane, and the run that follows still has to
        // write its "Grounded extension" heading.
        QTest::newRow("title without lines")
            << QByteArray("#T\r\n#U\r\na\r\n") << QStringList{"T", "U"} << 0 << "";
        // The lone byte E9 is not valid UTF-8, so the line is taken as Latin-1, where E9 is é. The
        // next row reaches the same text from the UTF-8 pair C3 A9.
        QTest::newRow("Latin-1") << QByteArray("#Caf\xE9\r\na\xE9 b\r\n") << QStringList{"Café"}
                                 << 0 << "aé b";
        QTest::newRow("UTF-8") << QByteArray("#Caf\xC3\xA9\r\na\xC3\xA9 b\r\n")
                               << QStringList{"Café"} << 0 << "aé b";
        // Each line is decoded on its own: one that is not UTF-8 leaves the
        // others as they are.
        QTest::newRow("UTF-8 and Latin-1 lines")
            << QByteArray("#Caf\xC3\xA9\r\n\xFF b\r\n") << QStringList{"Café"} << 0 << "ÿ b";
        // In a button's text a single '&' marks the next character as its Alt key, so the entry
        // holds "&&" in order to display one ampersand.
        QTest::newRow("ampersand")
            << QByteArray("#A & B\r\na\r\n") << QStringList{"A && B"} << 0 << "a";
    }

    void exampleFile() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, entries);
        QFETCH(int, pick);
        QFETCH(QString, input);
        WriteExamples(bytes);
        auto form = Open();
        QCOMPARE(EntryTexts(*form), entries);
        QCOMPARE(Selected(*form), -1);
        // A file that is already there is read and left byte for byte as it is, even when it is
        // empty; start-up writes the built-in examples only where none exists.
        QCOMPARE(ReadExamples(), bytes);
        if (pick < 0)
            return;
        ClickEntry(*form, pick);
        QCOMPARE(Selected(*form), pick);
        QCOMPARE(form->Memo1->toPlainText(), input);
        QVERIFY(form->Memo5->toPlainText().startsWith("Grounded extension\n"));
        QCOMPARE(form->focusWidget(), EntriesOf(*form)[pick]); // where it was clicked
    }

    // A folder takes the name, so the examples can be neither read nor written. The window has to
    // open all the same, with an empty list and a message that gives the full path and the
    // system's reason, and the folder must stay.
    void folderNamedExamplesTxt() {
        QVERIFY(QDir().mkdir(QStringLiteral("examples.txt")));
        // Set before Open(), because the dialog watch fires every 50 milliseconds while events are
        // handled and would close the message and record it as unexpected. The flag is cleared
        // again after the box is closed, so that the watch covers the rest of the test.
        Support.ExpectDialog = true;
        auto form = Open();
        QMessageBox* box = nullptr;
        // The search is repeated on each try, since the message may appear some time after the
        // window is active. The null test comes first and protects the call to isVisible().
        QTRY_VERIFY((box = form->findChild<QMessageBox*>()) != nullptr && box->isVisible());
        const QString path = QDir::current().absoluteFilePath(QStringLiteral("examples.txt"));
        QVERIFY2(box->text().contains('"' + path + '"'), qPrintable(box->text()));
        QVERIFY2(box->text().contains("Is a directory"), qPrintable(box->text()));
        box->close();
        Support.ExpectDialog = false;

        QVERIFY(EntriesOf(*form).isEmpty());
        QVERIFY(QFileInfo(QStringLiteral("examples.txt")).isDir());
        QCOMPARE(form->Edit1->text(), QStringLiteral("100"));
        QCOMPARE(PaneLines(form->Memo1), QStringList({"a b c", "b d e z", "c f g h i"}));
        // Down and Up find no entry; the button still runs.
        Press(*form, Qt::Key_Down);
        // With no entries Down has nowhere to go and starts no run, so the Extensions pane is as
        // empty as it was at start-up.
        QCOMPARE(form->Memo5->toPlainText(), QString());
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QVERIFY(form->Memo5->toPlainText().startsWith("Grounded extension\n"));
    }

    // A symbolic link named examples.txt that leads nowhere stays; the list
    // is the built-in one, and a message says why.
    void linkThatLeadsNowhereIsLeftAlone() {
        // The link is created with a relative target in a folder that does not exist, so it is
        // present as an entry but cannot be opened. This differs from the folder case above: the
        // built-in list is shown instead of an empty one.
        QVERIFY(
            QFile::link(QStringLiteral("elsewhere/examples.txt"), QStringLiteral("examples.txt")));
        Support.ExpectDialog = true;
        auto form = Open();
        QMessageBox* box = nullptr;
        // The box is looked up by its object name, which tells this note from the window's other
        // messages, such as "ExampleLimit".
        QTRY_VERIFY((box = form->findChild<QMessageBox*>("ExampleNote")) != nullptr &&
                    box->isVisible());
        const QString path = QDir::current().absoluteFilePath(QStringLiteral("examples.txt"));
        QVERIFY2(box->text().startsWith('"' + path + "\" is left as it is"),
                 qPrintable(box->text()));
        QVERIFY2(box->text().contains("\"elsewhere/examples.txt\""), qPrintable(box->text()));
        QVERIFY2(box->text().contains("built-in examples"), qPrintable(box->text()));
        box->close();
        Support.ExpectDialog = false;

        const QFileInfo link(QStringLiteral("examples.txt"));
        QVERIFY(link.isSymLink());
        // Qt reports a link's target as an absolute path even where the link stores a relative
        // one, so the expected path is made absolute as well.
        QCOMPARE(link.symLinkTarget(), QDir::current().absoluteFilePath("elsewhere/examples.txt"));
        // QDir::System is needed for a link without a target to be listed at all. A list with just
        // this name shows that start-up neither followed the link to create "elsewhere" nor wrote
        // another file next to it.
        QCOMPARE(QDir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
                 QStringList({"examples.txt"}));
        QCOMPARE(EntriesOf(*form).size(), 35);
        ClickEntry(*form, 1);
        QCOMPARE(form->Memo1->toPlainText(), QStringLiteral("a b, b c"));
    }

    void tooManyExamplesAreCutWithAMessage() {
        {
            QFile file(QStringLiteral("examples.txt"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            QByteArray text;
            // The loop includes its bound and so writes kMaxExampleEntries + 1 examples, one more
            // than the list takes. They are named from t0, which makes "t" followed by
            // kMaxExampleEntries - 1 the last one kept. The surrounding block closes the file
            // before the window reads it.
            for (std::size_t i = 0; i <= velmora::kMaxExampleEntries; ++i)
                text += "#t" + QByteArray::number(qulonglong(i)) + "\r\na b\r\n";
            file.write(text);
        }
        Support.ExpectDialog = true;
        auto form = Open();
        QMessageBox* box = nullptr;
        QTRY_VERIFY((box = form->findChild<QMessageBox*>("ExampleLimit")) != nullptr &&
                    box->isVisible());
        // The message gives the number of examples found in the file, not the number kept.
        QVERIFY2(box->text().contains(QString::number(velmora::kMaxExampleEntries + 1)),
                 qPrintable(box->text()));
        box->close();
        Support.ExpectDialog = false;
        auto entries = EntriesOf(*form);
        QCOMPARE(entries.size(), int(velmora::kMaxExampleEntries));
        QCOMPARE(entries.last()->text(), "t" + QString::number(velmora::kMaxExampleEntries - 1));
        ClickEntry(*form, int(velmora::kMaxExampleEntries) - 1);
        QCOMPARE(PaneLines(form->Memo1), QStringList({"a b"}));
    }

    // Entries never overlap and never get shorter than a readable row; when
    // they would, the list scrolls, and Down and Up keep the selected entry
    // in view.
    void exampleListScrollsWhenLong_data() {
        // 35 examples fit in the group at 1024 x 768. With 60, rows that shared its height evenly
        // would be too low to read, so the scroll bar has to appear.
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("35") << 35 << false;
        QTest::newRow("60") << 60 << true;
        QTest::newRow("200") << 200 << true;
    }

    void exampleListScrollsWhenLong() {
        QFETCH(int, count);
        QFETCH(bool, scrolls);
        // The theories are numbered like the titles, "a b0", "a b1" and so on, so the text in the
        // Input pane tells which example was copied last.
        QByteArray text;
        for (int i = 0; i < count; ++i)
            text +=
                "#Example " + QByteArray::number(i) + "\r\na b" + QByteArray::number(i) + "\r\n";
        WriteExamples(text);
        auto form = Open();
        form->resize(1024, 768);
        QTRY_COMPARE(form->size(), QSize(1024, 768));
        const QList<QRadioButton*> entries = EntriesOf(*form);
        QCOMPARE(entries.size(), count);
        QCOMPARE(form->EntryScroller->verticalScrollBar()->isVisible(), scrolls);
        // The least height of a row is one line of the entry's own font, so the check follows the
        // font and needs no fixed number of pixels.
        const int readable = entries[0]->fontMetrics().height();
        for (int i = 0; i < count; ++i) {
            QVERIFY(entries[i]->height() >= readable);
            if (i > 0)
                QVERIFY(entries[i]->geometry().top() > entries[i - 1]->geometry().bottom());
        }
        const QWidget* view = form->EntryScroller->viewport();
        // Maps the entry to the visible part of the list and asks for the whole rectangle, so a
        // row that is cut at the upper or lower edge counts as out of view.
        auto inView = [&](int index) {
            const QRect at(entries[index]->mapTo(view, QPoint(0, 0)), entries[index]->size());
            return view->rect().contains(at);
        };
        ClickEntry(*form, 0);
        for (int i = 1; i < count; ++i) {
            Press(*form, Qt::Key_Down);
            QCOMPARE(Selected(*form), i);
            QVERIFY2(inView(i), qPrintable(QString::number(i)));
        }
        QCOMPARE(form->Memo1->toPlainText(), "a b" + QString::number(count - 1));
        // Goes back up in strides of seven and checks the view after each stride. With 35 entries
        // the stops are 33, 26, 19, 12 and 5. The bound on the inner loop ends it even if Up were
        // to move nothing; the selection would then stay where it was and the test still finish.
        for (int i = count - 2; i >= 0; i -= 7) {
            for (int step = 0; step < 7 && Selected(*form) > i; ++step)
                Press(*form, Qt::Key_Up);
            QVERIFY2(inView(Selected(*form)), qPrintable(QString::number(Selected(*form))));
        }
    }

    // Ctrl+Enter and F5 run from every control; in the Input pane
    // Ctrl+Enter adds no line.
    void runKeysWorkFromEveryControl_data() {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        // The modifiers travel as int because the table's column is an int; the test turns them
        // back into Qt's flags. Keypad Enter has a key code and a modifier of its own, hence its
        // separate row.
        const int ctrl = int(Qt::ControlModifier);
        QTest::newRow("Ctrl+Enter in the Input pane") << "Memo1" << int(Qt::Key_Return) << ctrl;
        QTest::newRow("Ctrl+keypad Enter in the Input pane")
            << "Memo1" << int(Qt::Key_Enter) << (ctrl | int(Qt::KeypadModifier));
        QTest::newRow("F5 in the Input pane") << "Memo1" << int(Qt::Key_F5) << 0;
        QTest::newRow("F5 in the Options pane") << "Memo4" << int(Qt::Key_F5) << 0;
        QTest::newRow("Ctrl+Enter in the depth field") << "Edit1" << int(Qt::Key_Return) << ctrl;
        QTest::newRow("F5 on the trace switch") << "CheckBox1" << int(Qt::Key_F5) << 0;
        QTest::newRow("Ctrl+Enter on the button") << "Button1" << int(Qt::Key_Return) << ctrl;
        QTest::newRow("F5 on an example entry") << "Entry3" << int(Qt::Key_F5) << 0;
        QTest::newRow("Ctrl+Enter on an example entry") << "Entry3" << int(Qt::Key_Return) << ctrl;
        QTest::newRow("F5 in the Extensions pane") << "Memo5" << int(Qt::Key_F5) << 0;
    }

    void runKeysWorkFromEveryControl() {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        auto form = Open();
        // The theory differs from the one at start-up, so the expected result "a c (b)" can come
        // only from a run that read this text: a attacks b and b attacks c, which leaves a and c
        // accepted and b out.
        form->Memo1->setPlainText("a b, b c");
        form->Memo1->moveCursor(QTextCursor::End);
        form->findChild<QWidget*>(focus)->setFocus();
        MarkPanes(*form);
        // The key goes through the window to the focused control, as in real use. Sent straight to
        // a control, it would not show whether the window catches it ahead of the control's own
        // handling, such as the new line in the Input pane.
        Press(*form, key, Qt::KeyboardModifiers(modifiers));
        QVERIFY(form->Memo5->toPlainText().startsWith("Grounded extension\n  a c (b)"));
        QCOMPARE(form->Memo1->toPlainText(), QStringLiteral("a b, b c"));
        // The run leaves the focus where the key was pressed.
        QCOMPARE(form->focusWidget(), form->findChild<QWidget*>(focus));
    }

    // A pane that Down or Up has taken the focus from draws no caret.
    void noCaretStaysInAPaneThatLostTheFocus() {
        auto form = Open();
        // An example is selected first so that Down really steps on and runs, which is the path
        // that takes the focus out of the pane.
        ClickEntry(*form, 1);
        form->Memo4->setPlainText("a");
        QTest::mouseClick(form->Memo4->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(60, 8));
        QCOMPARE(form->focusWidget(), form->Memo4);
        form->Memo4->moveCursor(QTextCursor::End);
        Press(*form, Qt::Key_Down);
        QCOMPARE(form->focusWidget(), form->Button1);
        // Gives the repaint that follows the loss of focus time to happen before the pane is
        // pictured.
        QTest::qWait(50);
        // The caret's column, just past the text, is all background.
        const QRect caret = form->Memo4->cursorRect().adjusted(-1, 0, 1, 0);
        const QImage image = form->Memo4->viewport()->grab().toImage();
        // The background is sampled from the same picture, 20 pixels right of the caret's column,
        // so no colour is fixed here. The column itself was widened by a pixel on both sides to
        // catch a caret drawn slightly off.
        const QColor base = image.pixelColor(caret.right() + 20, caret.center().y());
        for (int x = caret.left(); x <= caret.right(); ++x)
            for (int y = caret.top(); y <= caret.bottom(); ++y)
                QVERIFY2(image.pixelColor(x, y) == base,
                         qPrintable(QStringLiteral("a caret at %1, %2").arg(x).arg(y)));
    }

    void arrowsWithoutSelection_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("focus");
        QTest::newRow("Down on the button") << int(Qt::Key_Down) << "Button1";
        QTest::newRow("Up on the button") << int(Qt::Key_Up) << "Button1";
        QTest::newRow("Down in the depth field") << int(Qt::Key_Down) << "Edit1";
        QTest::newRow("Up in the Options pane") << int(Qt::Key_Up) << "Memo4";
        QTest::newRow("Down on the trace switch") << int(Qt::Key_Down) << "CheckBox1";
    }

    // With no example selected an arrow key just moves the focus to the button. It must not select
    // the first entry, copy a theory or start a run.
    void arrowsWithoutSelection() {
        QFETCH(int, key);
        QFETCH(QString, focus);
        auto form = Open();
        form->findChild<QWidget*>(focus)->setFocus();
        const QString input = form->Memo1->toPlainText();
        MarkPanes(*form);
        Press(*form, key);
        QCOMPARE(Selected(*form), -1);
        QCOMPARE(form->Memo1->toPlainText(), input);
        QVERIFY(PanesUntouched(*form));
        QCOMPARE(form->focusWidget(), form->Button1);
    }

    // Columns start and selected are the entry before and after the key. The last two rows are the
    // ends of the 35 entries: the selection stays at 34 or 0 and does not wrap round.
    void arrowsStepThroughTheExamples_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("selected");
        QTest::newRow("Down in the Options pane") << 1 << int(Qt::Key_Down) << "Memo4" << 2;
        QTest::newRow("Down in the depth field") << 1 << int(Qt::Key_Down) << "Edit1" << 2;
        QTest::newRow("Up in the Rephrased pane") << 1 << int(Qt::Key_Up) << "Memo2" << 0;
        QTest::newRow("Down on the button") << 0 << int(Qt::Key_Down) << "Button1" << 1;
        QTest::newRow("Up on the selected entry") << 5 << int(Qt::Key_Up) << "Entry5" << 4;
        QTest::newRow("Down on the selected entry") << 5 << int(Qt::Key_Down) << "Entry5" << 6;
        QTest::newRow("Down at the last entry") << 34 << int(Qt::Key_Down) << "Memo3" << 34;
        QTest::newRow("Up at the first entry") << 0 << int(Qt::Key_Up) << "Edit1" << 0;
    }

    void arrowsStepThroughTheExamples() {
        QFETCH(int, start);
        QFETCH(int, key);
        QFETCH(QString, focus);
        QFETCH(int, selected);
        auto form = Open();
        ClickEntry(*form, start);
        QCOMPARE(Selected(*form), start);
        // The focus is set after the click, which itself moves it to the entry, and the panes are
        // marked last so that the run started by the click is not taken for one started by the
        // key.
        form->findChild<QWidget*>(focus)->setFocus();
        const QString input = form->Memo1->toPlainText();
        MarkPanes(*form);
        Press(*form, key);
        QCOMPARE(Selected(*form), selected);
        QCOMPARE(form->focusWidget(), form->Button1);
        // At either end of the list the key still moves the focus to the button but copies nothing
        // and runs nothing.
        if (selected == start) {
            QCOMPARE(form->Memo1->toPlainText(), input);
            QVERIFY(PanesUntouched(*form));
            return;
        }
        const QStringList lines =
            QString::fromLatin1(ReadExamples()).split(QStringLiteral("\r\n")).mid(2 * selected, 2);
        QCOMPARE(EntriesOf(*form)[selected]->text(), lines[0].mid(1));
        QCOMPARE(form->Memo1->toPlainText(), lines[1]);
        QVERIFY(form->Memo5->toPlainText().startsWith("Grounded extension\n"));
    }

    // The Input pane is the exception to the arrow keys' stepping, because the user needs them to
    // edit. setPlainText() puts the caret in block 0, so two Downs reach block 2 and one Up
    // returns to 1, while example 3 stays selected and no run starts.
    void arrowsInTheInputPaneMoveItsCaret() {
        auto form = Open();
        ClickEntry(*form, 3);
        form->Memo1->setPlainText("a b\nc d\ne f");
        form->Memo1->setFocus();
        MarkPanes(*form);
        Press(*form, Qt::Key_Down);
        Press(*form, Qt::Key_Down);
        QCOMPARE(form->Memo1->textCursor().blockNumber(), 2);
        Press(*form, Qt::Key_Up);
        QCOMPARE(form->Memo1->textCursor().blockNumber(), 1);
        QCOMPARE(Selected(*form), 3);
        QCOMPARE(form->focusWidget(), form->Memo1);
        QCOMPARE(form->Memo1->toPlainText(), QStringLiteral("a b\nc d\ne f"));
        QVERIFY(PanesUntouched(*form));
    }

    // Enter in the depth field accepts the number and hands the focus to the button without a run.
    // Text that is not a depth is replaced by the last accepted one, here the 250 from the first
    // half and not the 100 of start-up, and the focus stays in the field for another try.
    void enterInTheDepthField() {
        auto form = Open();
        MarkPanes(*form);
        form->Edit1->setFocus();
        form->Edit1->setText("250");
        Press(*form, Qt::Key_Return);
        QCOMPARE(form->focusWidget(), form->Button1);
        QCOMPARE(form->Edit1->text(), QStringLiteral("250"));
        QVERIFY(PanesUntouched(*form));

        form->Edit1->setFocus();
        form->Edit1->setText("abc");
        Press(*form, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(form->Edit1->text(), QStringLiteral("250")); // the depth now in force
        QCOMPARE(form->focusWidget(), form->Edit1);
        QVERIFY(PanesUntouched(*form));
    }

    // The button works even with unusable text in the depth field: the field returns to 100, the
    // depth in force since start-up, and the run goes ahead instead of stopping at the entry.
    void refusedDepthIsPutBackByARun() {
        auto form = Open();
        form->Edit1->setText("1e2");
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QCOMPARE(form->Edit1->text(), QStringLiteral("100"));
        QCOMPARE(form->focusWidget(), form->Button1);
        QVERIFY(form->Memo5->toPlainText().startsWith("Grounded extension\n"));
    }

    // Plain Enter keeps its editing meaning in the Input pane and starts no run; with Ctrl it is
    // the other way round, as runKeysWorkFromEveryControl checks.
    void enterInTheInputPaneStartsALine() {
        auto form = Open();
        form->Memo1->setFocus();
        form->Memo1->moveCursor(QTextCursor::End);
        MarkPanes(*form);
        Press(*form, Qt::Key_Return);
        QCOMPARE(form->Memo1->toPlainText(), QStringLiteral("a b c\nb d e z\nc f g h i\n"));
        QCOMPARE(form->focusWidget(), form->Memo1);
        QVERIFY(PanesUntouched(*form));
    }

    void enterAndSpaceOnTheButtonRun_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }

    // The focus is set explicitly so that the key reaches the button itself. It must still be
    // there after the run, so that the key can be pressed again.
    void enterAndSpaceOnTheButtonRun() {
        QFETCH(int, key);
        auto form = Open();
        form->Button1->setFocus();
        MarkPanes(*form);
        Press(*form, key);
        QVERIFY(form->Memo5->toPlainText().startsWith("Grounded extension\n"));
        QCOMPARE(form->focusWidget(), form->Button1);
    }

    void choosingTheSelectedExampleAgainDoesNothing() {
        auto form = Open();
        QRadioButton* entry = EntriesOf(*form)[1];
        ClickEntry(*form, 1);
        QCOMPARE(form->Memo1->toPlainText(), QStringLiteral("a b, b c"));
        // Changes the pane behind the selected example, so that a second copy of "a b, b c" would
        // show. Both ways to choose the entry again, a click and Space, must leave this text and
        // the marked panes alone.
        form->Memo1->setPlainText("x y");
        MarkPanes(*form);
        ClickEntry(*form, 1);
        entry->setFocus();
        Press(*form, Qt::Key_Space);
        QCOMPARE(Selected(*form), 1);
        QCOMPARE(form->Memo1->toPlainText(), QStringLiteral("x y"));
        QVERIFY(PanesUntouched(*form));
    }

    // The example list marks the example that the Input pane holds: none
    // once a file has replaced it, so that picking it again copies it again,
    // and the example once more when undo brings it back.
    void theExampleListFollowsTheInputPane() {
        QFile file("theory.txt");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("x y\n");
        file.close();
        auto form = Open();
        ClickEntry(*form, 3);
        QVERIFY(form->Files().OpenFile("theory.txt"));
        QCOMPARE(Selected(*form), -1);
        MarkPanes(*form);
        // The same entry as before: since opening the file cleared the selection, this click
        // counts as a new choice and copies and runs the example. Had entry 3 stayed selected, the
        // click would do nothing, as choosingTheSelectedExampleAgainDoesNothing shows.
        ClickEntry(*form, 3);
        QCOMPARE(form->Memo1->toPlainText(), QStringLiteral("a b, b a"));
        QVERIFY(!PanesUntouched(*form));
        QCOMPARE(Selected(*form), 3);

        form->Memo1->setFocus();
        // The Input pane went from the start-up text to the example, the file and the example
        // again. Each replacement is one undo step, so three undos go back through "x y", "a b, b
        // a" and the start-up text, and entry 3 is marked just for the middle one.
        const struct {
            const char* Text;
            int Selected;
        } back[] = {{"x y", -1}, {"a b, b a", 3}, {"a b c\nb d e z\nc f g h i", -1}};
        MarkPanes(*form);
        for (const auto& step : back) {
            Press(*form, Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(form->Memo1->toPlainText(), QString::fromUtf8(step.Text));
            QCOMPARE(Selected(*form), step.Selected);
        }
        QVERIFY(PanesUntouched(*form)); // undo starts no run
    }

    void buttonRunFillsThePanes() {
        auto form = Open();
        form->Memo1->setPlainText("a b, b c");
        QTest::mouseClick(form->Button1, Qt::LeftButton);

        // Only the first lines are compared here, as the pane goes on with further output; the
        // comparison with a direct run below covers the rest.
        QStringList options = PaneLines(form->Memo4);
        QCOMPARE(options.mid(0, 6),
                 QStringList({"a :", "  a c (b)", "b :", "  c (b)", "c :", "  c"}));
        QStringList extensions = PaneLines(form->Memo5);
        QCOMPARE(extensions.mid(0, 2), QStringList({"Grounded extension", "  a c (b)"}));
        QVERIFY(PaneLines(form->Memo2).contains("b c"));
        QVERIFY(PaneLines(form->Memo3).contains("Partial proof options of a "));

        // Line for line what the run wrote.
        velmora::TTheory theory;
        // The same theory is run once more without a window, into panes held in memory, and serves
        // as the expected text. Only Lines is set, so the comparison needs TRunInput's defaults to
        // agree with the window's start-up state, depth 100 and trace on.
        velmora::MemoryPane rephrased, trace, optionsPane, extensionsPane;
        velmora::TRunPanes panes{rephrased, trace, optionsPane, extensionsPane};
        velmora::TRunInput input;
        input.Lines = {"a b, b c"};
        velmora::RunAnalysis(theory, input, panes);
        QCOMPARE(form->Memo2->toPlainText(), QString::fromStdString(rephrased.Text()));
        QCOMPARE(form->Memo3->toPlainText(), QString::fromStdString(trace.Text()));
        // Two runs take different times, so lines such as "12 ms elapsed" are made alike in the
        // two panes that contain them. The other two panes are compared as they are.
        QCOMPARE(Untimed(form->Memo4->toPlainText()),
                 Untimed(QString::fromStdString(optionsPane.Text())));
        QCOMPARE(Untimed(form->Memo5->toPlainText()),
                 Untimed(QString::fromStdString(extensionsPane.Text())));
        // After a run the caret is at the start and nothing is selected, so the pane shows the
        // beginning of a long result and not its end.
        QCOMPARE(form->Memo2->textCursor().position(), 0);
        QVERIFY(!form->Memo2->textCursor().hasSelection());
        QCOMPARE(form->focusWidget(), form->Button1);
    }

    // After every run the bottom strip sums it up: the counts and the time,
    // and in the warning colour every limit that cut the results.
    void summaryLineAfterEveryRun_data() {
        // Columns counts and warning hold the beginnings of the expected texts; an empty warning
        // means that none may appear. In the even cycle a and b attack each other, so either can
        // be accepted alone, which gives two extensions of each kind.
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("depth");
        QTest::addColumn<QString>("counts");
        QTest::addColumn<QString>("warning");
        QTest::newRow("complete") << "a b, b c"
                                  << "100"
                                  << "Extensions: 1 preferred, 1 semi-stable, 1 stable; "
                                  << "";
        QTest::newRow("even cycle") << "a b, b a"
                                    << "100"
                                    << "Extensions: 2 preferred, 2 semi-stable, 2 stable; "
                                    << "";
        QTest::newRow("depth cut") << "x y, y z, w x, q"
                                   << "1"
                                   << "Extensions: "
                                   << "Depth 1 was not sufficient for ";
    }

    void summaryLineAfterEveryRun() {
        QFETCH(QString, input);
        QFETCH(QString, depth);
        QFETCH(QString, counts);
        QFETCH(QString, warning);
        auto form = Open();
        QVERIFY(form->Summary->Text().isEmpty());
        form->Memo1->setPlainText(input);
        form->Edit1->setText(depth);
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QVERIFY(form->Summary->isVisible());
        const QString text = form->Summary->Text();
        QVERIFY2(text.startsWith(counts), qPrintable(text));
        // The time is followed by the end of the line or, after another semicolon, by the warning,
        // so "; 12 ms" and "; 12 ms; Depth 1 ..." both match.
        static const QRegularExpression time(QStringLiteral("; \\d+ ms(; |$)"));
        QVERIFY2(time.match(text).hasMatch(), qPrintable(text));
        QVERIFY2(form->Summary->Warning().startsWith(warning), qPrintable(text));
        // Needed beside the line above, because every string starts with the empty one: a warning
        // that should not be there would otherwise go unnoticed.
        QCOMPARE(form->Summary->Warning().isEmpty(), warning.isEmpty());
        QVERIFY(text.endsWith(form->Summary->Warning()));
        QCOMPARE(form->Summary->toolTip(), text);
        // The warning shows in its colour, and only then.
        const QImage image = form->Summary->grab().toImage();
        int tinted = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                // Counts the pixels whose red exceeds both green and blue by more than 60. A pixel
                // of 180, 60, 40 counts; grey text, with its three parts equal, does not. The
                // comparison adds 1 or 0 to the sum.
                tinted += pixel.red() > pixel.green() + 60 && pixel.red() > pixel.blue() + 60;
            }
        QCOMPARE(tinted > 0, !warning.isEmpty());
    }

    // A run that the user stops says so in the summary line.
    void summaryLineOfAStoppedRun() {
        auto form = Open();
        QStringList chain; // searched to a great depth: seconds of options
        // Makes 2000 attacks in a row, a0 on a1 up to a1999 on a2000, enough work for the run to
        // outlast the quiet time. Otherwise the Stop button would not appear and there would be
        // nothing to stop.
        for (int i = 0; i < 2000; ++i)
            chain << QStringLiteral("a%1 a%2").arg(i).arg(i + 1);
        form->Memo1->setPlainText(chain.join(QLatin1Char('\n')));
        form->Edit1->setText("100000");
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QTRY_VERIFY(form->StopButton->isVisible());
        QVERIFY(!form->Summary->isVisible()); // the progress line has its place
        QTest::mouseClick(form->StopButton, Qt::LeftButton);
        // The run button is enabled again once the stopped run has ended, so the summary is read
        // after this point. A run may need a while to notice the stop, hence the longer limit of
        // 10 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(form->Button1->isEnabled(), 10000);
        QVERIFY(form->Summary->isVisible());
        QVERIFY2(form->Summary->Warning().endsWith("stopped"), qPrintable(form->Summary->Text()));
    }

    void traceSwitchTakesEffectAtTheNextRun() {
        auto form = Open();
        form->Memo1->setPlainText("a b, b c");
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        const QString full = form->Memo3->toPlainText();
        QTest::mouseClick(form->CheckBox1, Qt::LeftButton);
        QVERIFY(!form->CheckBox1->isChecked());
        // Switching the trace off changes nothing by itself: the pane keeps the last run's trace
        // until the next run replaces it.
        QCOMPARE(form->Memo3->toPlainText(), full);
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        // Without the trace the pane is not empty but keeps a short entry for each level, counted
        // down from 3 to 1. The full list is compared, so a stray trace line would fail here.
        QCOMPARE(PaneLines(form->Memo3),
                 QStringList({"3:", "  <as previous level>", "3:", "  <none>", "2:", "  <none>",
                              "2:", "  <as previous level>", "1:", "  <as previous level>",
                              "1:", "  <none>"}));
        QTest::mouseClick(form->CheckBox1, Qt::LeftButton);
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        // The third run has to repeat the first one's trace exactly. That shows the switch is back
        // in effect and that the runs in between left nothing behind in the trace.
        QCOMPARE(form->Memo3->toPlainText(), full);
    }

    // Desktops differ in their redo key; the Input pane takes both.
    void bothRedoKeysRedo_data() {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("key");
        QTest::newRow("Ctrl+Y") << int(Qt::ControlModifier) << int(Qt::Key_Y);
        QTest::newRow("Ctrl+Shift+Z")
            << int(Qt::ControlModifier | Qt::ShiftModifier) << int(Qt::Key_Z);
    }

    void bothRedoKeysRedo() {
        QFETCH(int, modifiers);
        QFETCH(int, key);
        auto form = Open();
        const QString before = form->Memo1->toPlainText();
        QTest::mouseClick(form->Memo1, Qt::LeftButton);
        form->Memo1->moveCursor(QTextCursor::End);
        // Two keys are typed but a single undo follows: typing without a break is one undo step,
        // so Ctrl+Z takes back the space and the letter together, and the redo key must bring both
        // back.
        QTest::keyClicks(form->Memo1, " j");
        Press(*form, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(form->Memo1->toPlainText(), before);
        Press(*form, key, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(form->Memo1->toPlainText(), before + " j");
    }

    void undoAfterAnExampleRestoresTheTypedText() {
        auto form = Open();
        QTest::mouseClick(form->Memo1, Qt::LeftButton);
        // With the whole text selected, the first typed character replaces the start-up theory,
        // leaving "p q" as text that exists nowhere but in the pane and its undo history.
        form->Memo1->selectAll();
        QTest::keyClicks(form->Memo1, "p q");
        QCOMPARE(form->Memo1->toPlainText(), QStringLiteral("p q"));
        ClickEntry(*form, 1);
        QCOMPARE(form->Memo1->toPlainText(), QStringLiteral("a b, b c"));
        form->Memo1->setFocus();
        // Choosing an example must not cost the user what was typed.
        // QPlainTextEdit::setPlainText() clears the undo history, so the window has to put an
        // example in as an ordinary edit for this undo, and the redo after it, to work.
        Press(*form, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(form->Memo1->toPlainText(), QStringLiteral("p q"));
        Press(*form, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(form->Memo1->toPlainText(), QStringLiteral("a b, b c"));
    }
};

// The screen has to be chosen before QApplication is constructed, since its constructor reads
// QT_QPA_PLATFORM and loads the platform. The test object comes after the application, so it and
// its dialog timer are destroyed first. The exit code is nonzero when a test fails.
int main(int argc, char** argv) {
    velmora::windowtest::UseTestScreen();
    QApplication app(argc, argv);
    WindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "WindowTest.moc"
