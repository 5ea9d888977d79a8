/*
 * Shows short-lived texts over a table window and finds those still up. No list is kept here:
 * toasts are direct children of the game container, so they are looked up there, and nothing is
 * shown or found until the view is loaded.
 */
#include "app/game/TableToasts.h"

#include "app/game/MacGameContainerView.h"
#include "app/game/TableToast.h"
#include "app/game/TableWindow.h"
#include "engine/foundation/Settings.h"
#include "engine/table/PotResult.h"
#include "engine/table/TableManager.h"

namespace varnel {

MacGameContainerView* TableToasts::loadedSurface() const
{
    return window_.isViewLoaded() ? window_.gameContainerView() : nullptr;
}

TableToast* TableToasts::show(const QString& text, double seconds)
{
    MacGameContainerView* surface = loadedSurface();
    return surface ? TableToast::show(*surface, text, seconds) : nullptr;
}

QList<TableToast*> TableToasts::shown()
{
    QList<TableToast*> shown;
    MacGameContainerView* surface = loadedSurface();
    if (!surface)
        return shown;
    // An ended toast remains a child until its deferred deletion runs, so isShown() filters it
    // out.
    for (TableToast* toast : surface->findChildren<TableToast*>(QString(), Qt::FindDirectChildrenOnly))
        if (toast->isShown())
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
    // A replayed hand shows its winners for 1 second, a live one for 2.
    show(message, window_.currentTableID() == tessaly::TableManager::currentReplayerTableID ? 1.0 : 2.0);
}

} // namespace varnel
