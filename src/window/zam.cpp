/*
 * Ties the window's controls to the machine record: signals lead to handlers, which pass the
 * record, and where needed the editor, to the machine and file procedures. Edits of the Qend and
 * Blank fields are copied into the record at once. Handlers that shift or rebuild the tape then
 * call redrawCells, which brings the cells into line with the tape around the head. The
 * constructor builds the controls and menus before it connects anything, and loads the start state
 * last. The rest lets the user drag the frameless window while its menus stay within reach.
 */
#include "window/zam.h"

#include "charset/qt_charset.h"
#include "encoders/binary_encoding.h"
#include "encoders/unary_encoding.h"
#include "files/file_menu.h"
#include "files/loaded_printer.h"
#include "files/print_program.h"
#include "files/program_files.h"
#include "frontend_rules/program_file.h"
#include "machine/editor_access.h"
#include "window/fonts.h"
#include "window/program_editor.h"
#include "window/tape_view.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace zam {

Zam::Zam(QWidget *parent)
    // A tool window has no task-bar entry; the window has no frame of its own.
    : QMainWindow(parent, Qt::Tool | Qt::FramelessWindowHint),
      machine_(std::make_unique<Machine>()), CMDialog1(this), messageBoxes_(this),
      printerFactory_([] { return newPrinterFrom(installedPrintingModule()); }),
      quit_([] { QCoreApplication::exit(0); })
{
    setObjectName(QStringLiteral("Zam"));
    // A tool window does not keep the application alive by itself: without
    // this, closing any other top-level window would end the program.
    setAttribute(Qt::WA_QuitOnClose, true);
    setWindowTitle(toQString(kStartCaption));
    // Comes before buildControls, which creates the design's fonts.
    registerFontSubstitutions();

    // The two build calls fill the pointers that the next three use, so they must stay first.
    // Connecting only afterwards keeps the fields' initial texts from running the change handlers.
    buildControls();
    buildMenus();
    connectHandlers();
    setTabOrderOfControls();
    setAccessibleNames();

    // The client area keeps its size; the window is as large as it and the
    // menu bar, and cannot be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    const QRect design = designClientArea();
    // The design places the client area, but move() places the window, whose menu bar lies above
    // that area. A design top of 100 with a bar 24 high gives 76; a bar taller than the design top
    // gives 0, not a place above the screen's origin.
    move(design.left(), std::max(design.top() - menuBar()->sizeHint().height(), 0));

    Form_Load();
    Text1->setFocus();
}

Zam::~Zam() = default;

void Zam::connectHandlers()
{
    connect(Command1, &QPushButton::clicked, this, &Zam::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Zam::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Zam::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &Zam::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &Zam::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &Zam::Command6_Click);
    connect(Command7, &QPushButton::clicked, this, &Zam::Command7_Click);
    connect(Command8, &QPushButton::clicked, this, &Zam::Command8_Click);

    connect(Text1, &ProgramEditor::changed, this, &Zam::Text1_Change);
    connect(Text1, &ProgramEditor::keyPressed, this, &Zam::Text1_KeyPress);
    // textChanged also fires when the program sets the text, so the default buttons reach the
    // record by this route too. Text2 has no connection: editing Qinit does not update the record
    // here.
    connect(Text3, &QLineEdit::textChanged, this, &Zam::Text3_Change);
    // returnPressed carries no key code, so the lambda supplies the one the handler tests for.
    connect(Text3, &QLineEdit::returnPressed, this, [this] { Text3_KeyPress(kEnterKey); });
    connect(Text4, &QLineEdit::textChanged, this, &Zam::Text4_Change);
    connect(Text4, &QLineEdit::returnPressed, this, [this] { Text4_KeyPress(kEnterKey); });

    connect(Load, &QAction::triggered, this, &Zam::Load_Click);
    connect(Save, &QAction::triggered, this, &Zam::Save_Click);
    connect(PrintP, &QAction::triggered, this, &Zam::PrintP_Click);
    connect(Lento, &QAction::triggered, this, &Zam::Lento_Click);
    connect(Veloce, &QAction::triggered, this, &Zam::Veloce_Click);
    connect(New, &QAction::triggered, this, &Zam::New_Click);
    connect(End, &QAction::triggered, this, &Zam::End_Click);
    connect(convertiP, &QAction::triggered, this, &Zam::convertiP_Click);
    connect(convertib, &QAction::triggered, this, &Zam::convertib_Click);
    connect(Help, &QAction::triggered, this, &Zam::Help_Click);
}

