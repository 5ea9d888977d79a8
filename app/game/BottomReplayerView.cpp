#include "app/game/BottomReplayerView.h"

#include "app/controls/Button.h"
#include "app/controls/ViewLayer.h"
#include "engine/connection/PokerGameHandleDelegate.h"
#include "engine/dispatch/ServerMessageHandler.h"
#include "engine/foundation/LocalizationKeys.h"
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
    const auto table = tessaly::TableManager::shared().activeTableWithId(tessaly::TableManager::currentReplayerTableID);
    if (!table)
        return;
    table->playerTurn.reset();
    if (table->info)
        table->info->players = tessaly::Player::generate(10);
    table->amounts.clear();
}

} // namespace

BottomReplayerView::BottomReplayerView(QWidget* parent)
    : BaseView(parent), stopBtn_(new Button(this)), pauseBtn_(new Button(this)), skipBtn_(new Button(this))
{
    for (Button* button : {skipBtn_, pauseBtn_, stopBtn_}) {
        button->setAnimate(false);
        ViewLayer::addGradient(button, QStringLiteral("gradijent"), false);
    }
    stopBtn_->setObjectName(QStringLiteral("replayerStop"));
    pauseBtn_->setObjectName(QStringLiteral("replayerPause"));
    skipBtn_->setObjectName(QStringLiteral("replayerSkip"));
    addListener(tessaly::NotificationNames::resetReplayerButtons, [this](const tessaly::Notification&) { updateButtons(); });
    stopBtn_->setActionHandler([this] { stopTapped(); });
    pauseBtn_->setActionHandler([this] { pauseTapped(); });
    skipBtn_->setActionHandler([this] { skipTapped(); });
}

BottomReplayerView::Titles BottomReplayerView::titles(bool isPlaying, bool paused)
{
    return {isPlaying ? LocalizationKeys::stop() : LocalizationKeys::start(),
            paused ? LocalizationKeys::play() : LocalizationKeys::pause(), isPlaying};
}

void BottomReplayerView::setButtonTitle(Button* button, const QString& title)
{
    button->setTitle(title, Qt::white, 15, 18);
    button->setAccessibleName(title);
}

void BottomReplayerView::updateButtons()
{
    const auto& replay = tessaly::TableManager::shared().currentTableReplayerData;
    if (!replay)
        return;
    const Titles shown = titles(replay->isPlaying, replay->paused);
    setButtonTitle(stopBtn_, shown.stop);
    setButtonTitle(pauseBtn_, shown.pause);
    setButtonTitle(skipBtn_, LocalizationKeys::skip());
    pauseBtn_->setEnabled(shown.enabled);
    skipBtn_->setEnabled(shown.enabled);
}

void BottomReplayerView::stopTapped()
{
    const auto& current = tessaly::TableManager::shared().currentTableReplayerData;
    const bool wasPlaying = current && current->isPlaying;
    QPointer<BottomReplayerView> self(this);
    QMetaObject::invokeMethod(
        this,
        [self, wasPlaying] {
            tessaly::TableManager& manager = tessaly::TableManager::shared();
            emptyReplayTable();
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
            if (self)
                self->updateButtons();
        },
        Qt::QueuedConnection);
}

void BottomReplayerView::pauseTapped()
{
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

void BottomReplayerView::resizeEvent(QResizeEvent* event)
{
    BaseView::resizeEvent(event);
    const int width = std::max(0, int(this->width() * 0.33) - 2);
    const int height = std::max(0, this->height() - 4);
    stopBtn_->setGeometry(0, 2, width, height);
    pauseBtn_->setGeometry((this->width() - width) / 2, 2, width, height);
    skipBtn_->setGeometry(this->width() - width, 2, width, height);
}

} // namespace varnel
