/*
 * Computes the rectangles of the verification box from its size and the strip's bottom edge,
 * placing the rows downwards and lining the buttons up at the document field's right edge.
 */
#include "app/account/VerificationBoxFrames.h"

#include <algorithm>

namespace varnel {

namespace {

constexpr int inset = 20;
constexpr int lineHeight = 40;
constexpr int buttonWidth = 80;

} // namespace

VerificationBoxFrames VerificationBoxFrames::place(QSize box, int stripBottom)
{
    VerificationBoxFrames frames;
    frames.documentField = QRect(inset, stripBottom + 20, std::max(0, box.width() - 2 * inset), lineHeight);
    // QRect's right() and bottom() lie one pixel inside the edge, hence the + 1 here and below. In
    // a box 400 wide the field spans 20 to 380 and the button starts at 300.
    frames.chooseButton = QRect(frames.documentField.right() + 1 - buttonWidth, frames.documentField.top(), buttonWidth,
                                lineHeight);
    frames.promoButton =
        QRect(frames.chooseButton.left(), frames.documentField.bottom() + 1 + 10, buttonWidth, lineHeight);
    frames.promoField =
        QRect(inset, frames.promoButton.top(), std::max(0, frames.promoButton.left() - inset), lineHeight);
    frames.uploadButton = QRect(frames.promoButton.left(), frames.promoButton.bottom() + 1 + 8, buttonWidth, lineHeight);
    frames.explanation = QRect(inset, frames.uploadButton.top(),
                               std::max(0, frames.uploadButton.left() - 8 - inset), lineHeight);
    frames.overlay = QRect(QPoint(), box);
    return frames;
}

} // namespace varnel
