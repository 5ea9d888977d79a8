/*
 * Lays out, scrolls and paints the rows of a chat model, with a scroll bar, a keyboard line and
 * accessible rows. relayout measures the rows into tops_, running sums from which row places,
 * painting and scrolling are worked out. rowsChanged lays out again after a model change and stays
 * at the end if the end was in view. Both it and setOffset finish in showMove, which compares
 * where a row was with where it is now and, when it can, moves the drawn pixels instead of
 * repainting. The keyboard's line and the anchors are held by serial, as row numbers shift when
 * lines drop off the front.
 */
#include "app/table/ChatListItem.h"

#include "app/controls/ItemCanvas.h"
#include "app/table/ChatLineDelegate.h"
#include "app/table/ChatLinesModel.h"

#include "engine/foundation/Colors.h"
#include "engine/foundation/ServerText.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>

namespace varnel {

// The delegate cannot be copied and is held by reference, so it must outlive the item. hold_ works
// through the callbacks: one gives the bar as it stands, one sets an offset, one repaints the bar.
ChatListItem::ChatListItem(const ChatLineDelegate& delegate, const QColor& background)
    : delegate_(delegate)
    , background_(background)
    , hold_([this] { return scrollBar(); }, [this](int offset) { setOffset(offset); },
            [this] {
                if (canvas() && bar_)
                    canvas()->update(scrollBarRect());
            })
{
    setTakesPointer(true);
    setTabStop(true);
    setAccessibleRole(QAccessible::List);
}

void ChatListItem::setModel(ChatLinesModel* model)
{
    model_ = model;
    // The other tab's lines: the keyboard starts again at the newest.
    currentKey_.reset();
    // Laid out before anyone is told, so that places asked for in response are those of the new
    // model. The offset is kept, clamped to the new content.
    relayout();
    changed();
    rowsReset();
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
    // tops_ has one entry more than there are rows; another size means the model has changed since
    // the last layout, and no place can be given.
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
        // Takes the scroll in: a view top of 10, an offset of 30 and tops of 50 and 74 give an
        // anchor from 30 to 54.
        const int viewTop = rowsRect().top() - offset_;
        return Anchor{serial, viewTop + tops_[std::size_t(row)], viewTop + tops_[std::size_t(row) + 1], lineWidth_,
                      bar_};
    }
    return std::nullopt;
}

// Rows leave at the start and come at the end, so those that stay all move as far as the row in
// before. That holds only while the line width, the bar and the row's height are unchanged;
// otherwise, or when the row is gone, the whole item counts as changed.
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
    // As a scroll bar widget, only when its handle moved or an end came or
    // went: a line at a long list's end mostly leaves it as drawn.
    if (bar_ && barDrawn_ != scrollBar().look())
        owner->update(scrollBarRect());
}

QRect ChatListItem::rowsRect() const
{
    const QRect area = rect().toRect();
    const int height = std::max(0, area.height() - 2 * inset);
    return QRect(area.left(), area.top() + inset, lineWidth_, height);
}

// Empty for a row not laid out, which includes one the model has gained since the last relayout.
// The place may lie outside the view.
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
    // Running sums with a leading 0: heights 24, 40 and 24 give 0, 24, 64, 88. A row spans its own
    // entry to the next, and the last entry is the height of all rows.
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
    const int barWidth = PaintedScrollBar::width(canvas());
    // The rows outgrow the view: the scroll bar takes its width from them.
    // The width used last is tried first, its heights kept.
    const int narrow = std::max(1, area.width() - barWidth);
    // Bar and wrapping depend on each other: a bar narrows the rows, which may make them higher. A
    // bar already there goes only if the rows fit at full width too. Without one, rows 210 high in
    // a view of 200 bring it in and are measured again, narrower.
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
    // Comes after tops_ and lineWidth_ are set, as the anchor is worked out from both.
    offset_ = std::clamp(offset_, 0, maximumOffset());
    laidOut_ = lastRow();
}

void ChatListItem::rowsChanged(RowChange change, int first, int last)
{
    // This and the anchor are read before relayout, which may clamp the offset and overwrites
    // laidOut_.
    const bool followed = showsEnd();
    const std::optional<Anchor> before = laidOut_;
    relayout();
    if (followed)
        offset_ = maximumOffset();
    showMove(before);
    contentChanged();
    switch (change) {
    case RowChange::added: rowsAdded(first, last); break;
    case RowChange::removed: rowsRemoved(first, last); break;
    case RowChange::reset: rowsReset(); break;
    }
}

