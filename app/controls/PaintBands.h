#pragma once

#include <functional>

class QPainter;
class QRegion;

namespace varnel {

// Runs draw once for each band of region, at most bandRows rows of the
// painter's device tall, with the painter clipped to that band (and
// restored after). Qt's raster engine
// hands every fill of 96 rows or more to its thread pool; for a window's
// background, redrawn under whichever seats changed, waking the pool's
// threads costs more than the fill they share. Band by band, the same
// pixels are filled on the painting thread alone.
void paintInBands(QPainter& painter, const QRegion& region, const std::function<void()>& draw);

inline constexpr int bandRows = 64;

} // namespace varnel
