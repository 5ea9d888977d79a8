#pragma once

#include <QMetaType>
#include <QString>

namespace tessaly {

// The object that travels with NotificationNames::showWarning.
struct WarningMessage {
    QString title;
    QString message;
    QString actionItemString;
};

} // namespace tessaly

Q_DECLARE_METATYPE(tessaly::WarningMessage)
