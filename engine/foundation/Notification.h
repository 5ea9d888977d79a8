#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace tessaly {

// One post on the bus: its raw name, the object it carries (invalid when none)
// and the extra entries some posts add (the logger's "log" line).
struct Notification {
    QString name;
    QVariant object;
    QVariantMap userInfo;
};

} // namespace tessaly