void Zam::Form_Load()
{
    startUp(*machine_);
}

void Zam::Command1_Click()
{
    LEGGIPROG(*machine_);
}

void Zam::Command3_Click()
{
    ROLLASINISTRA(*machine_);
    redrawCells();
}

void Zam::Command5_Click()
{
    // The Blank field is passed before the Qend field, the reverse of their order in the window.
    loadTape(*machine_, toBytes(Text4->text()), toBytes(Text3->text()));
    Command2->setText(QStringLiteral("Start"));
    // Cleared first, so that the cells show the tape just built.
    redrawCells();
}

void Zam::Command6_Click()
{
    ROLLADESTRA(*machine_);
    redrawCells();
}

void Zam::Command7_Click()
{
    // Each field set emits textChanged, and through it Text3_Change and Text4_Change update Qend
    // and Blank in the record.
    setFields(kDefaultT);
}

void Zam::Command8_Click()
{
    setFields(kDefaultU);
}

void Zam::Text1_Change()
{
    refreshLineCache(*machine_, *Text1);
}

void Zam::Text1_KeyPress(int KeyAscii)
{
    captureTapeInput(*machine_, *Text1, KeyAscii);
}

void Zam::Text3_Change()
{
    machine_->Qend = toBytes(Text3->text());
}

void Zam::Text3_KeyPress(int KeyAscii)
{
    // Text3_Change has already copied each edit, so Enter makes a difference only if the record
    // has come to differ from the field since.
    if (KeyAscii == kEnterKey)
        machine_->Qend = toBytes(Text3->text());
}

void Zam::Text4_Change()
{
    machine_->Blank = toBytes(Text4->text());
}

void Zam::Text4_KeyPress(int KeyAscii)
{
    if (KeyAscii == kEnterKey)
        machine_->Blank = toBytes(Text4->text());
}

void Zam::Load_Click()
{
    // FileWindow is a private base, so passing *this as one works only inside the class and its
    // friends.
    zam::loadThroughDialog(*this, CMDialog1);
}

void Zam::Save_Click()
{
    zam::saveThroughDialog(*this, CMDialog1);
}

void Zam::PrintP_Click()
{
    // A printer is made for each print and destroyed when the handler returns. A replacement
    // factory must return a real object, as the result is dereferenced at once.
    std::unique_ptr<Printer> printer = printerFactory_();
    zam::printProgram(*machine_, *Text1, *printer, messageBoxes_, windowTitle());
}

void Zam::New_Click()
{
    clearForNew(*machine_);
    Text1->setText(Text());
}

void Zam::convertiP_Click()
{
    // The qualifier is needed: inside the class the plain name finds the menu action convertiP,
    // which hides the function. The same holds for convertib below.
    zam::convertiP(*machine_, *Text1);
}

void Zam::convertib_Click()
{
    zam::convertib(*machine_, *Text1);
}

void Zam::Help_Click()
{
    zam::openHelpText(*this);
}

void Zam::loadProgramFile(const QString &path)
{
    CMDialog1.FileName = path;
    LoadFile(*this, path);
}

EditorAccess &Zam::editor()
{
    return *Text1;
}

void Zam::setCaption(const QString &caption)
{
    setWindowTitle(caption);
}

MessageBoxes &Zam::messageBoxes()
{
    return messageBoxes_;
}

QWidget *Zam::dialogParent()
{
    return this;
}

void Zam::MOSTRA()
{
    // With the head at 5000 the positions run from 4980 to 5020, and the remainders by 4980 run
    // from 0 to 40, one for each cell.
    const std::int16_t first = machine_->HeadPos - kShownHeadCell;
    const std::int16_t last = machine_->HeadPos + kShownHeadCell;
    for (int p = first; p <= last; ++p)
        cells_->printCell(p % first, machine_->Tape.charAt(static_cast<std::size_t>(p)));
}

