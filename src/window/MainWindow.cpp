#include "window/MainWindow.h"

#include <algorithm>
#include <chrono>
#include <exception>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStringDecoder>
#include <QTextCursor>
#include <QTimer>
#include <QVBoxLayout>

#include "examples/ExampleLibrary.h"
#include "model/Pane.h"
#include "model/Theory.h"
#include "run/AnalysisRun.h"
#include "run/BackgroundRun.h"
#include "run/DepthText.h"
#include "window/FileCommands.h"
#include "window/PaneText.h"

namespace velmora {

namespace {

const QSize kFrameSize(1024, 768);

// A run that ends within this time is shown as if it had run in the window's
// thread; a longer one shows its progress and can be stopped.
constexpr std::chrono::milliseconds kQuietTime(250);

// The window's font: the classic dialog face at 8 points, or the closest
// sans-serif face that the system has.
QFont WindowFont() {
    QFont font;
    font.setFamilies({"MS Sans Serif", "Microsoft Sans Serif", "Tahoma", "Arial", "Liberation Sans",
                      "DejaVu Sans Condensed", "DejaVu Sans"});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8);
    return font;
}

QPlainTextEdit* NewPane(QWidget* parent, const char* name, bool wrap) {
    auto* pane = new QPlainTextEdit(parent);
    pane->setObjectName(name);
    pane->setFocusPolicy(Qt::ClickFocus);
    pane->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    if (wrap) {
        pane->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        pane->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    } else {
        pane->setLineWrapMode(QPlainTextEdit::NoWrap);
        pane->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
    return pane;
}

// A label sizes itself to its text, as the layout's labels do: a one-line
// label grows to its text's width, a wrapping one to the height its lines
// need at its width. A wrapping label whose lines would not fit into `room`
// first grows wider, up to the room's right edge, with the font at hand
// being wider than the one the layout was drawn for.
QLabel* NewLabel(QWidget* parent, const char* name, const QString& text, QRect place, bool wrap,
                 QRect room = {}) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setWordWrap(wrap);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (wrap) {
        int width = place.width();
        while (label->heightForWidth(width) > room.bottom() + 1 - place.top() &&
               place.left() + width <= room.right())
            ++width;
        place.setWidth(width);
        place.setHeight(std::max(place.height(), label->heightForWidth(width)));
    } else {
        place.setSize(place.size().expandedTo(label->sizeHint()));
    }
    label->setGeometry(place);
    return label;
}

// The lines joined by line feeds, decoded from UTF-8 straight into one
// string: a trace can run to millions of lines.
QString JoinedText(const MemoryPane& pane) {
    qsizetype size = 0;
    for (const std::string& line : pane.Lines)
        size += static_cast<qsizetype>(line.size()) + 1;
    QString text(size, Qt::Uninitialized);
    QStringDecoder decoder(QStringDecoder::Utf8);
    QChar* const start = text.data();
    QChar* out = start;
    for (std::size_t i = 0; i < pane.Lines.size(); ++i) {
        if (i > 0)
            *out++ = QLatin1Char('\n');
        out = decoder.appendToBuffer(out, QByteArrayView(pane.Lines[i]));
    }
    text.truncate(out - start);
    return text;
}

// A pane's text; its lines go as soon as the text is made.
QString TakeText(MemoryPane& pane) {
    QString text = JoinedText(pane);
    std::vector<std::string>().swap(pane.Lines);
    return text;
}

} // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
    CreateControls();
    FormCreate();
}

struct TForm1::TWindowRun {
    int Serial = 0;
    // The panes' text, made on the run's thread once the run is done.
    QString Rephrased, Trace, Options, Extensions;
    // Last, so that it stops and is waited for before the texts go.
    std::unique_ptr<TBackgroundRun> Job;
};

TForm1::~TForm1() {
    Run.reset(); // stops a run under way and waits for it
    qApp->removeEventFilter(this);
}

