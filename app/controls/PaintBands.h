#pragma once

#include <functional>

class QPaintDevice;
class QPainter;
class QRegion;

namespace varnel {

// Runs draw once for each band of region, at most bandRows rows of the
// painter's device tall, with the painter clipped to that band (and
// restored after). Qt's raster engine hands every blend of 96 spans or more
// to its thread pool, and a row is several spans: one for each rect of a
// clip region it crosses, three or more across an antialiased edge (a
// translucent rounded corner reaches 96 spans in 32 rows). For what the
// surface redraws under whichever seats changed, waking the pool's threads
// costs more than the fill they share. Band by band, clipped to one rect of
// a few rows, the same pixels are filled on the painting thread alone.
// What a drawing in bands does: fills shapes (an antialiased edge is spans
// of its own), or only copies pictures, whole-pixel placed (one span a row
// under a rect's clip).
enum class BandFill { shapes, pictures };
void paintInBands(QPainter& painter, const QRegion& region, const std::function<void()>& draw,
                  BandFill fill = BandFill::shapes);

// Up to five spans a row stay under the pool's 96.
inline constexpr int bandRows = 16;
// Pictures copied under one rect's clip: one span a row.
inline constexpr int pictureBandRows = 88;

// While a widget paints (a canvas's paint event): the region its paint
// covers. What is drawn in bands on it then is cut to the rects of that
// region it crosses, each its own clip (one span a row of it), in bands of
// bandRows, or of pictureBandRows for pictures: a table-size card is one
// clip, not five.
class PaintingRegion {
public:
    PaintingRegion(const QPaintDevice* device, const QRegion& region);
    ~PaintingRegion();
    PaintingRegion(const PaintingRegion&) = delete;
    PaintingRegion& operator=(const PaintingRegion&) = delete;

private:
    const QPaintDevice* outerDevice_;
    const QRegion* outerRegion_;
};

} // namespace varnel
