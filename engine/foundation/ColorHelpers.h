#pragma once

#include <QColor>
#include <QStringView>
#include <QtGlobal>

namespace tessaly {

// The colour of a hexadecimal text: "RGB", "RRGGBB" or "AARRGGBB" (alpha
// first), with or without "#" or "0x"; surrounding characters that are not
// letters or digits are ignored. Any other length gives opaque black.
QColor colorFromHex(QStringView text);

// Components on a 0-255 scale; alpha on a 0-1 scale.
QColor colorFromComponents(double red, double green, double blue, double alpha = 1.0);
// A packed 0xRRGGBB value.
QColor colorFromRgb(quint32 rgb);

// adjusted() by the absolute value of percent.
QColor lighter(const QColor& color, double percent);
// percent/100 added to red, green and blue, each capped at 1 (and not raised
// when it falls below 0); alpha unchanged.
QColor adjusted(const QColor& color, double percent);

} // namespace tessaly
