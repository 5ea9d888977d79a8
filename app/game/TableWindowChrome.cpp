/*
 * Puts the window's buttons, bottom bar and break notice on the table surface and keeps their
 * visibility, words and places in step with the table model. build() has to run before a refresh,
 * since the refresh methods use the button pointers unchecked; layoutControls() returns early
 * until then. A press reads the current table from the window, then sends a request through the
 * shared socket or opens a question or the buy-chips panel. Places are worked out in window
 * coordinates and shifted onto the surface at the end. The break notice holds a cut-out of the
 * shown buttons, so changes in their visibility or place finish with uncoverButtons().
 */
#include "app/game/TableWindowChrome.h"

#include "app/controls/ImageItem.h"
#include "app/controls/LabelText.h"
#include "app/controls/OverlayView.h"
#include "app/controls/SkinImages.h"
#include "app/controls/Stacking.h"
#include "app/controls/ViewChanges.h"
#include "app/game/BottomReplayerView.h"
#include "app/game/GameBottomContainerView.h"
#include "app/game/TableWindow.h"
#include "app/game/MacGameContainerView.h"
#include "app/game/PauseView.h"
#include "app/game/TableBuyChips.h"
#include "app/game/TableDealerPicture.h"
#include "app/game/TableDrawControls.h"
#include "app/game/TableQuestions.h"
#include "app/game/TableReplayerControls.h"
#include "app/table/FoldCardsCV.h"
#include "app/table/HandView.h"
#include "app/table/PokerPlayerCell.h"
#include "app/table/SurfaceLayer.h"
#include "app/table/TableActionControls.h"
#include "engine/account/CurrencyManager.h"
#include "engine/connection/Socket.h"
#include "engine/foundation/Engine.h"
#include "engine/foundation/Localization.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/ThemedImages.h"
#include "engine/lobby/Player.h"
#include "engine/lobby/PlayerStatus.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/TableInfo.h"
#include "engine/table/TableManager.h"

#include <QFontMetricsF>
#include <QPointer>
#include <QRegion>
#include <QWidget>

