#pragma once

#include <QRect>
#include <QSize>

namespace varnel {

// Where the identity box's parts go under its title strip: the document's
// field across the box with the chooser button over its right end, the
// promotion code's field and button under it, and the upload button under
// that with the note on image formats to its left. The status overlay
// covers the whole box.
struct VerificationBoxFrames {
    QRect documentField;
    QRect chooseButton;
    QRect promoField;
    QRect promoButton;
    QRect uploadButton;
    QRect explanation;
    QRect overlay;

    // stripBottom: the bottom edge of the box's title strip.
    static VerificationBoxFrames place(QSize box, int stripBottom);
};

} // namespace varnel