void Zam::redrawCells()
{
    // Clearing each cell just before its print is the pair only while each
    // cell gets one position: while p Mod first is p - first for every p
    // shown, as for every head above 60.
    const std::int16_t first = machine_->HeadPos - kShownHeadCell;
    // With the head at 60, first is 40 and the last position is 80: both 40 and 80 fall in cell 0,
    // and cell 40 gets none. Such heads need the full clear and print.
    if (first < kShownCells) {
        PULISCICELLE();
        MOSTRA();
        return;
    }
    const TapeText &tape = machine_->Tape;
    // The function is called again for a cell that has changed, so it must give the same answer
    // both times for the same i.
    cells_->clearAndPrintEach(
        [&tape, first](int i) { return tape.charAt(static_cast<std::size_t>(first + i)); });
}

void Zam::PULISCICELLE()
{
    // Clearing also returns each cell's print position to the top. Without it MOSTRA would print
    // one line lower, where the new character is not seen.
    for (int i = 0; i < TapeView::kCells; ++i)
        cells_->clearCell(i);
}

void Zam::setFieldText(QLineEdit *field, const QString &text)
{
    // QLineEdit::setText emits textChanged only when the text differs, so the signal is sent by
    // hand for equal text. Pressing Default T twice therefore runs the change handlers both times.
    if (field->text() == text)
        emit field->textChanged(text);
    else
        field->setText(text);
}

void Zam::setFields(const Fields &fields)
{
    setFieldText(Text2, toQString(fields.qinit));
    setFieldText(Text3, toQString(fields.qend));
    setFieldText(Text4, toQString(fields.blank));
}

void Zam::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QMainWindow::mousePressEvent(event);
        return;
    }
    event->accept();
    // The window manager moves the window where it can; otherwise the window
    // follows the mouse itself.
    if (windowHandle() != nullptr && windowHandle()->startSystemMove())
        return;
    // Reached only when the system did not take over the move. The offset is measured from the
    // frame's corner because move() places that corner: a pointer at (500, 300) over a corner at
    // (450, 200) gives (50, 100).
    dragging_ = true;
    dragOffset_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void Zam::mouseMoveEvent(QMouseEvent *event)
{
    // The held button is tested as well as the flag, so a drag whose release never arrived here
    // does not go on.
    if (!dragging_ || !(event->buttons() & Qt::LeftButton)) {
        QMainWindow::mouseMoveEvent(event);
        return;
    }
    event->accept();
    const QPoint pointer = event->globalPosition().toPoint();
    move(keptReachable(pointer - dragOffset_, pointer));
}

QPoint Zam::keptReachable(QPoint topLeft, QPoint pointer) const
{
    // The menu bar is the only way to End a window without a frame: its
    // items stay on the screen that holds the pointer.
    const QScreen *under = QGuiApplication::screenAt(pointer);
    // No screen lies under a pointer in a gap between monitors; the window's own screen then
    // serves.
    const QRect area = (under != nullptr ? under : screen())->availableGeometry();
    const QMenuBar *bar = menuBar();
    // The distance from the corner that move() places to the menu bar's corner, including any
    // frame around the window.
    const QPoint barOffset = bar->mapTo(this, QPoint(0, 0)) + (geometry().topLeft() - pos());
    // Only the stretch up to the last item must stay visible; the empty rest of the bar may leave
    // the screen. QRect::right() is the last pixel inside, hence the 1 added: an item at 100, 40
    // wide, ends at 139 and gives 140.
    const QList<QAction *> items = bar->actions();
    const int itemsWidth =
        items.isEmpty() ? bar->width() : bar->actionGeometry(items.last()).right() + 1;
    const int left = area.left() - barOffset.x();
    const int top = area.top() - barOffset.y();
    // For an area 1920 wide starting at 0, items 200 wide and no offset, the corner may go as far
    // right as 1720. Taking the larger of the two keeps the upper bound from falling below the
    // lower one, which std::clamp requires; if the items do not fit, the left end wins.
    const int right = std::max(left, area.right() + 1 - itemsWidth - barOffset.x());
    const int bottom = std::max(top, area.bottom() + 1 - bar->height() - barOffset.y());
    return {std::clamp(topLeft.x(), left, right), std::clamp(topLeft.y(), top, bottom)};
}

void Zam::mouseReleaseEvent(QMouseEvent *event)
{
    // Releasing any button ends the drag, not just the left one.
    dragging_ = false;
    QMainWindow::mouseReleaseEvent(event);
}

void Zam::closeEvent(QCloseEvent *event)
{
    // The base class is not called: the event is accepted here, and End_Click does the rest, just
    // as for the End menu item.
    event->accept();
    End_Click();
}

} // namespace zam