namespace varnel {

using tessaly::LocalizationKeys;

namespace {

// Turns each space into a line break, so a phrase of two words stands on two lines. The text is
// taken by value, which leaves the caller's string as it was.
QString linesForSpaces(QString text)
{
    return text.replace(QLatin1Char(' '), QLatin1Char('\n'));
}

ButtonItem* cornerButton(ItemCanvas& surface, const QString& accessibleName, std::function<void()> action)
{
    // The surface takes ownership of the item; the pointer handed back, and kept in the chrome's
    // fields, only borrows it.
    auto* button = surface.add(std::make_unique<ButtonItem>());
    button->setZ(SurfaceLayer::windowButtons);
    button->setAccessibleName(accessibleName);
    button->setPressAction(std::move(action));
    return button;
}

} // namespace

TableWindowChrome::TableWindowChrome(TableWindow& window) : window_(window) {}

// Defined here, where GameBottomContainerView and PauseView are complete types: the header only
// declares them, and unique_ptr needs the full type to delete them.
TableWindowChrome::~TableWindowChrome() = default;

void TableWindowChrome::build()
{
    // Turns null when the window's lifetime object is destroyed. The callbacks below hold it
    // beside a bare this and test it first, so a press that comes too late touches nothing.
    QPointer<QObject> alive(window_.lifetime());
    auto act = [alive, this](void (TableWindowChrome::*action)()) {
        return [alive, this, action] {
            if (alive)
                (this->*action)();
        };
    };

    MacGameContainerView& surface = *window_.gameContainerView();
    buyChipsBtn_ = cornerButton(surface, LocalizationKeys::addChips(), act(&TableWindowChrome::buyChipsTapped));
    buyChipsBtn_->setImage(SkinImages::pixmap(tessaly::ThemedImages::buyChips()));
    buyChipsBtn_->setVisible(false);

    // Has no name of its own yet: the words depend on r2tEnabled_ and come from updateR2TButton()
    // below.
    r2TButton_ = cornerButton(surface, QString(), act(&TableWindowChrome::toggleR2T));
    r2TButton_->setAnimate(false);
    r2TButton_->setVisible(false);
    updateR2TButton();

    // The one corner button not hidden here, and refreshWindowControls() leaves its visibility
    // alone, so the way out does not depend on the table's rules.
    leaveBtn_ = cornerButton(surface, LocalizationKeys::leaveTable(), act(&TableWindowChrome::leaveTapped));
    leaveBtn_->setAnimate(false);
    leaveBtn_->setImage(SkinImages::pixmap(tessaly::ThemedImages::topBarExit()));

    backOrSitoutBtn_ = cornerButton(surface, LocalizationKeys::sitout(), act(&TableWindowChrome::changeStatus));
    backOrSitoutBtn_->setAnimate(false);
    backOrSitoutBtn_->setImage(SkinImages::pixmap(tessaly::ThemedImages::tabInactive()));
    backOrSitoutBtn_->setVisible(false);

    leaveSeatButton_ = cornerButton(surface, LocalizationKeys::leaveSeat(), act(&TableWindowChrome::leaveSeatTapped));
    leaveSeatButton_->setAnimate(false);
    leaveSeatButton_->setImage(SkinImages::pixmap(tessaly::ThemedImages::tabInactive()));
    leaveSeatButton_->setVisible(false);

    postBigBlindButton_ = cornerButton(surface, QString(), act(&TableWindowChrome::postBigBlindTapped));
    postBigBlindButton_->setImage(SkinImages::pixmap(tessaly::ThemedImages::ctaSelected()));
    postBigBlindButton_->setVisible(false);

    askRabbitHuntingButton_ =
        cornerButton(surface, LocalizationKeys::rabbitHunting(), act(&TableWindowChrome::askRabbitHunting));
    askRabbitHuntingButton_->setImage(SkinImages::pixmap(tessaly::ThemedImages::ctaSelected()));
    askRabbitHuntingButton_->setVisible(false);
    // Needs the buttons above to exist, but runs before the bottom bar is made; localize()
    // therefore checks the bar for null.
    localize();

    gameBottomContainerView_ = std::make_unique<GameBottomContainerView>(surface);
    // The table is looked up at the click, not now, so the request carries the ID of the table
    // shown at that moment.
    gameBottomContainerView_->onStraddleClick = [alive, this](bool on) {
        if (!alive)
            return;
        if (const auto model = window_.table())
            tessaly::Socket::shared().setStraddleForTable(model->tableID, on);
    };

    // Made last: uncoverButtons() takes a notice that exists as proof that the buttons and the
    // bottom bar do too.
    breakView_ = std::make_unique<PauseView>(surface);
}

// The bounty badge under the pot: the table's bounty ring in the table's
// currency, hidden while there is none.
void TableWindowChrome::showDealerBounty(MacGameContainerView& surface, const tessaly::ActiveTableModel& model)
{
    // Missing table info counts as no bounty, as does a ring of zero or below.
    if (!model.info || model.info->bountyPotRing < 1) {
        surface.hideDealerBounty();
        return;
    }
    // With no table currency a default one stands in. The division is done in doubles to keep
    // fractions: a ring of 2550 with a multiplier of 100 gives 25.5, and with a multiplier of 0 it
    // stays 2550.
    const tessaly::Currency currency = model.tableCurrency().value_or(tessaly::Currency{});
    // A currency without its multiplier counts in whole units.
    const double amount = double(model.info->bountyPotRing) / double(currency.multiplier > 0 ? currency.multiplier : 1);
    surface.showDealerBounty(LocalizationKeys::bounty() + QStringLiteral(": ") +
                             tessaly::CurrencyManager::showValueForFloat(amount, true, false, false, currency));
}

// Also reached from changeStatus() when the player's status is cashier. A cash table opens the
// buy-chips panel; a tournament asks about an add-on during a break and about a rebuy at other
// times.
void TableWindowChrome::buyChipsTapped()
{
    const auto model = window_.table();
    if (!model)
        return;
    if (!model->isTournament()) {
        window_.buyChips()->show(30);
        return;
    }
    window_.questions()->presentQuestion(model->isBreak() ? MacGamePopupType::addon : MacGamePopupType::rebuy, 0, true);
}

void TableWindowChrome::changeStatus()
{
    // A second press while the first waits for its answer is dropped, so the same change is not
    // requested twice.
    if (backOrSitoutTapped_)
        return;
    const auto model = window_.table();
    // Null when the table, its info or the player's own seat is missing. The return below comes
    // before the guard is set, so a press that sends nothing does not block the next one.
    const tessaly::Player* me = model && model->info ? model->info->myPlayer() : nullptr;
    if (!me || !me->status)
        return;
    // Leaves before the guard is set, as no status request goes out on this path.
    if (*me->status == tessaly::PlayerStatus::cashier) {
        buyChipsTapped();
        return;
    }
    // Guarded only while a request is on its way; the seat-status event, a
    // reload or the time-out lifts the guard, so the button never goes dead.
    backOrSitoutTapped_ = true;
    // Ties the time-out to its own press. If press 1 is answered and press 2 follows before the
    // first timer fires, that timer holds 1, finds statusPress_ at 2 and leaves the second guard
    // standing.
    const int press = ++statusPress_;
    tessaly::Socket::shared().changeTableStatus(tessaly::rawValue(tessaly::nextMessage(*me->status)), model->info->tableID);
    QPointer<QObject> alive(window_.lifetime());
    tessaly::Engine::current().scheduler().singleShot(TableWindow::statusAnswerTimeoutMs, window_.lifetime(),
                                                      [alive, this, press] {
                                                          if (alive && statusPress_ == press)
                                                              backOrSitoutTapped_ = false;
                                                      });
}

// Asks for the opposite of r2tEnabled_ without changing it here. The field and the button's look
// change through setR2tEnabled() and updateR2TButton(), so a second press before that sends the
// same value again.
void TableWindowChrome::toggleR2T()
{
    if (const auto model = window_.table())
        tessaly::Socket::shared().setRunItTwice(model->tableID, !r2tEnabled_);
}

void TableWindowChrome::postBigBlindTapped()
{
    const auto model = window_.table();
    if (!model || !model->info)
        return;
    // Cleared before the controls reload because refreshHandButtons() shows the button by this
    // flag; the request follows with the number of the current hand.
    model->postBigBlind = false;
    window_.reloadTableControls();
    tessaly::Socket::shared().postBigBlind(model->tableID, model->info->handNumber());
}

void TableWindowChrome::askRabbitHunting()
{
    const auto model = window_.table();
    if (!model || !model->info)
        return;
    // The same order as in postBigBlindTapped(): the model first, then the controls, then the
    // request.
    model->updateRabbitHuntingAvailableTo(false);
    window_.reloadTableControls();
    tessaly::Socket::shared().askRabbitHunting(model->tableID, model->info->handNumber());
}

// Without table info no hand is known to be at stake, so the request goes out at once, with no
// question.
void TableWindowChrome::leaveSeatTapped()
{
    const auto model = window_.table();
    if (!model)
        return;
    // Standing up folds a hand the player is in: asked first, as leaving
    // the table is.
    if (model->info && model->info->imInTheHand())
        window_.presentQuestion(MacGamePopupType::leaveSeat, 0, true);
    else
        tessaly::Socket::shared().changeTableStatus(tessaly::rawValue(tessaly::PlayerStatus::leaveSeat), model->tableID);
}

// Picture and title both follow r2tEnabled_. setR2tEnabled() only stores the value, so this has to
// be called after it for the button to show the change.
void TableWindowChrome::updateR2TButton()
{
    const std::optional<QPixmap> image = SkinImages::skinned(r2tEnabled_ ? QStringLiteral("r2t_on") : QStringLiteral("r2t_off"));
    r2TButton_->setImage(image);
    r2TButton_->setTitle(tessaly::clean(r2tEnabled_ ? QStringLiteral("TEXT.R2T.ON") : QStringLiteral("TEXT.R2T.OFF")),
                         Qt::white, 15);
}

void TableWindowChrome::localize()
{
    buyChipsBtn_->setAccessibleName(LocalizationKeys::addChips());
    leaveBtn_->setAccessibleName(LocalizationKeys::leaveTable());
    askRabbitHuntingButton_->setTitle(LocalizationKeys::rabbitHunting(), Qt::white, 12.4);
    // On two lines; heard on one.
    postBigBlindButton_->setTitle(tessaly::clean(QStringLiteral("TEXT.POSTBIGBLIND")), Qt::white, 15);
    updateR2TButton();
    if (gameBottomContainerView_)
        gameBottomContainerView_->localize();
}

// Refreshes words and figures, not which buttons are shown. With no table it returns at once and
// the last ones stay.
void TableWindowChrome::updateBottomButtons()
{
    const auto model = window_.table();
    if (!model)
        return;
    updateStatusTitles(*model);
    window_.setHandStrength(model->tableHandStrength());
    showDealerBounty(*window_.gameContainerView(), *model);
    window_.updateHandIDViews();
}

void TableWindowChrome::updateStatusTitles(const tessaly::ActiveTableModel& model)
{
    const qreal label = windowMetrics(window_.gameSize()).labelSize;
    // One button serves both ways: a ready player is offered to sit out, and any other status is
    // offered the way back.
    const bool ready = model.myPlayerStatus == tessaly::PlayerStatus::ready;
    const QString status = ready ? LocalizationKeys::sitout() : linesForSpaces(LocalizationKeys::imBack());
    const QString leaveSeat = linesForSpaces(LocalizationKeys::leaveSeat());
    // The titles' words differ in length with the status and the language;
    // the same words at another size come with a layout of the window.
    const bool reworded = backOrSitoutBtn_->text() != status || leaveSeatButton_->text() != leaveSeat;
    // Read as one phrase: "I'm back", not a word a line.
    backOrSitoutBtn_->setTitle(status, Qt::white, label);
    leaveSeatButton_->setTitle(leaveSeat, Qt::white, label);
    // The frames are measured from the titles, so new words need new places. The comparison stands
    // before setTitle(), which would otherwise overwrite the words it compares with.
    if (reworded) {
        // Placed first, because uncoverButtons() reads the buttons' rectangles.
        placeSideButtons();
        uncoverButtons();
    }
}

void TableWindowChrome::placeSideButtons()
{
    if (!backOrSitoutBtn_)
        return;
    QWidget* root = window_.view();
    const qreal corner = windowMetrics(window_.gameSize()).cornerButton;
    // Measures the title as it stands now, so titles have to be set before placing. With flags 0
    // line breaks count, and a title of two lines is measured two lines high.
    const auto titleSize = [](const ButtonItem* button) {
        return QFontMetricsF(button->titleFont()).size(0, button->text());
    };
    const QRectF sitout = sideButtonFrame(sitOutButtonFrame(root->size(), window_.gameSize()), titleSize(backOrSitoutBtn_));
    placeButton(backOrSitoutBtn_, sitout.toRect());
    // Hangs from the sit-out button's final frame: right edges in line, 16 below. With that
    // frame's right at 790, its bottom at 150 and a corner size of 60, it starts from (730, 166).
    const QRectF leaveSeat(sitout.right() - corner, sitout.bottom() + 16, corner, corner);
    placeButton(leaveSeatButton_, sideButtonFrame(leaveSeat, titleSize(leaveSeatButton_)).toRect());
}

void TableWindowChrome::placeButton(PaintedItem* button, const QRect& place)
{
    button->setRect(QRectF(onSurface(place)));
}

// With the surface at (0, 30) in the window, a place at (8, 58) becomes (8, 28) on the surface.
QRect TableWindowChrome::onSurface(const QRect& place) const
{
    // Given in the window's coordinates, as the widgets beside them are
    // placed; the surface spans the window.
    return place.translated(-window_.gameContainerView()->pos());
}

// The region is a snapshot, not a link to the buttons. After a listed button is shown, hidden or
// moved this has to run again, or the notice keeps the old holes.
void TableWindowChrome::uncoverButtons()
{
    if (!breakView_)
        return;
    // The buttons stand over the notice, as they did as widgets: a player
    // takes the add-on or leaves during the break.
    QRegion clear;
    // Hidden buttons are left out, so the notice dims their places too. toAlignedRect() rounds
    // outward, which keeps a button's partly covered edge pixels clear.
    for (const ButtonItem* button : {buyChipsBtn_, r2TButton_, leaveBtn_, backOrSitoutBtn_, leaveSeatButton_,
                                     postBigBlindButton_, askRabbitHuntingButton_,
                                     gameBottomContainerView_->sitoutCheckBox()})
        if (button->isVisible())
            clear += button->rect().toAlignedRect();
    breakView_->setUncovered(clear);
}

void TableWindowChrome::refreshHandButtons(const tessaly::ActiveTableModel& model)
{
    postBigBlindButton_->setVisible(model.postBigBlind);
    askRabbitHuntingButton_->setVisible(model.showRabbitHunting());
    uncoverButtons();
}

void TableWindowChrome::refreshWindowControls(const tessaly::ActiveTableModel& model)
{
    gameBottomContainerView_->setShowStraddleButton(model.showStraddleButton());
    leaveSeatButton_->setVisible(model.showLeaveSeatButton());
    buyChipsBtn_->setVisible(model.showAddChipsButton());
    r2TButton_->setVisible(model.showR2T());
    backOrSitoutBtn_->setVisible(model.showBackOrSitoutBtn());
    // Comes after the visibilities above, since it ends in uncoverButtons(), which has to see them
    // settled.
    refreshHandButtons(model);
    // May be null, so both branches below test it before switching card selection.
    PokerPlayerCell* mine = window_.gameContainerView()->myPlayerCell();
    if (model.tripleDrawSelectionEnabled()) {
        if (mine) {
            // The cell keeps the callback and could call it late; draw is a bare pointer, used
            // only while the window's lifetime object exists.
            QPointer<QObject> alive(window_.lifetime());
            TableDrawControls* draw = window_.drawControls();
            mine->setCardSelection(true, [alive, draw](const QList<int>& indexes) {
                if (alive)
                    draw->tripleDrawSelectionChanged(indexes);
            });
        }
    } else {
        // Drops the chosen cards even when there is no cell, so a selection does not outlast the
        // draw it was made for.
        window_.drawControls()->clearSelection();
        if (mine)
            mine->setCardSelection(false, nullptr);
    }
    window_.currentHandIDView()->setVisible(model.showHandID());
    window_.previousHandIDView()->setVisible(model.showPreviousHandID());
    // The replay bar shows only in the window whose table is the one being replayed.
    window_.replayer()->bar()->setVisible(model.tableID == tessaly::TableManager::currentReplayerTableID);
    window_.dealer()->picture()->setVisible(model.showDealerTip());
    window_.foldedCV()->update(&model);
}

void TableWindowChrome::layoutControls()
{
    if (!buyChipsBtn_)
        return;
    QWidget* root = window_.view();
    const QRectF whole = root->rect();
    const GameWindowMetrics metrics = windowMetrics(window_.gameSize());
    const qreal corner = metrics.cornerButton;
    placeButton(buyChipsBtn_, QRectF(8, 28, corner, corner).toRect());
    // Stands 10 below the buy-chips button: with a corner size of 60 its top is at 28 + 60 + 10 =
    // 98.
    placeButton(r2TButton_, QRectF(0, 28 + corner + 10, 88, 44).toRect());
    placeButton(leaveBtn_, leaveButtonFrame(whole.size(), window_.gameSize()).toRect());
    placeSideButtons();
    // Flush with the right edge and 8 above the bottom. In a window of 1000 by 700 a bar of 400 by
    // 120 starts at (600, 572); the post-big-blind button, centred on it, starts at (750, 607).
    const QRectF bar(whole.width() - metrics.bettingBar.width(), whole.height() - 8 - metrics.bettingBar.height(),
                     metrics.bettingBar.width(), metrics.bettingBar.height());
    placeButton(postBigBlindButton_, QRectF(bar.center().x() - 50, bar.center().y() - 25, 100, 50).toRect());
    // 53 and 22 are half its size, so its centre lies in the middle across and at 0.33 of the
    // height: 231 in a window 700 high, which puts its top at 209.
    placeButton(askRabbitHuntingButton_,
        QRectF(whole.width() / 2 - 53, whole.height() / 2 * 0.66 - 22, 106, 44).toRect());
    // The bottom bar stands right of the chat, as high as it.
    const QRectF chat(10, whole.height() - 10 - metrics.chatHeight, metrics.chatWidth, metrics.chatHeight);
    gameBottomContainerView_->setPlace(
        QRectF(chat.right() + 6, chat.top(), 150, chat.height()).translated(-window_.gameContainerView()->pos()));
    // The dealer stands over the table's top edge, centred in the window.
    const QRectF tableRect = window_.gameContainerView()->tableRect();
    const qreal dealer = metrics.dealerImageSide;
    // Its lower edge reaches 30 below the table's top: with that top at 150 and a side of 90, the
    // picture spans 90 to 180.
    placeButton(window_.dealer()->picture(),
                QRectF(whole.width() / 2 - dealer / 2, tableRect.top() + 30 - dealer, dealer, dealer).toRect());
    window_.foldedCV()->setPlace(
        onSurface(QRectF(whole.width() - 220, whole.height() - 8 - 100, 220, 100).toRect()));
    // The surface's own geometry less its position: the notice starts at (0, 0) and is as large as
    // the surface.
    breakView_->setGeometry(onSurface(window_.gameContainerView()->geometry()));
    // Has to follow the placing above, as the holes are cut from the buttons' new rectangles.
    uncoverButtons();
    // The replay table has no betting bar: the replayer takes its corner.
    window_.replayer()->bar()->setGeometry(onSurface(QRectF(bar.left(), bar.bottom() - 57, bar.width() - 4, 57).toRect()));
    // The betting bar and its neighbours under the window's own controls.
    QList<QWidget*> order = window_.actionControls() ? window_.actionControls()->stackedControls() : QList<QWidget*>();
    // A lost connection's overlay dims the whole window, the text fields
    // over the surface included.
    if (OverlayView* overlay = OverlayView::findOverlay(root))
        order.append(overlay);
    raiseInOrder(order);
}

} // namespace varnel
