#pragma once

#include "app/table/MacGameSize.h"

#include <QPixmap>
#include <QRegion>
#include <QSize>
#include <QString>

#include <memory>

namespace varnel {

// A seat's frame picture scaled to the seat of one size class, drawn once and
// shared by every seat of every window that draws it (the empty seats of ten
// windows of one class are one picture): a seat keeps the frame it draws,
// the last one to let go of it frees it, and it is never scaled again at a
// paint.
class SeatFrame {
public:
    struct Key {
        MacGameSize size = MacGameSize::medium;
        QString name;
        // Where it is drawn, in device-independent pixels.
        QSize place;
        qreal ratio = 1;
        // Stretched over a wide frame; fitted in the avatar's place.
        Qt::AspectRatioMode mode = Qt::IgnoreAspectRatio;
        // The picture the skin's theme gives under the name now.
        qint64 source = 0;

        bool operator==(const Key& other) const = default;
    };

    // The frame for the key, scaled now unless a seat already holds it; none
    // without the picture.
    static std::shared_ptr<const SeatFrame> shared(MacGameSize size, const QString& name, const QSize& place,
                                                   qreal ratio, Qt::AspectRatioMode mode);
    // How many frames seats hold now.
    static int held();

    const Key& key() const { return key_; }
    const QPixmap& picture() const { return picture_; }
    // The picture turned left to right, for the seats of the right half:
    // turned once, where a turned painter would resample it at every paint.
    const QPixmap& mirrored() const;
    // Where this picture and other's differ, in device-independent pixels
    // of the picture, in blocks of a few device pixels: what a seat repaints
    // when its frame becomes the other (the turn coming to it changes only
    // the frame's edge). The whole picture when they differ in size.
    // Compared once per pair of the skin's frames, however often they are
    // let go and made again.
    QRegion differenceFrom(const SeatFrame& other) const;

    explicit SeatFrame(const Key& key);

private:
    Key key_;
    QPixmap picture_;
    mutable QPixmap mirrored_;
};

} // namespace varnel