PaintedScrollBar ChatListItem::scrollBar() const
{
    PaintedScrollBar bar(canvas(), scrollBarRect(), maximumOffset(), offset_, singleStep(), pageStep(), background_);
    hold_.dress(bar);
    return bar;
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
        // upper_bound finds the first top past the offset, so the row before it reaches into the
        // view: with tops 0, 24, 64, 88 an offset of 30 starts at row 1, and so does 24, where row
        // 0 has just ended. The last entry is the end of the rows, not a row, hence top + 1.
        for (auto top = first == tops_.begin() ? first : first - 1; top + 1 < tops_.end(); ++top) {
            const int row = int(top - tops_.begin());
            const QRect place = rowRect(row);
            if (place.top() >= view.bottom() + 1)
                break;
            delegate_.paint(painter, *model_, row, place, view.size(), background_);
        }
        // The line the keyboard is on, framed while the keyboard is here.
        if (const int current = hasKeyboard() ? currentRow() : -1; current >= 0) {
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(tessaly::Colors::accentText(), 1));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(QRectF(rowRect(current)).adjusted(3.5, 0.5, -3.5, -0.5), 3, 3);
        }
        painter.restore();
    }
    if (bar_) {
        const PaintedScrollBar bar = scrollBar();
        const QRect place = scrollBarRect();
        const BarLook look{bar.look(), place, background_.rgba()};
        painter.drawPixmap(place.topLeft(), barPicture_.at(painter, place, look, [&](QPainter& on) { bar.paint(on); }));
        // Kept for showMove, which repaints the bar after a move only when its look differs from
        // this.
        barDrawn_ = look.look;
    }
}

void ChatListItem::mouseDown(const QPointF& point)
{
    if (bar_)
        hold_.mouseDown(point);
}

void ChatListItem::mouseDragged(const QPointF& point)
{
    if (bar_)
        hold_.mouseDragged(point);
}

void ChatListItem::mouseUp(const QPointF&)
{
    // Passed on without asking bar_: the bar may have gone since the press, and the hold still has
    // to hear of the release.
    hold_.mouseUp();
}

void ChatListItem::pointerMoved(const QPointF& point)
{
    if (bar_)
        hold_.pointerMoved(point);
}

void ChatListItem::pointerLeft()
{
    hold_.pointerLeft();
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
        // A notch is 120: at 3 lines and a step of 24 it moves 72 pixels. A positive delta goes
        // towards the top, so it is taken off the offset.
        delta = qRound(std::clamp<qreal>(lines, -pageStep(), pageStep()));
    }
    setOffset(offset_ - delta);
    return true;
}

bool ChatListItem::keyPressed(QKeyEvent& event)
{
    const int rows = accessibleRowCount();
    const int current = currentRow();
    // A page: the rows the view holds, at least one.
    const int page = std::max(1, pageStep() / std::max(1, singleStep()));
    int to = -1;
    switch (event.key()) {
    case Qt::Key_Up: to = current - 1; break;
    case Qt::Key_Down: to = current + 1; break;
    case Qt::Key_PageUp: to = current - page; break;
    case Qt::Key_PageDown: to = current + page; break;
    case Qt::Key_Home: to = 0; break;
    case Qt::Key_End: to = rows - 1; break;
    default: return false;
    }
    // An empty list still takes the key but moves nothing: std::clamp must not be given an upper
    // bound, here -1, below its lower one.
    if (rows > 0)
        moveCurrentTo(std::clamp(to, 0, rows - 1));
    return true;
}

int ChatListItem::currentRow() const
{
    const int rows = accessibleRowCount();
    if (rows == 0)
        return -1;
    // The line moved to, while it is still in the list; else the newest.
    const int moved = currentKey_ ? accessibleRowOf(*currentKey_) : -1;
    return moved >= 0 ? moved : rows - 1;
}

void ChatListItem::moveCurrentTo(int row)
{
    const int before = currentRow();
    // From here the line is pinned: even if it is the newest, later lines no longer take the
    // keyboard with them.
    currentKey_ = model_->serialAt(row);
    // Shown whole: scrolled up to its top, or down to its bottom.
    const QRect place = rowRect(row);
    const QRect view = rowsRect();
    // For a row higher than the view, min keeps its top in sight: with a view from 0 to 199, a row
    // from 190 to 489 scrolls by 190, not 290. This runs even when the row was already current, as
    // the list may have been scrolled away from it.
    if (place.top() < view.top())
        setOffset(offset_ - (view.top() - place.top()));
    else if (place.bottom() > view.bottom())
        setOffset(offset_ + std::min(place.bottom() - view.bottom(), place.top() - view.top()));
    if (row == before)
        return;
    changed();
    if (canvas())
        tellCurrentRow(*canvas(), *this);
}

bool ChatListItem::hasKeyboard() const
{
    return canvas() && canvas()->hasFocus() && canvas()->focusedItem() == this;
}

QString ChatListItem::accessibleText() const
{
    QStringList rows;
    if (model_)
        for (const ChatLine& line : model_->lines())
            rows.append(line.readerText());
    return rows.join(u'\n');
}

int ChatListItem::accessibleRowCount() const
{
    return model_ ? model_->rowCount() : 0;
}

ItemRow ChatListItem::accessibleRow(int row) const
{
    const ChatLine* line = model_ ? model_->lineAt(row) : nullptr;
    if (!line)
        return {};
    const QRect place = rowRect(row);
    const QRect view = rowsRect();
    // The place is cut to the part in view; a row scrolled out keeps its key and text, with an
    // empty place.
    return {model_->serialAt(row), line->readerText(), tessaly::withoutIsolates(line->sender), place & view,
            place.intersects(view)};
}

int ChatListItem::accessibleRowOf(quint64 key) const
{
    // Asked mostly of the newest lines: looked for from the end.
    for (int row = accessibleRowCount() - 1; row >= 0; --row)
        if (model_->serialAt(row) == key)
            return row;
    // currentRow takes this as the line having left the list, and goes back to the newest.
    return -1;
}

} // namespace varnel
