#include "app/table/PreBettingView.h"

#include "app/controls/ShadowView.h"
#include "app/controls/ViewChanges.h"
#include "app/table/PreBetButton.h"
#include "engine/account/UserManager.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/Skin.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/TableManager.h"

#include <QPainter>
#include <QPixmap>

namespace varnel {

using tessaly::LocalizationKeys;
using tessaly::PreAction;

namespace {

// The user's bet this round at the table; nothing when not seated there.
std::optional<qint64> ownBet(const tessaly::ActiveTableModel& table)
{
    const auto& user = tessaly::UserManager::shared().currentUser();
    if (!table.info || !user)
        return std::nullopt;
    const tessaly::Player* me = table.info->getPlayerById(user->id);
    if (!me)
        return std::nullopt;
    return me->moneyBid;
}

// The boxes' soft shadow, in the window under the strip so it reaches past
// the strip's edges. Drawn once per size and place of the boxes into a
// picture: a graphics effect would render the strip and blur it again at
// every repaint of anything under or over it.
class PreActionShadow : public ShadowView {
public:
    static constexpr int blur = 6;
    // Each box's shadow falls a little right and down; the view itself
    // covers the strip and the blur around it.
    static constexpr QPoint boxOffset{1, 2};

    PreActionShadow(QWidget* strip, QList<QWidget*> boxes)
        : ShadowView(strip, {QColor(0, 0, 0, int(0.22 * 255)), QPoint(), blur, 0}),
          strip_(strip),
          boxes_(std::move(boxes))
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The boxes are placed after the strip's own resize: read at paint.
        QList<QRect> places;
        for (QWidget* box : std::as_const(boxes_))
            if (box->isVisibleTo(strip_))
                places.append(box->geometry());
        if (places != cachedPlaces_ || cache_.size() != size()) {
            cachedPlaces_ = places;
            cache_ = render(places);
        }
        QPainter(this).drawPixmap(0, 0, cache_);
    }

private:
    QPixmap render(const QList<QRect>& places) const
    {
        QPixmap pixmap(size());
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        for (const QRect& place : places) {
            // The box picture is a pill stretched to the box.
            Shape box = shape();
            box.radius = std::min(place.height() * 22.0 / 48, place.width() * 22.0 / 180);
            paint(painter, QRectF(place.translated(QPoint(blur, blur) + boxOffset)), box);
        }
        return pixmap;
    }

    QWidget* strip_;
    QList<QWidget*> boxes_;
    QList<QRect> cachedPlaces_;
    QPixmap cache_;
};

} // namespace

PreBettingView::Arming PreBettingView::arm(Box box, bool checked, qint64 ownBet, qint64 highestBet)
{
    if (!checked)
        return {};
    const bool toCall = ownBet < highestBet;
    switch (box) {
    case Box::fold: return {toCall ? PreAction::fold : PreAction::checkFold, highestBet};
    case Box::checkCall: return {toCall ? PreAction::call : PreAction::check, highestBet};
    case Box::callAny: return {PreAction::callAny, highestBet};
    }
    return {};
}

std::optional<PreBettingView::Box> PreBettingView::boxFor(PreAction action)
{
    switch (action) {
    case PreAction::callAny: return Box::callAny;
    case PreAction::fold:
    case PreAction::checkFold: return Box::fold;
    case PreAction::call:
    case PreAction::check: return Box::checkCall;
    case PreAction::none: break;
    }
    return std::nullopt;
}

