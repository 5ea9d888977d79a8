/*
 * Drives the hand replay from three buttons on the table surface. A tap queues its work on the
 * event loop; that work acts on the replay the table manager holds at that time, then
 * updateButtons() reads the replay's flags back into titles and enabled states. Stopping and
 * starting both empty the replay table first and tell the game listeners that the hand has ended.
 * The same refresh also runs on the engine's reset notification.
 */
#include "app/game/BottomReplayerView.h"

#include "app/controls/ButtonItem.h"
#include "app/controls/ItemCanvas.h"
#include "app/controls/ViewLayer.h"
#include "app/table/SurfaceLayer.h"
#include "engine/connection/PokerGameHandleDelegate.h"
#include "engine/dispatch/ServerMessageHandler.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/NotificationCenter.h"
#include "engine/foundation/NotificationNames.h"
#include "engine/lobby/Player.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/HandReplayData.h"
#include "engine/table/TableManager.h"

#include <QMetaObject>
#include <QPointer>

namespace varnel {

using tessaly::LocalizationKeys;

namespace {

// The replay table shows ten empty seats and no bets.
void emptyReplayTable()
{
    // The table may be gone, or may not have its info yet; each is checked before it is touched.
    const auto table = tessaly::TableManager::shared().activeTableWithId(tessaly::TableManager::currentReplayerTableID);
    if (!table)
        return;
    table->playerTurn.reset();
    if (table->info)
        table->info->players = tessaly::Player::generate(10);
    table->amounts.clear();
}

} // namespace

BottomReplayerView::BottomReplayerView(ItemCanvas& canvas)
    : ItemGroup(canvas)
    , stopBtn_(add(std::make_unique<ButtonItem>()))
    , pauseBtn_(add(std::make_unique<ButtonItem>()))
    , skipBtn_(add(std::make_unique<ButtonItem>()))
{
    for (ButtonItem* button : {stopBtn_, pauseBtn_, skipBtn_}) {
        button->setZ(SurfaceLayer::replayer);
        button->setAnimate(false);
    }
    tessaly::NotificationCenter::shared().addObserver(
        tessaly::NotificationNames::resetReplayerButtons, [this](const tessaly::Notification&) { updateButtons(); },
        this);
    stopBtn_->setPressAction([this] { stopTapped(); });
    pauseBtn_->setPressAction([this] { pauseTapped(); });
    skipBtn_->setPressAction([this] { skipTapped(); });
}

// Each title names what the next tap will do, not the present state: a running, unpaused replay
// gives stop and pause. When nothing plays, the first reads start, and the other two buttons are
// disabled through the last field.
BottomReplayerView::Titles BottomReplayerView::titles(bool isPlaying, bool paused)
{
    return {isPlaying ? LocalizationKeys::stop() : LocalizationKeys::start(),
            paused ? LocalizationKeys::play() : LocalizationKeys::pause(), isPlaying};
}

void BottomReplayerView::updateButtons()
{
    const auto& replay = tessaly::TableManager::shared().currentTableReplayerData;
    if (!replay)
        return;
    // The notification can still arrive when the group has no canvas; the buttons are then left
    // untouched.
    if (!canvas())
        return;
    const Titles shown = titles(replay->isPlaying, replay->paused);
    stopBtn_->setTitle(shown.stop, Qt::white, 15);
    pauseBtn_->setTitle(shown.pause, Qt::white, 15);
    skipBtn_->setTitle(LocalizationKeys::skip(), Qt::white, 15);
    pauseBtn_->setEnabled(shown.enabled);
    skipBtn_->setEnabled(shown.enabled);
}

void BottomReplayerView::stopTapped()
{
    const auto& current = tessaly::TableManager::shared().currentTableReplayerData;
    // Read at the tap, so the queued work does what the button offered when it was pressed, even
    // if the replay ends in between.
    const bool wasPlaying = current && current->isPlaying;
    QPointer<BottomReplayerView> self(this);
    // Queued, so the button's own press handling returns before the table changes. Qt drops the
    // call if this view is destroyed before it runs.
    QMetaObject::invokeMethod(
        this,
        [self, wasPlaying] {
            tessaly::TableManager& manager = tessaly::TableManager::shared();
            emptyReplayTable();
            // Taken before the hand's end is handled, so that stop() goes to the replay that was
            // loaded at that point.
            const auto replay = manager.currentTableReplayerData;
            if (wasPlaying) {
                manager.handleHandEndForTable(tessaly::TableManager::currentReplayerTableID);
                if (replay)
                    replay->stop();
            } else if (replay) {
                replay->start();
            }
            for (tessaly::PokerGameHandleDelegate* listener : tessaly::ServerMessageHandler::shared().gameListeners())
                listener->handEnded(tessaly::TableManager::currentReplayerTableID);
            // A listener told above may destroy this view while the loop runs, so the guard is
            // checked again before the refresh.
            if (self)
                self->updateButtons();
        },
        Qt::QueuedConnection);
}

void BottomReplayerView::pauseTapped()
{
    // The plain this is enough here: the view is the call's context object, and a pending call
    // goes with it. The refresh follows pause() because the title depends on the flag it changes.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (const auto replay = tessaly::TableManager::shared().currentTableReplayerData)
                replay->pause();
            updateButtons();
        },
        Qt::QueuedConnection);
}

void BottomReplayerView::skipTapped()
{
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (const auto replay = tessaly::TableManager::shared().currentTableReplayerData)
                replay->skip();
            updateButtons();
        },
        Qt::QueuedConnection);
}

void BottomReplayerView::place()
{
    // Three thirds of the bar, 2 clear of its top and bottom, the middle one
    // centred; each drawn over the bar's gradient, as the button widgets'
    // layers had it.
    const QRect bar = geometry();
    // A bar 400 wide and 40 high gives buttons of 130 by 36, at offsets 0, 135 and 270, with gaps
    // of 5. The clamps keep a bar not yet laid out from giving negative sizes; gradientPicture
    // accepts an empty one.
    const int width = std::max(0, int(bar.width() * 0.33) - 2);
    const int height = std::max(0, bar.height() - 4);
    const QSize size(width, height);
    // The picture is drawn at the screen's pixel ratio, and once for all three buttons, which
    // share one size.
    const qreal ratio = canvas()->devicePixelRatioF();
    const QPixmap face = ViewLayer::gradientPicture(size, ratio, ViewLayer::makeGradient(ViewLayer::gradientName, false));
    stopBtn_->setRect(QRect(bar.topLeft() + QPoint(0, 2), size));
    pauseBtn_->setRect(QRect(bar.topLeft() + QPoint((bar.width() - width) / 2, 2), size));
    skipBtn_->setRect(QRect(bar.topLeft() + QPoint(bar.width() - width, 2), size));
    for (ButtonItem* button : {stopBtn_, pauseBtn_, skipBtn_})
        button->setImage(face);
}

} // namespace varnel
