/*
 * Builds colours from hex text, from separate components and from packed integers, and brightens
 * existing ones. colorFromHex trims the text, reads it as one number through scanHex and lets the
 * trimmed length decide how that number is split into channels. Text it cannot use still yields a
 * colour, not an error.
 */
#include "engine/foundation/ColorHelpers.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <limits>

namespace tessaly {

namespace {

QStringView trimNonAlphanumeric(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && !text.at(begin).isLetterOrNumber())
        ++begin;
    while (end > begin && !text.at(end - 1).isLetterOrNumber())
        --end;
    return text.mid(begin, end - begin);
}

// Reads hexadecimal digits (after an optional "0x") up to the first other
// character; 0 when there are none, the largest value on overflow.
quint32 scanHex(QStringView text)
{
    if (text.size() > 2 && text.at(0) == u'0' && (text.at(1) == u'x' || text.at(1) == u'X'))
        text = text.mid(2);
    quint64 value = 0;
    for (QChar c : text) {
        int digit;
        if (c >= u'0' && c <= u'9')
            digit = c.unicode() - u'0';
        else if (c >= u'a' && c <= u'f')
            digit = c.unicode() - u'a' + 10;
        else if (c >= u'A' && c <= u'F')
            digit = c.unicode() - u'A' + 10;
        else
            break;
        value = value * 16 + quint64(digit);
        // Tested after each digit, so value has at most 32 bits before the next multiplication and
        // the 64-bit result cannot wrap, however long the text is.
        if (value > std::numeric_limits<quint32>::max())
            return std::numeric_limits<quint32>::max();
    }
    return quint32(value);
}

} // namespace

QColor colorFromHex(QStringView text)
{
    const QStringView digits = trimNonAlphanumeric(text);
    const quint32 v = scanHex(digits);
    int alpha = 255, red = 0, green = 0, blue = 0;
    // The length is counted after trimming; any length other than 3, 6 or 8 keeps the initial
    // opaque black.
    switch (digits.toString().toUcs4().size()) {
    case 3:
        // One hex digit per channel is stretched to 0-255 by multiplying by 17, as 15 * 17 = 255:
        // "#F80" gives 255, 136, 0.
        red = int(v >> 8) * 17;
        green = int((v >> 4) & 0xF) * 17;
        blue = int(v & 0xF) * 17;
        break;
    case 6:
        red = int(v >> 16);
        green = int((v >> 8) & 0xFF);
        blue = int(v & 0xFF);
        break;
    case 8:
        alpha = int(v >> 24);
        red = int((v >> 16) & 0xFF);
        green = int((v >> 8) & 0xFF);
        blue = int(v & 0xFF);
        break;
    default:
        break;
    }
    return QColor(red, green, blue, alpha);
}

QColor colorFromComponents(double red, double green, double blue, double alpha)
{
    // Qt refuses an alpha outside 0-1 with an invalid colour; every caller
    // needs a colour, so an out-of-range alpha is clamped instead.
    const double a = std::isfinite(alpha) ? std::clamp(alpha, 0.0, 1.0) : 1.0;
    return QColor::fromRgbF(float(red / 255.0), float(green / 255.0), float(blue / 255.0), float(a));
}

QColor colorFromRgb(quint32 rgb)
{
    // Bits above the lowest 24 are ignored and the colour is opaque: 0x336699 gives 51, 102, 153.
    return QColor(int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF));
}

QColor lighter(const QColor& color, double percent) { return adjusted(color, std::abs(percent)); }

QColor adjusted(const QColor& color, double percent)
{
    // The change is in points of the full range, not relative to the channel: 20 adds 0.2, so 0.5
    // becomes 0.7 and 0.9 stops at 1.
    const float delta = float(percent / 100.0);
    const QColor rgb = color.toRgb();
    return QColor::fromRgbF(std::min(rgb.redF() + delta, 1.0f), std::min(rgb.greenF() + delta, 1.0f),
                            std::min(rgb.blueF() + delta, 1.0f), rgb.alphaF());
}

} // namespace tessaly
