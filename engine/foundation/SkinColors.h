#pragma once

#include "engine/foundation/JsonReader.h"

#include <QColor>

namespace tessaly {

// The operator's colours, read from the skin's "Colors" object. A colour the
// object lacks is opaque black.
struct SkinColors {
    QColor inactiveTextColor{Qt::black};
    QColor accentText{Qt::black};
    QColor accentColor{Qt::black};
    QColor accentColor2{Qt::black};
    QColor bgDark{Qt::black};
    QColor bgLight{Qt::black};
    QColor linesDividers{Qt::black};
    QColor navigationSolid{Qt::black};
    QColor accentOutlineColor{Qt::black};
    QColor cashierAccentColor{Qt::black};
    QColor textColor{Qt::black};

    // Any value, null included.
    static SkinColors fromJson(const JsonReader& json);
};

} // namespace tessaly
