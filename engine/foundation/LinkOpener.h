#pragma once

#include <QString>
#include <QUrl>

namespace tessaly {

// Opens an address outside the client (the default browser). Installed by the
// application (engine.provide<LinkOpener>(…)); tests install a recorder.
class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    // True when the desktop took the address; on false the opener has told
    // the player, and the caller claims no success.
    virtual bool open(const QUrl& url) = 0;
};

// http or https with a host.
bool isWebAddress(const QString& address);

// Hands a server-supplied address to the installed opener, only when it is a
// web address (http or https with a host): anything else (a file, a custom
// scheme, text that is no address) is logged and not opened. True only when
// the opener opened it.
bool openWebLink(const QString& address);

// A web address, or a mailto address naming a mailbox: the operator's
// support links, which may offer a mail to the support desk. Anything else
// is logged and not opened. True only when the opener opened it.
bool openSupportLink(const QString& address);

} // namespace tessaly
