#pragma once

#include "app/game/MacGamePopupType.h"

#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>

namespace varnel {

// What a question reads of its table: the fees as shown (the free text when
// the fee is below one unit), whether a double rebuy is allowed, and the
// player's balance as shown.
struct MacGamePopupFacts {
    QString addOnFee;
    QString rebuyFee;
    bool doubleRebuy = false;
    QString available;
};

// The texts and box of one question. The countdown's second count is part of
// the title (rebuy) or the text line (show cards) only while it runs.
struct MacGamePopupContent {
    QString title;
    QString text;
    QString buttonOne;
    QString buttonTwo;
    QString buttonThree;
    bool showsButtonThree = false;
    // The text line in bold 13 (the leave question only).
    bool boldText = false;
    QSizeF boxSize;

    static MacGamePopupContent make(MacGamePopupType type, const MacGamePopupFacts& facts,
                                    std::optional<int> secondsLeft);
    // The button row: at most 220 wide with two buttons, 250 with three, 44
    // high, 20 above the box's bottom, centred.
    static QRectF buttonRow(const QSizeF& box, int buttons);
};

} // namespace varnel
