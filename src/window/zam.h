#pragma once

#include "files/common_dialog.h"
#include "files/file_window.h"
#include "files/message_boxes.h"
#include "files/printer.h"
#include "machine/fields.h"
#include "machine/machine.h"
#include "machine/run.h"

#include <QMainWindow>
#include <QPoint>
#include <QRect>

#include <functional>
#include <memory>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace zam {

class ProgramEditor;
class TapeView;

// The main window: the program editor, the tape strip, the parameter fields,
// the buttons, the menus and the transition counter. It owns the machine
// record; every handler calls the machine procedures directly.
class Zam : public QMainWindow, private RunHost, private FileWindow {
    Q_OBJECT
public:
    using QuitFunction = std::function<void()>;
    using PrinterFactory = std::function<std::unique_ptr<Printer>()>;

    explicit Zam(QWidget *parent = nullptr);
    ~Zam() override;

    // The machine record, for the commands wired to the window from outside.
    Machine &record() { return *machine_; }
    // What End calls once the window is hidden; ends the application's event
    // loop unless replaced.
    void setQuitFunction(QuitFunction quit) { quit_ = std::move(quit); }
    // The printer PrintP prints on; the desktop's default printer, through
    // the printing module loaded at the first print, unless replaced.
    void setPrinterFactory(PrinterFactory factory) { printerFactory_ = std::move(factory); }
    // Reached from outside so that a test can give the dialog a chooser in
    // place of the real one.
    CommonDialog &fileDialog() { return CMDialog1; }
    // Loads the program file at path as if chosen in the Load dialog: the
    // next Load opens in its folder and Save offers it.
    void loadProgramFile(const QString &path);

    // The tape strip: MOSTRA prints the 41 positions around the head into the
    // cells, PULISCICELLE clears them. MOSTRA puts position p into cell
    // p Mod (HeadPos - 20), as the system's own procedure computes it, not
    // p - (HeadPos - 20): the two agree for every head above 60 (the head
    // stays at 5000), and the odd form is kept for what it gives any other
    // head.
    void MOSTRA();
    void PULISCICELLE();
    // PULISCICELLE then MOSTRA in one pass, leaving every cell as the pair
    // leaves it but touching only the cells whose character changes.
    void redrawCells();
    // A run from the Qinit field's state; the counter caption gains a blank
    // and the number of transitions made.
    void START();

public slots:
    void Form_Load();
    void Command1_Click(); // "Load Prog"
    void Command2_Click(); // Start/Stop
    void Command3_Click(); // "<"
    void Command4_Click(); // "Clear Type"
    void Command5_Click(); // "Load Type"
    void Command6_Click(); // ">"
    void Command7_Click(); // "Default T"
    void Command8_Click(); // "Default U"
    void Text1_Change();
    void Text1_KeyPress(int KeyAscii);
    void Text3_Change();
    void Text3_KeyPress(int KeyAscii);
    void Text4_Change();
    void Text4_KeyPress(int KeyAscii);
    void Load_Click();
    void Save_Click();
    void PrintP_Click();
    void Lento_Click();
    void Veloce_Click();
    void New_Click();
    void End_Click();
    void convertiP_Click();
    void convertib_Click();
    void Help_Click();

protected:
    // The window has no title bar: dragging its background moves it.
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    // Where a drag may put the window's top-left corner (as move() takes
    // it) when it asks for topLeft with the pointer at `pointer`: the menu
    // bar's items stay on the screen.
    QPoint keptReachable(QPoint topLeft, QPoint pointer) const;
    // Closing the window by other means (a window manager's key) ends the
    // program like End.
    void closeEvent(QCloseEvent *event) override;

private:
    // RunHost: the run's event points and redraw.
    void handlePendingEvents() override;
    void showTape() override;
    bool programEnding() const override { return ending_; }

    // FileWindow: what the file procedures reach of the window.
    EditorAccess &editor() override;
    void setCaption(const QString &caption) override;
    MessageBoxes &messageBoxes() override;
    QWidget *dialogParent() override;

    void buildControls();
    void buildMenus();
    void connectHandlers();
    void setTabOrderOfControls();
    void setAccessibleNames();
    // Where the design places the client area on the screen, and its size.
    static QRect designClientArea();
    // Sets a field's text; setting the text it already shows counts as a
    // change all the same, so the record always follows the field.
    void setFieldText(QLineEdit *field, const QString &text);
    // Qinit, Qend and Blank, in that order, as setFieldText sets each.
    void setFields(const Fields &fields);

    // The controls, the file dialog and the menus bear the design's names
    // exactly; every other member ends in an underscore.
    std::unique_ptr<Machine> machine_;

    QWidget *client_ = nullptr;
    ProgramEditor *Text1 = nullptr;  // the program editor, "Immetti istruzioni macchina qui"
    QLineEdit *Text2 = nullptr;      // Qinit
    QLineEdit *Text3 = nullptr;      // Qend
    QLineEdit *Text4 = nullptr;      // Blank
    QLabel *Label1 = nullptr;        // "  Immetti istruzioni macchina qui "
    QLabel *Label2 = nullptr;        // "  Qinit"
    QLabel *Label3 = nullptr;        // "  Qend"
    QLabel *Label4 = nullptr;        // "  Blank"
    QLabel *Label5 = nullptr;        // the counter, "N° Transizioni:"
    QPushButton *Command1 = nullptr; // "Load Prog"
    QPushButton *Command2 = nullptr; // "Start Prog", then "Start" / "Stop"
    QPushButton *Command3 = nullptr; // "<"
    QPushButton *Command4 = nullptr; // "Clear Type"
    QPushButton *Command5 = nullptr; // "Load Type"
    QPushButton *Command6 = nullptr; // ">"
    QPushButton *Command7 = nullptr; // "Default T"
    QPushButton *Command8 = nullptr; // "Default U"
    TapeView *cells_ = nullptr;      // the 41 tape cells, cell(0)..cell(40)
    CommonDialog CMDialog1;
    QtMessageBoxes messageBoxes_;
    PrinterFactory printerFactory_;

    QMenu *File = nullptr;
    QMenu *Opzioni = nullptr;
    QMenu *Tool = nullptr;
    QAction *Load = nullptr;
    QAction *Save = nullptr;
    QAction *PrintP = nullptr;
    QAction *Lento = nullptr;
    QAction *Veloce = nullptr;
    QAction *New = nullptr;
    QAction *End = nullptr;
    QAction *convertiP = nullptr; // "ConvertiP"
    QAction *convertib = nullptr; // "Convertib"
    QAction *Help = nullptr;

    bool runInProgress_ = false;
    bool ending_ = false;
    bool dragging_ = false;
    QPoint dragOffset_;
    QuitFunction quit_;
};

} // namespace zam
