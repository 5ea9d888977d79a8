#pragma once

#include "app/shell/DesktopLinkOpener.h"
#include "engine/foundation/Engine.h"

#include <QStringList>
#include <QUrl>

#include <memory>

namespace tessaly::testing {

// The client's own link opener on a desktop with no browser: the desktop
// refuses every address, which is kept in launched. The opener's notice is
// what the player then sees.
inline varnel::DesktopLinkOpener* provideNoBrowser(Engine& engine, QStringList* launched)
{
    auto desktop = std::make_unique<varnel::DesktopLinkOpener>([launched](const QUrl& url) {
        *launched << url.toString();
        return false;
    });
    varnel::DesktopLinkOpener* opener = desktop.get();
    engine.provide<LinkOpener>(std::move(desktop));
    return opener;
}

} // namespace tessaly::testing