PreBettingView::PreBettingView(QWidget* parent)
    : BaseView(parent)
    , callAny_(new PreBetButton(LocalizationKeys::callAny().toUpper(), this))
    , fold_(new PreBetButton(LocalizationKeys::fold(), this))
    , checkCall_(new PreBetButton(LocalizationKeys::check(), this))
{
    addListener(tessaly::NotificationNames::skinSettingChange, [this](const tessaly::Notification&) {
        for (PreBetButton* box : {callAny_, fold_, checkCall_})
            box->themeChange();
    });
    hide();
    if (parent)
        shadow_ = new PreActionShadow(this, {fold_, checkCall_, callAny_});
    callAny_->setVisible(tessaly::Skin::shared().config().offersCallAny());
    callAny_->setObjectName(QStringLiteral("callAny"));
    fold_->setObjectName(QStringLiteral("preFold"));
    checkCall_->setObjectName(QStringLiteral("checkCall"));
    fold_->buttonTap = [this] { tapped(Box::fold); };
    checkCall_->buttonTap = [this] { tapped(Box::checkCall); };
    callAny_->buttonTap = [this] { tapped(Box::callAny); };
    setTabOrder(fold_, checkCall_);
    setTabOrder(checkCall_, callAny_);
    place();
}

PreBetButton* PreBettingView::button(Box box) const
{
    switch (box) {
    case Box::fold: return fold_;
    case Box::checkCall: return checkCall_;
    case Box::callAny: return callAny_;
    }
    return nullptr;
}

void PreBettingView::update(const std::shared_ptr<tessaly::ActiveTableModel>& table)
{
    if (!table || !table->playerTurn || !table->info)
        return;
    const std::optional<qint64> bet = ownBet(*table);
    if (!bet)
        return;
    activeTableID_ = table->tableID;
    const tessaly::PlayerTurnChange& turn = *table->playerTurn;
    callAny_->setLabel(LocalizationKeys::callAny().toUpper());
    if (*bet < turn.highestBet) {
        const tessaly::Player* me = table->info->myPlayer();
        const QString amount = turn.getCallValueString(table->tableCurrency().value_or(tessaly::Currency{}),
                                                       me ? me->moneyBid : 0);
        fold_->setLabel(LocalizationKeys::fold());
        checkCall_->setLabel(LocalizationKeys::call().toUpper() + QStringLiteral("\n(") + amount + u')');
    } else {
        fold_->setLabel(LocalizationKeys::checkNFold());
        checkCall_->setLabel(LocalizationKeys::check());
    }
    const std::optional<Box> armed = boxFor(turn.getPreActionStatus());
    for (Box box : {Box::fold, Box::checkCall, Box::callAny})
        button(box)->setChecked(armed == box);
}

void PreBettingView::tapped(Box box)
{
    const bool checked = button(box)->isChecked();
    const auto table = activeTableID_ ? tessaly::TableManager::shared().activeTableWithId(*activeTableID_) : nullptr;
    if (!table || !table->playerTurn)
        return;
    tessaly::PlayerTurnChange& turn = *table->playerTurn;
    if (checked) {
        for (Box other : {Box::fold, Box::checkCall, Box::callAny})
            if (other != box)
                button(other)->setChecked(false);
    }
    const std::optional<qint64> bet = ownBet(*table);
    if (checked && !bet) {
        // No seat to arm for: the level is noted, nothing is armed.
        turn.setPreActionMoneyBalance(turn.highestBet);
        return;
    }
    const Arming arming = arm(box, checked, bet.value_or(0), turn.highestBet);
    turn.setPreActionMoneyBalance(arming.level);
    turn.setPreActionStatus(arming.action);
}

void PreBettingView::applyGameSize(MacGameSize size)
{
    for (PreBetButton* box : {callAny_, fold_, checkCall_})
        box->setLabelSize(windowMetrics(size).preActionLabelSize);
}

void PreBettingView::resizeEvent(QResizeEvent* event)
{
    BaseView::resizeEvent(event);
    place();
}

void PreBettingView::place()
{
    const qreal w = 0.3 * width();
    const int h = height();
    placeView(fold_, QRectF(4, 0, w, h).toRect());
    placeView(checkCall_, QRectF((width() - w) / 2, 0, w, h).toRect());
    placeView(callAny_, QRectF(width() - 4 - w, 0, w, h).toRect());
}

} // namespace varnel
