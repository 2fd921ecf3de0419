#include "window/tape_view.h"

#include "charset/qt_charset.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <algorithm>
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
    return QFont(QStringLiteral("MS Sans Serif"), 12, QFont::Bold);
}

// What assistive technology is told of a cell: its character as the name,
// "cella" and its index as the description. Read when asked, so keeping it
// current costs nothing while a run redraws the cells.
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

// Copies the characters of from into to, reusing to's storage.
void copyCharacters(QString &to, const QString &from)
{
    to.resize(from.size());
    std::copy(from.cbegin(), from.cend(), to.begin());
}

} // namespace

TapeCell::TapeCell(int index, QWidget *parent) : QWidget(parent), index_(index)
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

void TapeCell::clearCell()
{
    printLine_ = 0;
    if (shown_.isEmpty())
        return;
    shown_.resize(0); // keeps the storage for the next print
    shownCode_ = kShowsNothing;
    shownChanged();
}

void TapeCell::printText(std::string_view t)
{
    // Only the first line lies within the cell; at the first line the cell
    // shows nothing yet (it was just cleared, or never printed into).
    if (printLine_ == 0 && !t.empty())
        show(t);
    if (printLine_ < std::numeric_limits<int>::max())
        ++printLine_;
}

void TapeCell::show(std::string_view t)
{
    shown_.resize(static_cast<qsizetype>(t.size())); // keeps the storage
    for (std::size_t i = 0; i < t.size(); ++i)
        shown_[static_cast<qsizetype>(i)] = charOfCode(codeOf(t[i]));
    shownCode_ = t.empty() ? kShowsNothing : t.size() == 1 ? codeOf(t[0]) : kShowsMore;
    shownChanged();
}

bool TapeCell::showsLonger(std::string_view t) const
{
    if (static_cast<std::size_t>(shown_.size()) != t.size())
        return false;
    for (std::size_t i = 0; i < t.size(); ++i)
        if (shown_[static_cast<qsizetype>(i)] != charOfCode(codeOf(t[i])))
            return false;
    return true;
}

void TapeCell::shownChanged()
{
    nameChanged_ = true;
    if (deferred_) {
        dirty_ = true;
        return;
    }
    presentedValid_ = false;
    update();
}

bool TapeCell::scheduleChange()
{
    const bool changed = dirty_ && needsPaint();
    dirty_ = false;
    if (!changed)
        return false;
    copyCharacters(presented_, shown_);
    presentedValid_ = true;
    update();
    return true;
}

void TapeCell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    if (!shown_.isEmpty()) {
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, shown_);
    }
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.backgroundColor = palette().color(QPalette::Window);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
    // A paint of another text than the one presented (an exposure during a
    // run, say) leaves the screen unknown to the view.
    if (presentedValid_ && presented_ != shown_)
        presentedValid_ = false;
    if (nameChanged_) {
        nameChanged_ = false;
        if (QAccessible::isActive()) {
            QAccessibleEvent event(this, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&event);
        }
    }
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
    for (int i = 0; i < kCells; ++i)
        cells_[static_cast<std::size_t>(i)] = new TapeCell(i, this);
    setFixedSize(kCellStep * (kCells - 1) + kCellWidth, kCellHeight);
}

void TapeView::setDeferred(bool deferred)
{
    if (deferred == deferred_)
        return;
    deferred_ = deferred;
    for (TapeCell *c : cells_)
        c->deferred_ = deferred;
    if (deferred) {
        lastPresent_.invalidate(); // the first present shows at once
        return;
    }
    for (TapeCell *c : cells_)
        c->scheduleChange();
}

void TapeView::present(bool everyStep)
{
    if (!everyStep && lastPresent_.isValid() && lastPresent_.elapsed() < kFrameMs)
        return;
    bool changed = false;
    for (TapeCell *c : cells_)
        changed = c->scheduleChange() || changed;
    if (!changed)
        return;
    lastPresent_.start();
    // Paints the cells just scheduled, in one pass over the window, and
    // handles nothing else of the pending events.
    QCoreApplication::sendPostedEvents(window(), QEvent::UpdateRequest);
}

} // namespace zam
