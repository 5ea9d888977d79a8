#include "app/game/GameViewController.h"

#include "engine/connection/Socket.h"
#include "engine/dispatch/ServerMessageHandler.h"
#include "engine/foundation/Engine.h"
#include "engine/table/TableManager.h"

#include <QLabel>
#include <QVBoxLayout>

namespace varnel {

GameViewController::GameViewController(qint64 tableID, QObject* parent)
    : BaseController(parent), currentTableID_(tableID)
{
    tessaly::Socket::shared().addConnectionListener(this);
}

GameViewController::~GameViewController()
{
    // The game-listener base leaves the dispatcher by itself, even when the
    // engine is already gone.
    tessaly::Socket::shared().removeConnectionListener(this);
}

void GameViewController::setup()
{
    auto* layout = new QVBoxLayout(view());
    auto* label = new QLabel(QStringLiteral("Table %1").arg(currentTableID_));
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
    tessaly::ServerMessageHandler::shared().addGameListener(this);
}

bool GameViewController::isUserSeated() const
{
    // The seats arrive with the table's snapshot; until then nobody sits.
    return false;
}

void GameViewController::requestLeaveTable()
{
    if (!isUserSeated())
        closeTable();
}

void GameViewController::closeTable()
{
    tessaly::TableManager::shared().leaveTable(currentTableID_, false);
    tessaly::Engine::current().scheduler().singleShot(closeDelayMs, this, [this] {
        tessaly::ServerMessageHandler::shared().removeGameListener(this);
        if (isViewLoaded() && view()->window() != view())
            view()->window()->close();
    });
}

void GameViewController::updateGameSize(MacGameSize size)
{
    gameSize_ = size;
}

void GameViewController::connectionStatusDidChange(tessaly::ConnectionStatus)
{
}

} // namespace varnel
