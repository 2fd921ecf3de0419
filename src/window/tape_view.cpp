#include "window/tape_view.h"

#include "charset/qt_charset.h"
#include "window/fonts.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>

#include <bit>
#include <limits>

namespace zam {
namespace {

// Cell i stands 16 px right of cell i-1 and is 17 px wide, so neighbours
// overlap by one pixel (240 and 255 twips at 15 twips a pixel).
constexpr int kCellStep = 16;
constexpr int kCellWidth = 17;
constexpr int kCellHeight = 25;
// One display frame: how often a deferred view is brought up to date at most.
constexpr qint64 kFrameMs = 16;

QColor backgroundOf(int index)
{
    if (index == TapeView::kHeadCell)
        return QColor(255, 0, 0);
    return index % 2 == 0 ? QColor(255, 0, 255) : QColor(192, 0, 192);
}

// The window-text colour of the platform.
QColor windowTextColour()
{
    QColor colour = QGuiApplication::palette().color(QPalette::WindowText);
    return colour.isValid() ? colour : QColor(Qt::black);
}

QFont cellFont()
{
    return QFont(installedFamily(kSansSerif), 12, QFont::Bold);
}

// Black for a light colour, white for a dark one.
QColor contrastingColour(const QColor &colour)
{
    return colour.lightnessF() >= 0.5 ? QColor(Qt::black) : QColor(Qt::white);
}

// What assistive technology is told of a cell: its character as the name,
// "cella" and its index as the description. Read when asked, so the name is
// current even between two announcements of a run.
class TapeCellAccessible : public QAccessibleWidget {
public:
    explicit TapeCellAccessible(TapeCell *cell) : QAccessibleWidget(cell, QAccessible::StaticText)
    {}

    QString text(QAccessible::Text t) const override
    {
        const auto *cell = static_cast<const TapeCell *>(widget());
        switch (t) {
        case QAccessible::Name:
            return cell->shownText();
        case QAccessible::Description:
            return QStringLiteral("cella %1").arg(cell->index());
        default:
            return QAccessibleWidget::text(t);
        }
    }
};

QAccessibleInterface *accessibleTapeCell(const QString &className, QObject *object)
{
    if (object && object->isWidgetType() &&
        className == QLatin1String(TapeCell::staticMetaObject.className()))
        return new TapeCellAccessible(static_cast<TapeCell *>(object));
    return nullptr;
}

void installAccessibleTapeCell()
{
    static const bool installed = [] {
        QAccessible::installFactory(accessibleTapeCell);
        return true;
    }();
    (void)installed;
}

// Calls f(i) for each cell i whose bit is set.
template <class F> void forEachCell(std::uint64_t cells, F f)
{
    while (cells != 0) {
        f(std::countr_zero(cells));
        cells &= cells - 1;
    }
}

} // namespace

TapeCell::TapeCell(int index, TapeView &view) : QWidget(&view), index_(index), view_(view)
{
    installAccessibleTapeCell();
    setObjectName(QStringLiteral("cell(%1)").arg(index));
    setGeometry(kCellStep * index, 0, kCellWidth, kCellHeight);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::TabFocus);
    setFont(cellFont());
    QPalette colours = palette();
    colours.setColor(QPalette::Window, backgroundOf(index));
    colours.setColor(QPalette::WindowText, windowTextColour());
    setPalette(colours);
    if (index == TapeView::kHeadCell)
        setToolTip(QStringLiteral("T"));
}

QString TapeCell::shownText() const
{
    return view_.shownText(index_);
}

int TapeCell::printLine() const
{
    return view_.printLine(index_);
}

void TapeCell::clearCell()
{
    view_.clearCell(index_);
}

void TapeCell::printText(std::string_view t)
{
    view_.printCell(index_, t);
}

bool TapeCell::schedulePaint(const QString &text)
{
    if (presentedValid_ && presented_ == text)
        return false;
    presented_ = text;
    presentedValid_ = true;
    update();
    return true;
}

void TapeCell::paintEvent(QPaintEvent *)
{
    const QString text = shownText();
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    if (!text.isEmpty()) {
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    }
    if (hasFocus())
        drawFocusMark(painter);
    // A paint of another text than the one presented (an exposure during a
    // run, say) leaves the screen unknown to the view.
    if (presentedValid_ && presented_ != text)
        presentedValid_ = false;
}

