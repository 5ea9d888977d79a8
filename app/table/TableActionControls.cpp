/*
 * Keeps the controls around a poker table in step with the table's model and places them in the
 * window. A refresh looks the model up by table id, then updates the turn controls (betting bar,
 * pre-action boxes, draw buttons) and the panels (waiting list, tournament details, dealer
 * options). The bar and the dealer options are reloaded only when a remembered state tuple
 * differs, so clearing that tuple forces the next reload. Placement is separate: static functions
 * compute frames in window coordinates, and layout() applies them shifted onto the surface.
 */
#include "app/table/TableActionControls.h"

#include "app/controls/ItemCanvas.h"
#include "app/controls/PokerTextField.h"
#include "app/controls/ViewChanges.h"
#include "app/table/BettingView.h"
#include "app/table/BuyChipsPopup.h"
#include "app/table/DealerPopupView.h"
#include "app/table/PreBettingView.h"
#include "app/table/SurfaceLayer.h"
#include "app/table/TableExtraDetailView.h"
#include "app/table/TripleDrawButtonContainer.h"
#include "app/table/WaitingListView.h"
#include "engine/table/PlayerTurnChange.h"
#include "engine/foundation/NotificationCenter.h"
#include "engine/lobby/LobbyTable.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/TableManager.h"

#include <QWidget>

#include <algorithm>

