#include "app/table/PreBettingView.h"

#include "app/controls/ItemCanvas.h"
#include "app/controls/ShadowView.h"
#include "app/table/PreBetButton.h"
#include "app/table/SurfaceLayer.h"
#include "engine/account/UserManager.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/Logger.h"
#include "engine/foundation/Skin.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/TableManager.h"

#include <QPainter>
#include <QPixmap>

#include <algorithm>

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

} // namespace

// The boxes' soft shadow, under the strip and reaching past its edges.
// Drawn once per place of the boxes into a picture, which each paint only
// lays down: a blur drawn afresh would cost every repaint of anything under
// or over the boxes.
class PreBettingView::Shadow final : public PaintedItem {
public:
    static constexpr int blur = 6;
    // Each box's shadow falls a little right and down.
    static constexpr QPoint boxOffset{1, 2};

    // The boxes shown, in canvas coordinates, and the strip's place.
    void setBoxes(const QList<QRect>& boxes, const QRect& strip)
    {
        if (boxes == boxes_ && strip == rect().toRect())
            return;
        boxes_ = boxes;
        cache_ = render(boxes, strip);
        setRect(strip);
        changed();
    }

    QRectF paintedRect() const override { return rect().adjusted(-blur, -blur, blur, blur); }

    void paint(QPainter& painter) const override
    {
        painter.drawPixmap(rect().toRect().topLeft() - QPoint(blur, blur), cache_);
    }

private:
    static QPixmap render(const QList<QRect>& boxes, const QRect& strip)
    {
        const ShadowView::Shape shape{QColor(0, 0, 0, int(0.22 * 255)), QPoint(), blur, 0};
        QPixmap pixmap(strip.size() + QSize(2 * blur, 2 * blur));
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        const QPoint origin = strip.topLeft() - QPoint(blur, blur);
        for (const QRect& place : boxes) {
            // The box picture is a pill stretched to the box.
            ShadowView::Shape box = shape;
            box.radius = std::min(place.height() * 22.0 / 48, place.width() * 22.0 / 180);
            ShadowView::paint(painter, QRectF(place.translated(boxOffset - origin)), box);
        }
        return pixmap;
    }

    QList<QRect> boxes_;
    QPixmap cache_;
};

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

PreBettingView::PreBettingView(ItemCanvas& canvas)
    : ItemGroup(canvas),
      fold_(add(std::make_unique<PreBetButton>(LocalizationKeys::fold()))),
      checkCall_(add(std::make_unique<PreBetButton>(LocalizationKeys::check()))),
      callAny_(add(std::make_unique<PreBetButton>(LocalizationKeys::callAny().toUpper()))),
      shadow_(add(std::make_unique<Shadow>())),
      offersCallAny_(tessaly::Skin::shared().config().offersCallAny())
{
    // Added in Tab order; the shadow right under the boxes.
    shadow_->setZ(SurfaceLayer::preActionShadow);
    for (PreBetButton* box : {fold_, checkCall_, callAny_})
        box->setZ(SurfaceLayer::preActions);
    fold_->buttonTap = [this] { tapped(Box::fold); };
    checkCall_->buttonTap = [this] { tapped(Box::checkCall); };
    callAny_->buttonTap = [this] { tapped(Box::callAny); };
    // The boxes draw the themed background at each paint.
    addListener(tessaly::NotificationNames::skinSettingChange, [this](const tessaly::Notification&) {
        for (PreBetButton* box : {fold_, checkCall_, callAny_})
            box->changed();
    });
    addListener(tessaly::NotificationNames::languageChange, [this](const tessaly::Notification&) { localize(); });
}

void PreBettingView::localize()
{
    // The boxes read the table's turn in the new words; without one, the
    // words they were made with.
    const auto table = activeTableID_ ? tessaly::TableManager::shared().activeTableWithId(*activeTableID_) : nullptr;
    if (table && table->playerTurn && table->info && ownBet(*table)) {
        update(table);
        return;
    }
    const QStringList before = labels();
    fold_->setLabel(LocalizationKeys::fold());
    checkCall_->setLabel(LocalizationKeys::check());
    callAny_->setLabel(LocalizationKeys::callAny().toUpper());
    placeForNewLabels(before);
}

