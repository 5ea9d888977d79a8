#pragma once

#include <QMetaType>
#include <QString>

namespace tessaly {

// What the showWarning notification carries: the alert's title and body and
// the caption of the action offered with it.
struct WarningMessage {
    QString title;
    QString message;
    QString actionItemString;

    friend bool operator==(const WarningMessage&, const WarningMessage&) = default;
};

} // namespace tessaly

Q_DECLARE_METATYPE(tessaly::WarningMessage)
