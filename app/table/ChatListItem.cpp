#include "app/table/ChatListItem.h"

#include "app/controls/ItemCanvas.h"
#include "app/table/ChatLineDelegate.h"
#include "app/table/ChatLinesModel.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWheelEvent>

#include <algorithm>

namespace varnel {

namespace {

QStyle* styleOf(const ItemCanvas* canvas)
{
    return canvas ? canvas->style() : QApplication::style();
}

} // namespace

ChatListItem::ChatListItem(const ChatLineDelegate& delegate, const QColor& background)
    : delegate_(delegate), background_(background)
{
    setTakesPointer(true);
}

void ChatListItem::setModel(ChatLinesModel* model)
{
    model_ = model;
    relayout();
    changed();
}

void ChatListItem::place(const QRect& area)
{
    setRect(area);
    relayout();
}

int ChatListItem::maximumOffset() const
{
    return std::max(0, contentHeight() - rowsRect().height());
}

void ChatListItem::setOffset(int offset)
{
    offset = std::clamp(offset, 0, maximumOffset());
    if (offset == offset_)
        return;
    const std::optional<Anchor> before = lastRow();
    offset_ = offset;
    showMove(before);
}

std::optional<ChatListItem::Anchor> ChatListItem::lastRow() const
{
    const int rows = model_ ? model_->rowCount() : 0;
    if (rows == 0 || tops_.size() != std::size_t(rows) + 1)
        return std::nullopt;
    return rowOf(model_->serialAt(rows - 1));
}

std::optional<ChatListItem::Anchor> ChatListItem::rowOf(quint64 serial) const
{
    const int rows = model_ ? model_->rowCount() : 0;
    if (tops_.size() != std::size_t(rows) + 1)
        return std::nullopt;
    // New lines come at the end: the row is looked for from there.
    for (int row = rows - 1; row >= 0; --row) {
        if (model_->serialAt(row) != serial)
            continue;
        const int viewTop = rowsRect().top() - offset_;
        return Anchor{serial, viewTop + tops_[std::size_t(row)], viewTop + tops_[std::size_t(row) + 1], lineWidth_,
                      bar_};
    }
    return std::nullopt;
}

void ChatListItem::showMove(const std::optional<Anchor>& before)
{
    const std::optional<Anchor> now = before ? rowOf(before->serial) : std::nullopt;
    laidOut_ = lastRow();
    ItemCanvas* owner = canvas();
    if (!owner || !now || now->lineWidth != before->lineWidth || now->bar != before->bar ||
        now->bottom - now->top != before->bottom - before->top) {
        changed();
        return;
    }
    const QRect view = rowsRect();
    const int dy = now->top - before->top;
    if (dy != 0 && !owner->scrollPlace(*this, view, dy)) {
        changed();
        return;
    }
    // Whole pixels, no antialiased edge round them: a margin reaching into
    // the rows would be moved with them by the next line's scroll.
    const QRect after = QRect(QPoint(view.left(), now->bottom), view.bottomRight()) & view;
    if (!after.isEmpty())
        owner->update(after);
    if (bar_)
        owner->update(scrollBarRect());
}

QRect ChatListItem::rowsRect() const
{
    const QRect area = rect().toRect();
    const int height = std::max(0, area.height() - 2 * inset);
    return QRect(area.left(), area.top() + inset, lineWidth_, height);
}

QRect ChatListItem::rowRect(int row) const
{
    if (row < 0 || std::size_t(row) + 1 >= tops_.size())
        return {};
    const QRect view = rowsRect();
    return QRect(view.left(), view.top() + tops_[std::size_t(row)] - offset_, view.width(),
                 tops_[std::size_t(row) + 1] - tops_[std::size_t(row)]);
}

QRect ChatListItem::scrollBarRect() const
{
    if (!bar_)
        return {};
    const QRect view = rowsRect();
    return QRect(view.right() + 1, view.top(), rect().toRect().width() - view.width(), view.height());
}

int ChatListItem::singleStep() const
{
    // As the list view stepped: by its first row's height.
    return tops_.size() > 1 ? tops_[1] - tops_[0] : ChatLineDelegate::dealerRowHeight;
}

std::vector<int> ChatListItem::measure(int width) const
{
    const int rows = model_ ? model_->rowCount() : 0;
    std::vector<int> tops(std::size_t(rows) + 1, 0);
    const qreal ratio = canvas() ? canvas()->devicePixelRatioF() : 1.0;
    for (int row = 0; row < rows; ++row)
        tops[std::size_t(row) + 1] = tops[std::size_t(row)] + delegate_.rowHeight(*model_, row, width, ratio);
    return tops;
}

void ChatListItem::relayout()
{
    const QRect area = rect().toRect();
    const int view = std::max(0, area.height() - 2 * inset);
    if (!model_ || area.width() <= 0) {
        // Nothing measured for a list nobody sees yet.
        tops_.assign(1, 0);
        bar_ = false;
        lineWidth_ = std::max(0, area.width());
        offset_ = 0;
        laidOut_.reset();
        return;
    }
    QStyleOptionSlider option;
    option.orientation = Qt::Vertical;
    const QStyle* style = styleOf(canvas());
    const int extent = style->pixelMetric(QStyle::PM_ScrollBarExtent, &option);
    const int sliderMin = style->pixelMetric(QStyle::PM_ScrollBarSliderMin, &option);
    const int barWidth = style->sizeFromContents(QStyle::CT_ScrollBar, &option,
                                                 QSize(extent, 2 * extent + sliderMin)).width();
    // The rows outgrow the view: the scroll bar takes its width from them.
    // The width used last is tried first, its heights kept.
    const int narrow = std::max(1, area.width() - barWidth);
    std::vector<int> tops = measure(bar_ ? narrow : area.width());
    if (bar_ && tops.back() <= view) {
        std::vector<int> wide = measure(area.width());
        if (wide.back() <= view) {
            bar_ = false;
            tops = std::move(wide);
        }
    } else if (!bar_ && tops.back() > view) {
        bar_ = true;
        tops = measure(narrow);
    }
    tops_ = std::move(tops);
    lineWidth_ = bar_ ? narrow : area.width();
    offset_ = std::clamp(offset_, 0, maximumOffset());
    laidOut_ = lastRow();
}

void ChatListItem::rowsChanged()
{
    const bool followed = showsEnd();
    const std::optional<Anchor> before = laidOut_;
    relayout();
    if (followed)
        offset_ = maximumOffset();
    showMove(before);
}

QStyleOptionSlider ChatListItem::barOption() const
{
    QStyleOptionSlider option;
    if (const ItemCanvas* owner = canvas()) {
        option.palette = owner->palette();
        option.direction = owner->layoutDirection();
        option.fontMetrics = owner->fontMetrics();
        if (owner->isActiveWindow())
            option.state |= QStyle::State_Active;
    }
    option.palette.setColor(QPalette::Base, background_);
    option.state |= QStyle::State_Enabled;
    // The style places the bar's parts from the bar's own origin.
    option.rect = QRect(QPoint(0, 0), scrollBarRect().size());
    option.subControls = QStyle::SC_All;
    option.activeSubControls = QStyle::SC_None;
    option.orientation = Qt::Vertical;
    option.minimum = 0;
    option.maximum = maximumOffset();
    option.sliderPosition = offset_;
    option.sliderValue = offset_;
    option.singleStep = singleStep();
    option.pageStep = pageStep();
    return option;
}

void ChatListItem::paint(QPainter& painter) const
{
    painter.fillRect(rect(), background_);
    const QRect view = rowsRect();
    if (model_ && !view.isEmpty()) {
        painter.save();
        painter.setClipRect(view, Qt::IntersectClip);
        // The first row reaching into the view, and those after it in view.
        const auto first = std::upper_bound(tops_.begin(), tops_.end(), offset_);
        for (auto top = first == tops_.begin() ? first : first - 1; top + 1 < tops_.end(); ++top) {
            const int row = int(top - tops_.begin());
            const QRect place = rowRect(row);
            if (place.top() >= view.bottom() + 1)
                break;
            delegate_.paint(painter, *model_, row, place, view.size(), background_);
        }
        painter.restore();
    }
    if (bar_) {
        const QStyleOptionSlider option = barOption();
        // The style draws the handle's edge a pixel past the bar, where a
        // scroll bar widget ends.
        painter.setClipRect(scrollBarRect(), Qt::IntersectClip);
        painter.translate(scrollBarRect().topLeft());
        styleOf(canvas())->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter);
    }
}

