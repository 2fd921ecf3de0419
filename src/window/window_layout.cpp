// The controls of the main window, their menus and their tab order, as the
// window's design gives them: positions and sizes in twips, colours as
// &H00BBGGRR& values.

#include "window/zam.h"

#include "charset/qt_charset.h"
#include "frontend_rules/run_controls.h"

#include "window/coloured_button.h"
#include "window/counter_label.h"
#include "window/design_units.h"
#include "window/fonts.h"
#include "window/keyed_menu_bar.h"
#include "window/parameter_field.h"
#include "window/program_editor.h"
#include "window/tape_view.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include <algorithm>
#include <utility>
#include <vector>

namespace zam {
namespace {

constexpr int kBold = 700;
constexpr int kSemiBold = 600;

// The lowest byte is red and the third is blue, the reverse of the usual RGB order: 0x000000FF is
// pure red, and 0x00C00000 is blue at 192 with no green or red.
constexpr std::uint32_t kBlack = 0x00000000;
constexpr std::uint32_t kRed = 0x000000FF;
constexpr std::uint32_t kDarkBlue = 0x00C00000;
constexpr std::uint32_t kDarkCyan = 0x00C0C000;
constexpr std::uint32_t kTeal = 0x00808000;

// Left and top are a place on the screen, whereas the rectangles given to the controls below are
// relative to the client area's own corner.
constexpr TwipsRect kClientArea{1380, 1635, 10950, 6195};

void setColour(QWidget *widget, QPalette::ColorRole role, const QColor &colour)
{
    // A copy of the whole palette is changed and put back, so the other roles keep their colours.
    // This is what lets makeField call the function twice, for Base and then Text, without the
    // second call undoing the first.
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

QPushButton *makeButton(QWidget *parent, const char *name, const QString &caption, TwipsRect at,
                        std::uint32_t background, qreal points)
{
    // The background goes to the button's constructor, not through setColour as for labels and
    // fields. The parent owns the button, so the pointer returned must not be deleted by the
    // caller.
    auto *button = new ColouredButton(caption, designColour(background), parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(pixels(at));
    button->setFont(designFont(kSansSerif, points, kBold));
    return button;
}

// Kept apart from makeLabel because it takes a label that exists already: the counter is a
// CounterLabel, which makeLabel cannot create, yet it needs the same set-up.
void placeLabel(QLabel *label, const char *name, TwipsRect at, const QColor &background,
                const QFont &font)
{
    label->setObjectName(QLatin1String(name));
    label->setGeometry(pixels(at));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Left to detect the format, QLabel would render text that looks like HTML as markup. Plain
    // text also keeps the leading blanks that indent the captions.
    label->setTextFormat(Qt::PlainText);
    setColour(label, QPalette::Window, background);
    // Without this a child label does not fill itself with the Window colour set just above, and
    // the parent's black would show behind the text.
    label->setAutoFillBackground(true);
    label->setFont(font);
}

QLabel *makeLabel(QWidget *parent, const char *name, const QString &caption, TwipsRect at,
                  const QColor &background, const QFont &font)
{
    auto *label = new QLabel(caption, parent);
    placeLabel(label, name, at, background, font);
    return label;
}

// A parameter field: green bold text on blue, in the machine's character set.
QLineEdit *makeField(QWidget *parent, const char *name, const QString &text, TwipsRect at)
{
    // The text is given at construction, before connectHandlers has run, so this first value does
    // not reach the window's change handlers.
    auto *field = new ParameterField(text, parent);
    field->setObjectName(QLatin1String(name));
    field->setGeometry(pixels(at));
    setColour(field, QPalette::Base, designColour(kTypingBoxBase));
    setColour(field, QPalette::Text, designColour(kTypingBoxText));
    field->setFont(designFont(kSansSerif, 12, kBold));
    return field;
}

QAction *addItem(QMenu *menu, const char *name, const QString &caption)
{
    QAction *item = menu->addAction(caption);
    item->setObjectName(QLatin1String(name));
    return item;
}

QMenu *addMenu(QMenuBar *bar, const char *name, const QString &caption)
{
    QMenu *menu = bar->addMenu(caption);
    menu->setObjectName(QLatin1String(name));
    return menu;
}

} // namespace

// Creates the controls as children of client_, which owns them; the window's members only point to
// them. It must run before connectHandlers, setTabOrderOfControls and setAccessibleNames, which
// all use these pointers.
void Zam::buildControls()
{
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("clientArea"));
    // The fixed size is what the window's own size follows from, as the constructor makes the
    // layout hold the window to the size of its contents.
    client_->setFixedSize(px(kClientArea.width), px(kClientArea.height));
    setColour(client_, QPalette::Window, designColour(kBlack));
    client_->setAutoFillBackground(true);
    setCentralWidget(client_);

    // In the design's order, so that where controls overlap the later one
    // lies on top.
    Command3 =
        makeButton(client_, "Command3", QStringLiteral("<"), {240, 240, 255, 375}, kDarkBlue, 13.5);
    // The strip is only moved, not sized, here. Command3 reaches from 240 to 495 twips, so the
    // strip, starting at 480 and created later, covers that button's right edge.
    cells_ = new TapeView(client_);
    cells_->move(px(480), px(240));
    Command6 = makeButton(client_, "Command6", QStringLiteral(">"), {10320, 240, 255, 375},
                          kDarkBlue, 13.5);

    const QFont small = designFont(kSansSerif, 8.25, kBold);
    Label1 = makeLabel(client_, "Label1", QStringLiteral("  Immetti istruzioni macchina qui "),
                       {480, 2040, 3015, 255}, designColour(kDarkCyan), small);
    Text1 = new ProgramEditor(client_);
    Text1->setGeometry(pixels({480, 2400, 3015, 3615}));
    Text1->setFont(small);

    Command1 = makeButton(client_, "Command1", QStringLiteral("Load Prog"), {4320, 2040, 1575, 735},
                          kDarkCyan, 12);
    Command2 = makeButton(client_, "Command2", QStringLiteral("Start Prog"),
                          {4320, 3120, 1575, 735}, kDarkCyan, 12);
    Command4 = makeButton(client_, "Command4", QStringLiteral("Clear Type"),
                          {4320, 4200, 1575, 735}, kDarkCyan, 12);
    Command5 = makeButton(client_, "Command5", QStringLiteral("Load Type"), {4320, 5280, 1575, 735},
                          kDarkCyan, 12);

    const QFont large = designFont(kSansSerif, 12, kBold);
    Label2 = makeLabel(client_, "Label2", QStringLiteral("  Qinit"), {7320, 2040, 975, 375},
                       designColour(kTeal), large);
    Text2 = makeField(client_, "Text2", toQString(kDefaultT.qinit), {8520, 2040, 1935, 375});
    Label3 = makeLabel(client_, "Label3", QStringLiteral("  Qend"), {7320, 2880, 975, 375},
                       designColour(kTeal), large);
    Text3 = makeField(client_, "Text3", toQString(kDefaultT.qend), {8520, 2880, 1935, 345});
    Label4 = makeLabel(client_, "Label4", QStringLiteral("  Blank"), {7320, 3600, 975, 375},
                       designColour(kTeal), large);
    Text4 = makeField(client_, "Text4", toQString(kDefaultT.blank), {8520, 3600, 1935, 375});

    Command7 = makeButton(client_, "Command7", QStringLiteral("Default T"), {7320, 4200, 1215, 495},
                          kTeal, 9.75);
    Command8 = makeButton(client_, "Command8", QStringLiteral("Default U"), {8880, 4200, 1215, 495},
                          kTeal, 9.75);

    // Built by hand because its class differs from the other labels; placeLabel then gives it the
    // common settings.
    Label5 = new CounterLabel(toQString(kCounterAtStart), client_);
    placeLabel(Label5, "Label5", {7200, 5640, 3615, 255}, systemColour(kWindowFrameColour),
               designFont(kBookman, 12, kSemiBold));
    // placeLabel sets only the background, so the text colour needs a step of its own.
    setColour(Label5, QPalette::WindowText, designColour(kRed));

    // The buddy ties each caption to its control for assistive technology. The captions hold no
    // "&", so no keyboard mnemonic comes with it.
    Label1->setBuddy(Text1);
    Label2->setBuddy(Text2);
    Label3->setBuddy(Text3);
    Label4->setBuddy(Text4);
}

// Fills the action pointers that connectHandlers connects, so it must run first. An item's object
// name and caption can differ, as with "convertiP" and "ConvertiP".
void Zam::buildMenus()
{
    auto *bar = new KeyedMenuBar(this);
    setMenuBar(bar);
    File = addMenu(bar, "File", QStringLiteral("File"));
    Load = addItem(File, "Load", QStringLiteral("Load"));
    Save = addItem(File, "Save", QStringLiteral("Save"));
    PrintP = addItem(File, "PrintP", QStringLiteral("PrintP"));

    Opzioni = addMenu(bar, "Opzioni", QStringLiteral("Opzioni"));
    Lento = addItem(Opzioni, "Lento", QStringLiteral("Lento"));
    Veloce = addItem(Opzioni, "Veloce", QStringLiteral("Veloce"));
    New = addItem(Opzioni, "New", QStringLiteral("New"));
    End = addItem(Opzioni, "End", QStringLiteral("End"));

    Tool = addMenu(bar, "Tool", QStringLiteral("Tool"));
    convertiP = addItem(Tool, "convertiP", QStringLiteral("ConvertiP"));
    convertib = addItem(Tool, "convertib", QStringLiteral("Convertib"));

    // Help acts at once from the menu bar; it has no submenu.
    Help = bar->addAction(QStringLiteral("Help"));
    Help->setObjectName(QStringLiteral("Help"));
}

void Zam::setTabOrderOfControls()
{
    // The first number of each pair is only a sort key, so gaps do no harm. The gap from 6 to 46
    // is left for the tape cells: cell 0 gets 6 and cell 40 gets 46, just before Command3 at 47.
    std::vector<std::pair<int, QWidget *>> byTabIndex = {
        {0, Text1},     {2, Command1}, {3, Command2}, {4, Command4}, {5, Command5},  {47, Command3},
        {48, Command6}, {49, Text2},   {50, Text3},   {51, Text4},   {55, Command7}, {57, Command8},
    };
    for (int i = 0; i < TapeView::kCells; ++i)
        byTabIndex.emplace_back(6 + i, cells_->cell(i));
    // The cells were appended after entries with higher keys, so the list is out of order until
    // sorted. The keys are all different, which leaves one possible order.
    std::sort(byTabIndex.begin(), byTabIndex.end(),
              [](const auto &a, const auto &b) { return a.first < b.first; });
    // Each call places the second widget straight after the first, so the pairs must be linked
    // from the front: 53 widgets take 52 calls.
    for (std::size_t i = 1; i < byTabIndex.size(); ++i)
        setTabOrder(byTabIndex[i - 1].second, byTabIndex[i].second);
}

void Zam::setAccessibleNames()
{
    const std::pair<QLabel *, QWidget *> captioned[] = {
        {Label1, Text1}, {Label2, Text2}, {Label3, Text3}, {Label4, Text4}};
    // The names are the captions without their padding, so "  Qinit" becomes "Qinit". They are
    // taken once and do not follow a later change of caption.
    for (const auto &[label, control] : captioned)
        control->setAccessibleName(label->text().trimmed());
}

QRect Zam::designClientArea()
{
    // The constructor uses only the left and top of this rectangle; the size is already fixed on
    // client_.
    return pixels(kClientArea);
}

} // namespace zam
