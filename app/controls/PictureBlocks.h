#pragma once

#include <QRegion>

class QImage;

namespace varnel {

// What a change of a picture repaints: the blocks of a few device pixels
// where it differs from another of its size, or where it draws anything at
// all (a picture fading draws nothing where it is clear, at any opacity).
// Blocks, not pixels, keep the region to a few dozen rects; side by side
// in a row they are one rect. In the picture's device-independent pixels
// (ratio: its device pixel ratio). A picture of another size, or a null
// one, differs everywhere.
QRegion differingBlocks(const QImage& mine, const QImage& theirs, qreal ratio);
QRegion drawnBlocks(const QImage& picture, qreal ratio);

// The blocks' side, in device pixels: a seat's frame turning to its player
// changes a band along its edge as wide as this, which 8 pixels took twice
// over at a rounded corner.
inline constexpr int pictureBlock = 4;

} // namespace varnel