void ChatListItem::mouseDown(const QPointF& point)
{
    held_.reset();
    if (!bar_ || !scrollBarRect().contains(point.toPoint()))
        return;
    const QStyleOptionSlider option = barOption();
    const QStyle* style = styleOf(canvas());
    const QPoint onBar = point.toPoint() - scrollBarRect().topLeft();
    switch (style->hitTestComplexControl(QStyle::CC_ScrollBar, &option, onBar)) {
    case QStyle::SC_ScrollBarSlider:
        held_ = onBar.y() - style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider).top();
        break;
    case QStyle::SC_ScrollBarAddLine:
        setOffset(offset_ + singleStep());
        break;
    case QStyle::SC_ScrollBarSubLine:
        setOffset(offset_ - singleStep());
        break;
    case QStyle::SC_ScrollBarAddPage:
        setOffset(offset_ + pageStep());
        break;
    case QStyle::SC_ScrollBarSubPage:
        setOffset(offset_ - pageStep());
        break;
    default:
        break;
    }
}

void ChatListItem::mouseDragged(const QPointF& point)
{
    if (!held_ || !bar_)
        return;
    // As a scroll bar maps its handle's top within the groove to a value.
    const QStyleOptionSlider option = barOption();
    const QStyle* style = styleOf(canvas());
    const QRect groove = style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarGroove);
    const QRect handle = style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider);
    const int span = groove.bottom() - handle.height() + 1 - groove.top();
    const int top = point.toPoint().y() - scrollBarRect().top() - *held_;
    setOffset(QStyle::sliderValueFromPosition(0, maximumOffset(), top - groove.top(), span));
}

bool ChatListItem::wheeled(QWheelEvent& event)
{
    if (maximumOffset() <= 0)
        return false;
    int delta = event.pixelDelta().y();
    if (event.pixelDelta().isNull()) {
        // As a scroll bar takes a notch: the lines the desktop asks for, at
        // most a page.
        const qreal lines = event.angleDelta().y() / 120.0 * QApplication::wheelScrollLines() * singleStep();
        delta = qRound(std::clamp<qreal>(lines, -pageStep(), pageStep()));
    }
    setOffset(offset_ - delta);
    return true;
}

QString ChatListItem::accessibleText() const
{
    QStringList rows;
    if (model_)
        for (const ChatLine& line : model_->lines())
            rows.append(line.plainText());
    return rows.join(u'\n');
}

} // namespace varnel