void TForm1::CreateControls() {
    setObjectName("Form1");
    setWindowTitle("Velmora");
    setFont(WindowFont());
    QPalette face = palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    setPalette(face);
    setAutoFillBackground(true);
    // 1024 x 768 with the frame; showEvent takes off the frame once the
    // window manager has drawn one.
    move(7, 8);
    resize(kFrameSize);

    // The labels above the panes have the room up to the panes' top.
    Label5 = NewLabel(this, "Label5", "Grounded, preferred, semistable, stable extensions",
                      {567, 0, 136, 26}, true, {567, 0, 149, 56});

    RadioGroup1 = new QGroupBox(this);
    RadioGroup1->setObjectName("RadioGroup1");
    RadioGroup1->setGeometry(724, 56, 285, 641);
    auto* column = new QVBoxLayout(RadioGroup1);
    column->setContentsMargins(4, 2, 2, 2);
    column->setSpacing(0);
    Entries = new QButtonGroup(RadioGroup1);
    Entries->setExclusive(true);

    Label4 = NewLabel(this, "Label4",
                      "Proof and refutation options: minimal admissible stages for or against "
                      "the arguments in the theory (and a few non-minimal ones)",
                      {376, 0, 173, 52}, true, {376, 0, 175, 56});
    Memo5 = NewPane(this, "Memo5", true);
    Memo5->setGeometry(551, 56, 165, 641);
    Memo4 = NewPane(this, "Memo4", true);
    Memo4->setGeometry(388, 56, 164, 641);
    Memo3 = NewPane(this, "Memo3", true);
    Memo3->setGeometry(224, 56, 165, 641);

    CheckBox1 = new QCheckBox("Show trace", this);
    CheckBox1->setObjectName("CheckBox1");
    CheckBox1->setGeometry(277, 25, 97, 17);
    CheckBox1->setChecked(true);
    CheckBox1->setFocusPolicy(Qt::ClickFocus);

    Label3 = NewLabel(this, "Label3", "Trace", {225, 28, 28, 13}, false);
    Label1 = NewLabel(this, "Label1", "Input", {0, 27, 24, 13}, false);
    Memo1 = NewPane(this, "Memo1", false);
    Memo1->setGeometry(0, 56, 225, 332);
    Memo1->setPlainText("a b c\nb d e z\nc f g h i");
    Label2 = NewLabel(this, "Label2", "Rephrased", {0, 392, 52, 13}, false);
    Memo2 = NewPane(this, "Memo2", true);
    Memo2->setGeometry(0, 408, 225, 289);

    Button1 = new QPushButton("Do your thing", this);
    Button1->setObjectName("Button1");
    Button1->setGeometry(4, 706, 80, 27);
    Button1->setFocusPolicy(Qt::StrongFocus);
    Button1->setAutoDefault(true); // Enter presses it, as Space does

    Label6 = NewLabel(this, "Label6", "Depth:", {111, 713, 32, 13}, false);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Edit1->setGeometry(147, 710, 70, 21);
    Edit1->setFocusPolicy(Qt::ClickFocus);

    Label7 = NewLabel(this, "Label7",
                      "List of examples; adapting the file 'examples.txt' in the startup "
                      "folder will overrule the examples in the code; removing 'examples.txt' "
                      "restores the list of examples",
                      {727, 0, 216, 52}, true, {727, 0, 282, 56});

    FileCommands = new TFileCommands(*this, *Memo1, [this] { RunAnalysis(); });

    StopButton = new QPushButton("Stop", this);
    StopButton->setObjectName("StopButton");
    StopButton->setGeometry(356, 706, 80, 27);
    StopButton->setAutoDefault(true);
    StopButton->hide();
    ProgressLabel = NewLabel(this, "ProgressLabel", QString(), {444, 713, 565, 13}, false);
    ProgressLabel->hide();
    ProgressTimer = new QTimer(this);
    ProgressTimer->setInterval(100);
    connect(ProgressTimer, &QTimer::timeout, this, [this] { ShowProgress(); });
    connect(StopButton, &QPushButton::clicked, this, [this] { StopButtonClick(); });

    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
    connect(Entries, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            RadioGroup1Click();
    });

    Button1->setFocus();
    // Key preview: the window sees every key before the control that has the
    // focus, and lets it go on to that control.
    qApp->installEventFilter(this);
}

void TForm1::FormCreate() {
    Theory = std::make_unique<TTheory>();
    Edit1->setText("100");
    Depth = 100;
    ShowTrace = true;
    Examples.clear();
    LoadExamples();
}

void TForm1::LoadExamples() {
    try {
        LoadLibrary(Examples, "examples.txt");
    } catch (const TExampleFileError& error) {
        ShowStartError(QString::fromStdString(error.what()));
        return;
    }
    AddExampleEntries();
}

