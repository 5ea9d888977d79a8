#pragma once
// TEMPORARY: stand-ins for foundation pieces that are being built in parallel.
// Replaced by the real calls as soon as they land on main.
#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QString>
#include <optional>
#include "engine/foundation/Engine.h"

namespace varnel::look {

inline QFont customFont(qreal size) { QFont f(QStringLiteral("Arial")); f.setPointSizeF(size); return f; }
inline QFont customBoldFont(qreal size) { QFont f = customFont(size); f.setBold(true); return f; }
inline QString clean(const QString& key) { return key == QLatin1String("TITLE.OK") ? QStringLiteral("OK") : key == QLatin1String("BUTTON.CANCEL") ? QStringLiteral("Cancel") : key; }
} // namespace varnel::look
