#pragma once

#include <functional>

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
void paintInBands(QPainter& painter, const QRegion& region, const std::function<void()>& draw);

// Up to five spans a row stay under the pool's 96.
inline constexpr int bandRows = 16;

} // namespace varnel