void TForm1::AddExampleEntries() {
    Titles = ExampleTitles(Examples);
    if (Titles.size() > kMaxExampleEntries) {
        ShowExampleLimit(Titles.size());
        Titles.resize(kMaxExampleEntries);
    }
    auto* column = static_cast<QVBoxLayout*>(RadioGroup1->layout());
    QWidget* previous = Edit1;
    for (std::size_t i = 0; i < Titles.size(); ++i) {
        QString text = DecodeLine(Titles[i]);
        text.replace(QLatin1Char('&'), QLatin1String("&&")); // no mnemonics
        auto* entry = new QRadioButton(text, RadioGroup1);
        entry->setObjectName(QString("Entry%1").arg(i));
        entry->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
        column->addWidget(entry, 1);
        Entries->addButton(entry, static_cast<int>(i));
        EntryButtons.push_back(entry);
        setTabOrder(previous, entry);
        previous = entry;
    }
    // The rest of the tab order; only the button and the selected entry are
    // tab stops.
    for (QWidget* next : {static_cast<QWidget*>(Memo5), static_cast<QWidget*>(Memo4),
                          static_cast<QWidget*>(Memo3), static_cast<QWidget*>(CheckBox1),
                          static_cast<QWidget*>(Memo1), static_cast<QWidget*>(Memo2)}) {
        setTabOrder(previous, next);
        previous = next;
    }
    UpdateEntryTabStops();
}

void TForm1::ShowExampleLimit(std::size_t count) {
    auto* box =
        new QMessageBox(QMessageBox::Warning, "Velmora",
                        QString("\"examples.txt\" holds %1 examples; the list shows the first %2.")
                            .arg(count)
                            .arg(kMaxExampleEntries),
                        QMessageBox::Ok, this);
    box->setObjectName("ExampleLimit");
    box->setAttribute(Qt::WA_DeleteOnClose);
    QTimer::singleShot(0, box, [box] { box->open(); });
}

void TForm1::ShowStartError(const QString& message) {
    auto* box = new QMessageBox(QMessageBox::Critical, "Velmora", message, QMessageBox::Ok, this);
    box->setObjectName("StartError");
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Shown once the event loop runs, over the window; start-up goes on.
    QTimer::singleShot(0, box, [box] { box->open(); });
}

void TForm1::Button1Click() {
    RunAnalysis();
}

void TForm1::CheckBox1Click() {
    ShowTrace = !ShowTrace;
}

void TForm1::RadioGroup1Click() {
    UpdateEntryTabStops();
    const int selected = SelectedEntry();
    if (selected < 0)
        return;
    const std::vector<std::string> lines =
        ExampleLines(Examples, Titles[static_cast<std::size_t>(selected)]);
    const QString text = LinesText(lines);
    // One edit that the Input pane can undo, so that picking an example
    // never loses what the user had typed.
    const bool hadEdits = FileCommands->HasUnsavedEdits();
    QTextCursor cursor(Memo1->document());
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.insertText(text);
    cursor.endEditBlock();
    FileCommands->ExampleCopied(hadEdits);
    RunAnalysis();
}

void TForm1::FormKeyDown(int key) {
    if (Run) {
        // Nothing may start another run or change this one's input.
        if (key == Qt::Key_Escape)
            StopButtonClick();
        return;
    }
    QWidget* active = focusWidget();
    if (key == Qt::Key_Down && active != Memo1) {
        const int selected = SelectedEntry();
        if (selected >= 0 && selected + 1 < static_cast<int>(EntryButtons.size()))
            SelectEntry(selected + 1);
        Button1->setFocus();
    } else if (key == Qt::Key_Up && active != Memo1) {
        const int selected = SelectedEntry();
        if (selected > 0)
            SelectEntry(selected - 1);
        Button1->setFocus();
    } else if ((key == Qt::Key_Return || key == Qt::Key_Enter) && active == Edit1) {
        ReadDepth();
    }
}

void TForm1::ReadDepth() {
    if (auto depth = velmora::ReadDepth(Edit1->text().toStdString())) {
        Depth = *depth;
        Button1->setFocus();
    } else {
        Edit1->setText(QString::number(Depth));
    }
}

void TForm1::RunAnalysis() {
    if (Run)
        return; // one run at a time
    TRunInput input;
    input.Lines = PaneLines(*Memo1);
    input.DepthText = Edit1->text().toStdString();
    input.Depth = Depth;
    input.ShowTrace = ShowTrace;

    auto run = std::make_unique<TWindowRun>();
    const int serial = run->Serial = ++RunSerial;
    TWindowRun* texts = run.get();
    auto finish = [texts](TRunResult& result) {
        if (result.Error)
            return;
        texts->Rephrased = TakeText(result.Rephrased);
        texts->Trace = TakeText(result.Trace);
        texts->Options = TakeText(result.Options);
        texts->Extensions = TakeText(result.Extensions);
    };
    auto ended = [this, serial] {
        QMetaObject::invokeMethod(
            this, [this, serial] { FinishRun(serial); }, Qt::QueuedConnection);
    };
    run->Job = std::make_unique<TBackgroundRun>(std::move(Theory), std::move(input), finish, ended);
    Run = std::move(run);
    if (Run->Job->WaitFor(kQuietTime))
        FinishRun(serial);
    else
        EnterLongRun();
}

