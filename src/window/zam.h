#pragma once

#include "files/common_dialog.h"
#include "files/file_window.h"
#include "files/message_boxes.h"
#include "files/printer.h"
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
    Machine &record() { return *machine; }
    // What End calls once the window is hidden; ends the application's event
    // loop unless replaced.
    void setQuitFunction(QuitFunction quit) { quit_ = std::move(quit); }
    // The printer PrintP prints on; the system's default printer unless
    // replaced.
    void setPrinterFactory(PrinterFactory factory) { printerFactory_ = std::move(factory); }
    // The file dialog component.
    CommonDialog &fileDialog() { return CMDialog1; }

    // The tape strip: prints the 41 positions around the head into the cells,
    // and clears the cells.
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
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void Command7_Click();
    void Command8_Click();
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
    // Inverts Running and RunToggle.
    void invertRunFlags();

    std::unique_ptr<Machine> machine;

    QWidget *client = nullptr;
    ProgramEditor *Text1 = nullptr;
    QLineEdit *Text2 = nullptr;
    QLineEdit *Text3 = nullptr;
    QLineEdit *Text4 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label5 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command3 = nullptr;
    QPushButton *Command4 = nullptr;
    QPushButton *Command5 = nullptr;
    QPushButton *Command6 = nullptr;
    QPushButton *Command7 = nullptr;
    QPushButton *Command8 = nullptr;
    TapeView *cells = nullptr;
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
    QAction *convertiP = nullptr;
    QAction *convertib = nullptr;
    QAction *Help = nullptr;

    bool runInProgress_ = false;
    bool ending_ = false;
    bool dragging_ = false;
    QPoint dragOffset_;
    QuitFunction quit_;
};

} // namespace zam