namespace varnel {

namespace {

constexpr qreal waitingListSide = 200;
// The caption and the collapse button.
constexpr qreal waitingListHead = 44;
constexpr QSizeF drawButtonsSize(160, 60);
constexpr qreal drawButtonsInset = 12;
constexpr QSizeF detailsSize(140, 92);
// The tournament details' distance from what they keep clear of, and the
// height of their top line with the box's inset.
constexpr qreal detailsGap = 4;
constexpr qreal detailsLineRoom = 20;
// Narrower than this, a place is no place for a line.
constexpr qreal detailsLeast = 40;
constexpr qreal preActionShare = 0.3;

qreal area(const QRectF& place) { return place.width() * place.height(); }

} // namespace

TableActionControls::TableActionControls(qint64 tableID, QWidget* window, ItemCanvas& surface,
                                         PreBettingView& preActions)
    : QObject(window)
    , tableID_(tableID)
    , window_(window)
    , surface_(surface)
    , bettingView_(new BettingView(surface, *window))
    , preBettingView_(&preActions)
    , tripleDrawButtons_(std::make_unique<TripleDrawButtonContainer>(surface))
    , waitingList_(std::make_unique<WaitingListView>(surface))
    , extraDetail_(std::make_unique<TableExtraDetailView>(surface))
    , buyChipsPopup_(std::make_unique<BuyChipsPopup>(surface, SurfaceLayer::popups))
    , dealerPopup_(std::make_unique<DealerPopupView>(surface, SurfaceLayer::popups))
{
    bettingView_->setObjectName(QStringLiteral("bettingBar"));
    bettingView_->setTableID(tableID);
    bettingView_->setupBetManager();
    // The bar showed the decision as sent: read again whatever it last read.
    connect(bettingView_, &BettingView::turnReopened, this, [this] {
        // Without this reset the unchanged turn would give the same tuple and refresh() would skip
        // the bar.
        barState_.reset();
        refresh();
    });
    bettingView_->hide();
    tripleDrawButtons_->setDelegate(this, this);
    buyChipsPopup_->setObjectName(QStringLiteral("buyIn"));
    dealerPopup_->setObjectName(QStringLiteral("dealerPopup"));
    dealerPopup_->setTableID(tableID);
    // The list's frame depends on whether it is open, so a toggle lays everything out again with
    // the last size given.
    connect(waitingList_.get(), &WaitingListView::shownToggled, this, [this] { layout(size_); });
    // The tournament box counts down with the table's second ticks.
    tessaly::NotificationCenter::shared().addObserver(
        tessaly::NotificationNames::tickSecond,
        [this](const tessaly::Notification& n) {
            // A failed conversion yields 0, so isNumber must hold too before the id counts as a
            // match.
            bool isNumber = false;
            if (n.object.toLongLong(&isNumber) == tableID_ && isNumber && extraDetail_->isVisible())
                extraDetail_->update(tableID_);
        },
        this);
    // And reads the places and stacks again as the tournament's details
    // come, its end's included.
    tessaly::NotificationCenter::shared().addObserver(
        tessaly::NotificationNames::tournamentInfoReceived,
        [this](const tessaly::Notification&) {
            // The notification is not matched to this table; a visible box simply reads its own
            // table again.
            if (extraDetail_->isVisible())
                extraDetail_->update(tableID_);
        },
        this);
}

TableActionControls::~TableActionControls() = default;

void TableActionControls::setTableID(qint64 tableID)
{
    if (tableID == tableID_)
        return;
    tableID_ = tableID;
    bettingView_->setTableID(tableID);
    bettingView_->setupBetManager();
    dealerPopup_->setTableID(tableID);
    // Both tuples belong to the old table. The new one may produce equal values, such as serial 0
    // with no buttons, and would then keep the old table's bar.
    barState_.reset();
    dealerState_.reset();
    refresh();
}

void TableActionControls::refresh()
{
    const auto model = tessaly::TableManager::shared().activeTableWithId(tableID_);
    if (!model) {
        showNoTable();
        return;
    }
    refreshTurn(model);
    refreshPanels(*model);
}

// Unlike refresh(), this leaves everything as it is when the table is gone.
void TableActionControls::refreshPanels()
{
    if (const auto model = tessaly::TableManager::shared().activeTableWithId(tableID_))
        refreshPanels(*model);
}

void TableActionControls::refreshPanels(const tessaly::ActiveTableModel& model)
{
    waitingList_->setVisible(model.showWaitingList());
    waitingList_->setCurrentTableID(tableID_);
    // A table with no summary gets an empty list, which clears the names of an earlier one.
    waitingList_->setListArray(model.summary ? model.summary->waitingListName : QStringList());
    waitingList_->reloadList();

    extraDetail_->setVisible(model.isTournament());
    if (model.isTournament())
        extraDetail_->update(tableID_);

    if (model.dealerStatus) {
        const tessaly::DealerStatus& status = *model.dealerStatus;
        // Absent fields count as an empty string or 0, so a field going from absent to that value
        // is no change. With no dealer status at all, the last tuple is kept.
        const auto dealer = std::make_tuple(status.url.value_or(QString()), status.value2.value_or(0),
                                            status.value3.value_or(0));
        if (dealerState_ != dealer) {
            dealerState_ = dealer;
            dealerPopup_->updateOptions();
        }
    }
}

void TableActionControls::refreshTurn()
{
    if (const auto model = tessaly::TableManager::shared().activeTableWithId(tableID_))
        refreshTurn(model);
    else
        showNoTable();
}

void TableActionControls::refreshTurn(const std::shared_ptr<tessaly::ActiveTableModel>& model)
{
    ++turnRefreshes_;
    const tessaly::PlayerTurnChange* turn = model->playerTurn.get();
    // Another player's turn is treated like no turn: serial 0 and not played.
    const tessaly::PlayerTurnChange* own = turn && turn->isMine() ? turn : nullptr;
    // For example, own turn 7 with the buttons showing gives (7, true, false). Further refreshes
    // with that tuple leave the bar alone; once the turn is played it becomes (7, true, true) and
    // the bar reloads once.
    const auto state = std::make_tuple(own ? own->serial : 0, model->showBettingButtons(), own && own->played);
    if (barState_ != state) {
        barState_ = state;
        ++barReloads_;
        bettingView_->reloadState();
    }
    // The showdown ends the boxes' use, whatever turn the table still holds.
    const bool preActions = model->showPreBettingButtons() && !model->isShowdown();
    preBettingView_->setVisible(preActions);
    // During a card-return turn the boxes may show, but they are not updated from the model here.
    if (preActions && !model->playerReturnCardsTurn)
        preBettingView_->update(model);
    tripleDrawButtons_->setVisible(model->showTripleDrawButtons());
}

void TableActionControls::showNoTable()
{
    // Clearing the tuple makes the bar reload as soon as a table is found again. Here the bar
    // reloads on each call, with no comparison.
    barState_.reset();
    ++barReloads_;
    bettingView_->reloadState();
    preBettingView_->hide();
    tripleDrawButtons_->hide();
}

QList<QWidget*> TableActionControls::stackedControls() const
{
    return {bettingView_->amountTextField()};
}

// The bar sits against the window's right edge, 8 points above its bottom.
QRectF TableActionControls::barFrame(const QSizeF& window, MacGameSize size)
{
    const QSizeF bar = windowMetrics(size).bettingBar;
    return {window.width() - bar.width(), window.height() - 8 - bar.height(), bar.width(), bar.height()};
}

QRectF TableActionControls::preActionFrame(const QRectF& bar)
{
    // The boxes take the lowest 30% of the bar's place: a bar 100 high gives them a strip 30 high
    // with the same bottom edge.
    const qreal height = preActionShare * bar.height();
    return {bar.left(), bar.bottom() - height, bar.width(), height};
}

QRectF TableActionControls::drawButtonsFrame(const QSizeF& window)
{
    return {QPointF(window.width() - drawButtonsInset - drawButtonsSize.width(),
                    window.height() - drawButtonsInset - drawButtonsSize.height()),
            drawButtonsSize};
}

QRectF TableActionControls::waitingListFrame(const QSizeF& window, bool shown)
{
    // The frame stays 200 by 200 when collapsed and just slides down. In a window 600 high its top
    // is at 400 when open and at 556 when collapsed, leaving the 44-point head in view and the
    // rest below the window's edge.
    const qreal top = window.height() - (shown ? waitingListSide : waitingListHead);
    return {window.width() - waitingListSide, top, waitingListSide, waitingListSide};
}

// Tries two places for the box, under the sit-out button and left of the leave button, each fitted
// around keepOut.
QRectF TableActionControls::detailsFrame(const QSizeF& window, MacGameSize size, const QList<QRectF>& keepOut)
{
    const QRectF leave = leaveButtonFrame(window, size);
    const QRectF sitOut = sitOutButtonFrame(window, size);
    // A place with its top right corner where given, cut to what lies clear
    // of keepOut: what stands at its top rows to its left (a seat) narrows
    // it, what stands across them (the table's name) moves it down, and
    // what stands lower down shortens it.
    const auto clearPlace = [&keepOut](QPointF topRight) {
        QRectF place(topRight.x() - detailsSize.width(), topRight.y(), detailsSize.width(), detailsSize.height());
        // Any change can bring the place against a rectangle already checked, so the pass repeats
        // until nothing changes. It ends because the left edge only moves right and the top only
        // moves down, so a rectangle once cleared is not met again.
        for (bool moved = true; moved;) {
            moved = false;
            for (const QRectF& out : keepOut) {
                if (!out.intersects(QRectF(place.left(), place.top(), place.width(), detailsLineRoom)))
                    continue;
                // With the place's right edge at 790, a seat ending at 700 moves the left edge to
                // 704, leaving 86. A seat ending at 760 would leave less than 40, so the place
                // drops below it at full remaining width.
                if (out.right() + detailsGap + detailsLeast <= place.right())
                    place.setLeft(out.right() + detailsGap);
                else
                    place.moveTop(out.bottom() + detailsGap);
                moved = true;
            }
        }
        // Runs after the top line is clear, so what still intersects starts at least 20 below the
        // top, and cutting 4 above it leaves a height of 16 or more. A place from 100 to 192 with
        // a seat at 160 ends at 156.
        for (const QRectF& out : keepOut)
            if (out.intersects(place))
                place.setBottom(std::max(place.top(), std::min(place.bottom(), out.top() - detailsGap)));
        return place;
    };
    const QRectF under = clearPlace({window.width() - 10, sitOut.bottom() + 20});
    const QRectF beside = clearPlace({leave.left() - 8, leave.top()});
    const auto whole = [](const QRectF& place) { return place.size() == detailsSize; };
    // An uncut place under the sit-out button wins, then an uncut one beside the leave button. If
    // both are cut, the larger area decides, and a tie goes to the one under.
    if (whole(under) || (!whole(beside) && area(under) >= area(beside)))
        return under;
    return beside;
}

void TableActionControls::layout(MacGameSize size)
{
    // Remembered for the calls that come without a size: the waiting list's toggle and
    // setDetailsKeepOut().
    size_ = size;
    const QSizeF whole = window_->size();
    const QRectF bar = barFrame(whole, size);
    bettingView_->setGeometry(onSurface(bar));
    preBettingView_->setGeometry(onSurface(preActionFrame(bar)));
    tripleDrawButtons_->setGeometry(onSurface(drawButtonsFrame(whole)));
    waitingList_->setGeometry(onSurface(waitingListFrame(whole, waitingList_->isShown())));
    extraDetail_->setGeometry(onSurface(detailsFrame(whole, size, detailsKeepOut_)));
}

void TableActionControls::setDetailsKeepOut(const QList<QRectF>& keepOut)
{
    // Kept so that later layouts avoid the same rectangles; only the details box depends on them,
    // so only it is placed again.
    detailsKeepOut_ = keepOut;
    extraDetail_->setGeometry(onSurface(detailsFrame(window_->size(), size_, detailsKeepOut_)));
}

QRect TableActionControls::onSurface(const QRectF& frame) const
{
    // The surface spans the window from its origin; a frame is moved only
    // should it lie elsewhere.
    return frame.toRect().translated(-surface_.pos());
}

void TableActionControls::applyGameSize(MacGameSize size)
{
    bettingView_->applyGameSize(size);
    preBettingView_->applyGameSize(size);
    // Also stores the size and places the waiting list, draw buttons and details box.
    layout(size);
}

void TableActionControls::setDiscardCount(int count)
{
    tripleDrawButtons_->updateDiscardButton(count);
}

bool TableActionControls::presentBuyIn(int seconds)
{
    return buyChipsPopup_->open(tableID_, seconds);
}

void TableActionControls::showDealerPopup()
{
    // Updated on each opening, whether or not the dealer status changed since the last refresh.
    dealerPopup_->updateOptions();
    dealerPopup_->show();
}

void TableActionControls::standPatTapped()
{
    // Calls a copy, so a handler that replaces onStandPat while it runs does not destroy itself
    // midway. An unset handler makes the tap do nothing.
    if (auto action = onStandPat)
        action();
}

void TableActionControls::discardTapped()
{
    if (auto action = onDiscard)
        action();
}

} // namespace varnel
