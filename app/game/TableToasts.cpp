#include "app/game/TableToasts.h"

#include "app/game/GameToast.h"
#include "app/game/TableWindow.h"
#include "engine/foundation/Settings.h"
#include "engine/table/PotResult.h"
#include "engine/table/TableManager.h"

namespace varnel {

void TableToasts::show(const QString& text, double seconds)
{
    if (window_.isViewLoaded())
        GameToast::show(window_.view(), text, seconds);
}

QList<QWidget*> TableToasts::shown()
{
    QList<QWidget*> shown;
    if (!window_.isViewLoaded())
        return shown;
    for (GameToast* toast : window_.view()->findChildren<GameToast*>(QString(), Qt::FindDirectChildrenOnly))
        if (!toast->isHidden())
            shown << toast;
    return shown;
}

void TableToasts::showWinningMessage(const tessaly::PotResult& result)
{
    if (!tessaly::Settings::shared().showWinningAnimation())
        return;
    const QString message = result.winningMessage();
    if (message.isEmpty())
        return;
    show(message, window_.currentTableID() == tessaly::TableManager::currentReplayerTableID ? 1.0 : 2.0);
}

} // namespace varnel
