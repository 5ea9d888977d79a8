#include "app/shell/DesktopLinkOpener.h"

#include <QDesktopServices>

namespace varnel {

void DesktopLinkOpener::open(const QUrl& url)
{
    // The engine only hands over web addresses and the support desk's mail
    // address; checked again here as this is where the address leaves the
    // client.
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto"))
        QDesktopServices::openUrl(url);
}

} // namespace varnel