void TForm1::FinishRun(int serial) {
    if (!Run || Run->Serial != serial)
        return; // already shown
    Run->Job->Wait();
    std::unique_ptr<TWindowRun> run = std::move(Run);
    TRunResult& result = run->Job->Result();
    Theory = std::move(result.Theory);
    LeaveLongRun();
    if (result.Error) {
        QString reason = QStringLiteral("unknown error");
        try {
            std::rethrow_exception(result.Error);
        } catch (const std::exception& error) {
            reason = QString::fromUtf8(error.what());
        } catch (...) {
        }
        auto* box = new QMessageBox(QMessageBox::Warning, "Velmora", "The run failed: " + reason,
                                    QMessageBox::Ok, this);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
        Button1->setFocus();
        return;
    }
    const TRunOutcome& outcome = result.Outcome;
    Depth = outcome.Depth;
    if (outcome.DepthRefused)
        Edit1->setText(QString::number(Depth));
    Memo2->setPlainText(run->Rephrased);
    Memo3->setPlainText(run->Trace);
    Memo4->setPlainText(run->Options);
    Memo5->setPlainText(run->Extensions);
    Memo2->moveCursor(QTextCursor::Start);
    Button1->setFocus();
}

// Opening a file replaces the Input pane and starts a run: not while a run
// is under way.
void TForm1::SetOpenEnabled(bool enabled) {
    FileCommands->OpenButton->setEnabled(enabled);
    const QKeySequence open(QKeySequence::Open);
    for (QShortcut* shortcut : findChildren<QShortcut*>())
        if (shortcut->key() == open)
            shortcut->setEnabled(enabled);
}

void TForm1::EnterLongRun() {
    RadioGroup1->setEnabled(false);
    Button1->setEnabled(false);
    SetOpenEnabled(false);
    StopButton->setEnabled(true);
    StopButton->show();
    StopButton->setFocus();
    ShowProgress();
    ProgressLabel->show();
    ProgressTimer->start();
}

void TForm1::LeaveLongRun() {
    ProgressTimer->stop();
    ProgressLabel->hide();
    StopButton->hide();
    Button1->setEnabled(true);
    RadioGroup1->setEnabled(true);
    SetOpenEnabled(true);
}

void TForm1::ShowProgress() {
    if (!Run)
        return;
    const TBackgroundRun& job = *Run->Job;
    const TProgress progress = job.Progress();
    QString text;
    if (job.StopRequested())
        text = QStringLiteral("Stopping...");
    else if (progress.Total == 0)
        text = QStringLiteral("Running...");
    else if (progress.Stage == TStage::Options)
        text =
            QStringLiteral("Options of argument %1 of %2").arg(progress.Step).arg(progress.Total);
    else
        text = QStringLiteral("Preferred extensions: assignment %1 of %2")
                   .arg(progress.Step)
                   .arg(progress.Total);
    ProgressLabel->setText(text);
}

void TForm1::StopButtonClick() {
    if (!Run)
        return;
    Run->Job->RequestStop();
    ShowProgress();
}

int TForm1::SelectedEntry() const {
    return Entries->checkedId();
}

void TForm1::SelectEntry(int index) {
    // Checking the entry runs RadioGroup1Click before this returns.
    EntryButtons[static_cast<std::size_t>(index)]->setChecked(true);
}

void TForm1::UpdateEntryTabStops() {
    for (QRadioButton* entry : EntryButtons)
        entry->setFocusPolicy(entry->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (Shown)
        return;
    Shown = true;
    QTimer::singleShot(0, this, [this] {
        const QSize frame = frameGeometry().size() - size();
        if (frame.width() > 0 || frame.height() > 0)
            resize(kFrameSize - frame);
    });
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (!FileCommands->MayClose()) {
        event->ignore();
        return;
    }
    // The run stops now; the window waits for it when it goes.
    if (Run)
        Run->Job->RequestStop();
    event->accept();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        // A key goes first to the focused control and then up to its parents;
        // the window looks at it once, on its first receiver.
        QWidget* first = focusWidget() != nullptr ? focusWidget() : this;
        if (widget == first && widget->window() == this) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            FormKeyDown(key);
            // The button, the trace switch and the entries take no Down or
            // Up of their own: the toolkit would use them to move the focus
            // on, away from the button where the handler has just put it.
            const bool stepped = key == Qt::Key_Down || key == Qt::Key_Up;
            if (stepped && qobject_cast<QAbstractButton*>(widget) != nullptr)
                return true;
        }
    }
    return false;
}

} // namespace velmora
