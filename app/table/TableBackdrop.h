#pragma once

#include "app/table/MacGameSize.h"

#include <QPixmap>
#include <QRectF>
#include <QSize>
#include <QString>

#include <memory>
#include <optional>

class QPainter;
class QRegion;

namespace varnel {

// What does not move on a table window: the window's background, the felt
// with its rail, and the logo, drawn once into one picture. Every window of
// one size class, surface size, screen ratio and table design draws the same
// picture, so they share one: a surface asks for it by its own measures and
// keeps it while it draws; the last window to let go of it frees it.
class TableBackdrop {
public:
    struct Key {
        MacGameSize size = MacGameSize::medium;
        // The surface's size in device-independent pixels.
        QSize surface;
        qreal ratio = 1;
        // The images the player's table design names, and the pictures
        // the skin's theme gives for them now.
        QString background;
        QString felt;
        qint64 backgroundPicture = 0;
        qint64 feltPicture = 0;
        qint64 logoPicture = 0;

        bool operator==(const Key& other) const = default;
    };

    // The key of a surface of that class and size in today's table design.
    static Key keyFor(MacGameSize size, const QSize& surface, qreal ratio);
    // The picture for the key, drawn now unless a window already holds it.
    static std::shared_ptr<const TableBackdrop> shared(const Key& key);
    // How many pictures windows hold now.
    static int held();

    const Key& key() const { return key_; }
    const QPixmap& picture() const { return picture_; }
    // Covers every pixel of the surface: nothing under the surface need be
    // painted before it.
    bool isOpaque() const { return opaque_; }
    // Copies the picture's part under the region, already clipped by the
    // painter to what is repainted.
    void draw(QPainter& painter, const QRegion& region) const;

    // Where the felt lies on a surface: 97 % of the table, centred on it.
    static QRectF feltRect(const QRectF& table);

    explicit TableBackdrop(const Key& key);

private:
    Key key_;
    QPixmap picture_;
    bool opaque_ = false;
    // Held, so the skin hands out the same pictures, under the same keys,
    // while the backdrop is drawn from them.
    std::optional<QPixmap> sources_[3];
};

} // namespace varnel
