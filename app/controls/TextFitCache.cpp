/*
 * Each cache remembers one result with its inputs and measures again only when an input differs.
 */
#include "app/controls/TextFitCache.h"

#include <QFontMetricsF>

namespace varnel {

const QString& ElidedTextCache::elided(const QString& text, const QFont& font, qreal width)
{
    if (width != width_ || text != text_ || font != font_) {
        elided_ = QFontMetricsF(font).elidedText(text, Qt::ElideRight, width);
        text_ = text;
        font_ = font;
        width_ = width;
    }
    return elided_;
}

qreal TextAdvanceCache::advance(const QString& text, const QFont& font)
{
    // A negative advance means nothing was measured yet, so even an empty text in the default font
    // is measured once.
    if (advance_ < 0 || text != text_ || font != font_) {
        advance_ = QFontMetricsF(font).horizontalAdvance(text);
        text_ = text;
        font_ = font;
    }
    return advance_;
}

} // namespace varnel
