#include "app/table/WaitingListView.h"

#include "app/controls/ButtonItem.h"
#include "app/controls/SkinImages.h"
#include "app/controls/TextItem.h"
#include "app/table/SurfaceLayer.h"
#include "engine/account/UserManager.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/Skin.h"
#include "engine/foundation/ThemedImages.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/TableManager.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QWheelEvent>

#include <algorithm>

namespace varnel {

using tessaly::LocalizationKeys;

namespace {

// A name to a screen reader, where the list shows it; the list draws it.
class NameRow final : public PaintedItem {
public:
    NameRow()
    {
        setAccessibleRole(QAccessible::ListItem);
        setPainted(false);
    }
    void paint(QPainter&) const override {}
};

QStyle* listStyle()
{
    return QApplication::style();
}

} // namespace

WaitingListView::Names::Names()
    : hold_([this] { return scrollBar(); }, [this](int row) { scrollTo(row); },
            [this] {
                if (canvas() && overflows())
                    canvas()->update(scrollBarPlace());
            })
{
    // Its rows and its scroll bar take the mouse and the wheel, long or
    // short, as the list view over the table did: none reaches what lies
    // under the list.
    setTakesPointer(true);
    setAccessibleRole(QAccessible::List);
}

WaitingListView::Names::~Names() = default;

void WaitingListView::Names::setNames(const QStringList& names)
{
    if (names == names_)
        return;
    names_ = names;
    first_ = std::clamp(first_, 0, std::max(0, int(names_.size()) - wholeRows()));
    changed();
}

int WaitingListView::Names::wholeRows() const
{
    return std::max(0, rowsPlace().height() / rowHeight);
}

void WaitingListView::Names::scrollTo(int row)
{
    const int first = std::clamp(row, 0, std::max(0, int(names_.size()) - wholeRows()));
    if (first == first_)
        return;
    first_ = first;
    changed();
    if (onScroll)
        onScroll();
}

bool WaitingListView::Names::wheeled(QWheelEvent& event)
{
    // As a list view scrolling by items: the desktop's lines a notch.
    const int rows = -event.angleDelta().y() * QApplication::wheelScrollLines() / 120;
    if (rows == 0 || !overflows())
        return false;
    scrollTo(first_ + rows);
    return true;
}

QRect WaitingListView::Names::scrollBarPlace() const
{
    const QRect place = rect().toRect();
    const int width = PaintedScrollBar::width(canvas());
    return {place.right() + 1 - width, place.top(), width, place.height()};
}

QRect WaitingListView::Names::rowsPlace() const
{
    const QRect place = rect().toRect();
    // Whole rows do not depend on the bar: it takes the side only.
    if (names_.size() * rowHeight > place.height())
        return place.adjusted(0, 0, -scrollBarPlace().width(), 0);
    return place;
}

QRectF WaitingListView::Names::rowRect(int row) const
{
    const QRect rows = rowsPlace();
    return QRectF(QRect(rows.left(), rows.top() + (row - first_) * rowHeight, rows.width(), rowHeight).intersected(rows));
}

void WaitingListView::Names::paint(QPainter& painter) const
{
    const QRect rows = rowsPlace();
    painter.setClipRect(rows, Qt::IntersectClip);
    painter.setFont(tessaly::Fonts::customFont(13));
    painter.setPen(Qt::white);
    // The list view's text margin at either side of a row.
    const int margin = listStyle()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1;
    for (int row = first_; row < names_.size(); ++row) {
        const QRect place(rows.left(), rows.top() + (row - first_) * rowHeight, rows.width(), rowHeight);
        if (place.top() > rows.bottom())
            break;
        painter.drawText(place.adjusted(margin, 0, -margin, 0), Qt::AlignLeft | Qt::AlignVCenter, names_.at(row));
    }
    if (!overflows())
        return;
    painter.setClipping(false);
    scrollBar().paint(painter);
}

PaintedScrollBar WaitingListView::Names::scrollBar() const
{
    // Over no background of its own, as the list view's was.
    PaintedScrollBar bar(canvas(), scrollBarPlace(), int(names_.size()) - wholeRows(), first_, 1, wholeRows(),
                         Qt::transparent);
    hold_.dress(bar);
    return bar;
}

void WaitingListView::Names::mouseDown(const QPointF& point)
{
    if (overflows())
        hold_.mouseDown(point);
}

void WaitingListView::Names::mouseDragged(const QPointF& point)
{
    if (overflows())
        hold_.mouseDragged(point);
}

void WaitingListView::Names::mouseUp(const QPointF&)
{
    hold_.mouseUp();
}

void WaitingListView::Names::pointerMoved(const QPointF& point)
{
    if (overflows())
        hold_.pointerMoved(point);
}

void WaitingListView::Names::pointerLeft()
{
    hold_.pointerLeft();
}

WaitingListView::WaitingListView(ItemCanvas& canvas)
    : ItemGroup(canvas)
    // A text item without text: the panel's background, under the rest.
    , box_(add(std::make_unique<TextItem>(Qt::transparent, Qt::AlignLeft)))
    // A label's look: the skin's text colour.
    , caption_(add(std::make_unique<TextItem>(tessaly::Skin::shared().config().colors.textColor, Qt::AlignCenter)))
    , names_(add(std::make_unique<Names>()))
    , joinLeaveButton_(add(std::make_unique<ButtonItem>()))
    , exitButton_(add(std::make_unique<ButtonItem>()))
    , request_(&canvas, [this] { reloadList(); })
{
    box_->setBox(QColor(0, 0, 0, qRound(0.4 * 255)), 8);
    // As the panel's widget did, the whole panel keeps a press from the
    // table under it, its caption and margins too.
    box_->setBlocksPointer(true);
    caption_->setFont(tessaly::Fonts::customFont(14));
    exitButton_->setImage(SkinImages::pixmap(tessaly::ThemedImages::back()));
    exitButton_->setAccessibleName(tessaly::LocalizationKeys::collapseWaitingList());
    exitButton_->setPressAction([this] { toggleShown(); });
    joinLeaveButton_->setImage(SkinImages::ctaMain());
    joinLeaveButton_->setPressAction([this] { joinToggle(); });
    names_->onScroll = [this] { updateRows(); };
    for (PaintedItem* item : std::initializer_list<PaintedItem*>{box_, caption_, names_, joinLeaveButton_, exitButton_})
        item->setZ(SurfaceLayer::waitingList);
    addListener(tessaly::NotificationNames::languageChange, &WaitingListView::localize);
    localize();
}

WaitingListView::~WaitingListView() = default;

void WaitingListView::localize()
{
    if (!canvas())
        return;
    caption_->setText(LocalizationKeys::waitingList());
    names_->setAccessibleName(LocalizationKeys::waitingList());
    const auto name = userName();
    title(name && isWaiting(listArray_, *name));
}

bool WaitingListView::isWaiting(const QStringList& names, const QString& userName)
{
    return !userName.isEmpty() && names.contains(userName, Qt::CaseSensitive);
}

std::optional<QString> WaitingListView::userName() const
{
    const auto& user = tessaly::UserManager::shared().currentUser();
    if (!user)
        return std::nullopt;
    return user->username;
}

void WaitingListView::title(bool waiting)
{
    joinLeaveButton_->setTitle(waiting ? LocalizationKeys::leave() : LocalizationKeys::join(), Qt::white, 14);
}

void WaitingListView::reloadList()
{
    if (!canvas())
        return;
    const auto name = userName();
    const auto table = currentTableID_ ? tessaly::TableManager::shared().activeTableWithId(*currentTableID_) : nullptr;
    if (!table || !name)
        return;
    const bool waiting = isWaiting(listArray_, *name);
    request_.listArrived(waiting);
    title(waiting);
    joinLeaveButton_->setEnabled(table->showWaitingList() && !request_.isPending());
    names_->setNames(listArray_);
    updateRows();
}

void WaitingListView::joinToggle()
{
    const auto name = userName();
    if (!canvas() || !currentTableID_ || !name || request_.isPending())
        return;
    const bool waiting = isWaiting(listArray_, *name);
    request_.sent(!waiting);
    emit waitingListToggled(*currentTableID_, !waiting);
    joinLeaveButton_->setEnabled(false);
}

void WaitingListView::toggleShown()
{
    isShown_ = !isShown_;
    // A collapsed list and button take no clicks and no focus, and are not
    // read: they lie below the window's edge.
    if (canvas())
        setVisible(isVisible());
    emit shownToggled();
}

bool WaitingListView::showsWithGroup(const PaintedItem& item) const
{
    if (&item == box_ || &item == caption_ || &item == exitButton_)
        return true;
    if (!isShown_)
        return false;
    const auto row = std::find(rows_.begin(), rows_.end(), &item);
    return row == rows_.end() || row - rows_.begin() < rowsInView_;
}

void WaitingListView::updateRows()
{
    // Only the rows in view, the one cut at the bottom included: a list of
    // thousands from the server would add an item per name, each addition
    // going over all the surface's items.
    const QStringList& names = names_->names();
    const int first = names_->firstRow();
    int inView = 0;
    while (inView <= names_->wholeRows() && first + inView < names.size() &&
           !names_->rowRect(first + inView).isEmpty())
        ++inView;
    while (rows_.size() < std::size_t(inView)) {
        PaintedItem* row = add(std::make_unique<NameRow>());
        row->setZ(SurfaceLayer::waitingList);
        rows_.push_back(row);
    }
    rowsInView_ = inView;
    for (int i = 0; i < int(rows_.size()); ++i) {
        PaintedItem* row = rows_[std::size_t(i)];
        if (i < inView) {
            row->setAccessibleName(names.at(first + i));
            row->setRect(names_->rowRect(first + i));
        }
        row->setVisible(isVisible() && showsWithGroup(*row));
    }
}

void WaitingListView::place()
{
    const QRect panel = geometry();
    const int w = panel.width();
    const int h = panel.height();
    box_->setRect(panel);
    const QRect exit(w - 40, 0, 40, 40);
    const QRect caption(0, 2, std::max(0, w - 40), 40);
    const QRect join((w - 60) / 2, h - 4 - 40, 60, 40);
    const int top = caption.bottom() + 1;
    const QRect names(0, top, w, std::max(0, join.top() - 4 - top));
    exitButton_->setRect(exit.translated(panel.topLeft()));
    caption_->setRect(caption.translated(panel.topLeft()));
    joinLeaveButton_->setRect(join.translated(panel.topLeft()));
    names_->setRect(names.translated(panel.topLeft()));
    updateRows();
}

} // namespace varnel