QStringList PreBettingView::labels() const
{
    return {fold_->text(), checkCall_->text(), callAny_->text()};
}

void PreBettingView::placeForNewLabels(const QStringList& before)
{
    // The boxes are as wide as their labels need.
    if (labels() != before)
        place();
}

PaintedItem* PreBettingView::shadow() const
{
    return shadow_;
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
    drawn_ = tessaly::TurnToken::of(*table);
    drawnOwnBet_ = *bet;
    const QStringList before = labels();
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
    placeForNewLabels(before);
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
    // Boxes drawn for a hand or a betting round that is over, or still up on
    // the player's own turn: what they read is no turn to come, and nothing
    // is armed. Within a round the highest bet never falls: one below the
    // boxes' is a round they did not see begin.
    const std::optional<tessaly::TurnToken> now = tessaly::TurnToken::of(*table);
    if (!drawn_ || !now || !table->info || !now->sameStreet(*drawn_) || now->highestBet < drawn_->highestBet ||
        turn.isMine()) {
        if (drawn_ && now && !turn.isMine())
            tessaly::debugPrintPretty(this, QStringLiteral("Table %1: pre-action boxes drawn for turn %2 ticked at turn "
                                                           "%3 of another round; nothing armed")
                                                .arg(table->tableID)
                                                .arg(drawn_->turn)
                                                .arg(now->turn));
        button(box)->setChecked(!checked);
        return;
    }
    if (checked) {
        for (Box other : {Box::fold, Box::checkCall, Box::callAny})
            if (other != box)
                button(other)->setChecked(false);
    }
    const std::optional<qint64> bet = ownBet(*table);
    if (checked && !bet) {
        // No seat to arm for: the level is noted, nothing is armed.
        turn.setPreActionMoneyBalance(drawn_->highestBet);
        return;
    }
    Arming arming = arm(box, checked, drawnOwnBet_, drawn_->highestBet);
    if (arming.action != PreAction::callAny && turn.highestBet > arming.level) {
        arming = {tessaly::afterRise(arming.action), 0};
        button(box)->setChecked(boxFor(arming.action) == box);
    }
    turn.setPreActionMoneyBalance(arming.level);
    turn.setPreActionStatus(arming.action);
}

void PreBettingView::applyGameSize(MacGameSize size)
{
    for (PreBetButton* box : {callAny_, fold_, checkCall_})
        box->setLabelSize(windowMetrics(size).preActionLabelSize);
    place();
}

bool PreBettingView::showsWithGroup(const PaintedItem& item) const
{
    return &item != callAny_ || offersCallAny_;
}

void PreBettingView::place()
{
    const QRect strip = geometry();
    const int h = strip.height();
    // A third of the strip less its margins, or as wide as the longest label
    // needs to be written at the class's size: all three alike.
    qreal w = 0.3 * strip.width();
    for (const PreBetButton* box : {fold_, checkCall_, callAny_})
        if (box != callAny_ || offersCallAny_)
            w = std::max(w, PreBetButton::widthToHold(box->text(), tessaly::Fonts::customFont(box->labelSize()), h, w));
    // Boxes grown past the strip reach leftwards, 4 apart, over the bar's
    // place: the bar is down while they are up.
    const qreal gap = std::max<qreal>(4, (strip.width() - 8 - 3 * w) / 2);
    const qreal right = strip.width() - 4;
    const QPointF origin = strip.topLeft();
    callAny_->setRect(QRectF(right - w, 0, w, h).toRect().translated(origin.toPoint()));
    checkCall_->setRect(QRectF(right - 2 * w - gap, 0, w, h).toRect().translated(origin.toPoint()));
    fold_->setRect(QRectF(right - 3 * w - 2 * gap, 0, w, h).toRect().translated(origin.toPoint()));
    QList<QRect> shown{fold_->rect().toRect(), checkCall_->rect().toRect()};
    if (offersCallAny_)
        shown.append(callAny_->rect().toRect());
    shadow_->setBoxes(shown, strip);
}

} // namespace varnel