// A dotted rectangle in the text colour over a line of its contrasting
// colour: every other pixel stands out from red and both magentas, whichever
// text colour the palette gives. Inside the 16 columns the next cell leaves
// uncovered.
void TapeCell::drawFocusMark(QPainter &painter)
{
    const QColor text = palette().color(QPalette::WindowText);
    const QRect mark = rect().adjusted(1, 1, -3, -2);
    painter.setPen(QPen(contrastingColour(text), 1, Qt::SolidLine));
    painter.drawRect(mark);
    painter.setPen(QPen(text, 1, Qt::DotLine));
    painter.drawRect(mark);
}

void TapeCell::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ApplicationPaletteChange) {
        QPalette colours = palette();
        colours.setColor(QPalette::WindowText, windowTextColour());
        setPalette(colours);
        presentedValid_ = false;
        update();
    }
    QWidget::changeEvent(event);
}

TapeView::TapeView(QWidget *parent) : QWidget(parent)
{
    codes_.fill(kShowsNothing);
    for (int i = 0; i < kCells; ++i)
        cells_[at(i)] = new TapeCell(i, *this);
    setFixedSize(kCellStep * (kCells - 1) + kCellWidth, kCellHeight);
}

void TapeView::clearCell(int i)
{
    printLines_[at(i)] = 0;
    if (codes_[at(i)] != kShowsNothing)
        setShown(i, {}, kShowsNothing);
}

void TapeView::printCell(int i, std::string_view t)
{
    // Only the first line lies within the cell; at the first line the cell
    // shows nothing yet (it was just cleared, or never printed into).
    int &line = printLines_[at(i)];
    if (line == 0 && !t.empty())
        setShown(i, t, codeOfText(t));
    if (line < std::numeric_limits<int>::max())
        ++line;
}

QString TapeView::shownText(int i) const
{
    const std::int16_t code = codes_[at(i)];
    if (code == kShowsNothing)
        return {};
    if (code == kShowsMore)
        return toQString(longer_[at(i)]);
    return QString(charOfCode(static_cast<unsigned char>(code)));
}

void TapeView::setShown(int i, std::string_view t, std::int16_t code)
{
    if (code == kShowsMore) {
        if (codes_[at(i)] == kShowsMore && longer_[at(i)] == t)
            return;
        longer_[at(i)].assign(t);
    } else if (codes_[at(i)] == kShowsMore) {
        longer_[at(i)].clear();
    }
    codes_[at(i)] = code;
    unannounced_ |= bitOf(i);
    if (deferred_) {
        unpresented_ |= bitOf(i);
        return;
    }
    cells_[at(i)]->presentedValid_ = false;
    cells_[at(i)]->update();
    announceLater();
}

void TapeView::setDeferred(bool deferred)
{
    if (deferred == deferred_)
        return;
    deferred_ = deferred;
    if (deferred) {
        lastPresent_.invalidate(); // the first present shows at once
        return;
    }
    presentChanged();
    announceChanged();
}

void TapeView::present(bool everyStep)
{
    if (unpresented_ == 0)
        return;
    if (!everyStep && lastPresent_.isValid() && lastPresent_.elapsed() < kFrameMs)
        return;
    const bool painting = presentChanged();
    announceChanged();
    if (!painting)
        return;
    lastPresent_.start();
    // Paints the cells just scheduled, in one pass over the window, and
    // handles nothing else of the pending events.
    QCoreApplication::sendPostedEvents(window(), QEvent::UpdateRequest);
}

bool TapeView::presentChanged()
{
    bool scheduled = false;
    forEachCell(unpresented_, [&](int i) {
        scheduled = cells_[at(i)]->schedulePaint(shownText(i)) || scheduled;
    });
    unpresented_ = 0;
    return scheduled;
}

void TapeView::announceChanged()
{
    const std::uint64_t changed = unannounced_;
    unannounced_ = 0;
    forEachCell(changed, [this](int i) {
        TapeCell *c = cells_[at(i)];
        QString name = shownText(i);
        if (name == c->announced_)
            return;
        c->announced_ = std::move(name);
        if (QAccessible::isActive()) {
            QAccessibleEvent event(c, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&event);
        }
    });
}

// Outside a run the names are told once the changes of this turn of the
// event loop are all made, as the screen shows them.
void TapeView::announceLater()
{
    if (announcementQueued_)
        return;
    announcementQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            announcementQueued_ = false;
            announceChanged();
        },
        Qt::QueuedConnection);
}

} // namespace zam
