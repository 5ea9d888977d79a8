#pragma once

#include <QColor>
#include <QPixmap>

namespace varnel {

// Image helpers of the screens.
class ImageTint {
public:
    // A copy of image whose opaque pixels are painted in color.
    static QPixmap tinted(const QPixmap& image, const QColor& color);
};

} // namespace varnel
