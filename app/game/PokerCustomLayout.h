#pragma once

#include "app/table/MacGameSize.h"
#include "engine/lobby/CellPosition.h"

#include <QList>
#include <QRectF>

#include <array>
#include <optional>

namespace varnel {

// Where the ten seats of a table (cells a to j, clockwise from the top
// centre), their chip views and their folded-cards views go, for a size
// class. Every size derives from the class's table size, never from a view;
// the side seats reach past the surface's left and right edges.
//
// A position is placed only when every seat and chip view it names exists,
// and a view only once every view it is aligned with has been placed; what
// cannot be placed stays unplaced (never at the origin).
class PokerCustomLayout {
public:
    static constexpr int cellCount = 10;
    template <typename T>
    using PerCell = std::array<T, cellCount>;

    struct Input {
        MacGameSize size = MacGameSize::medium;
        // The surface the views are placed in, in its own coordinates.
        QRectF surface;
        // The table image; without it the side seats have no line to hang on.
        std::optional<QRectF> reference;
        // The lobby's small preview.
        bool isMiniSize = false;
        PerCell<bool> hasSeat = filled(true);
        PerCell<bool> hasChip = filled(true);
        PerCell<bool> hasFolded = filled(true);
        // A chip view sizes its width to its amount.
        PerCell<qreal> chipWidths = filled(qreal(0));
    };

    struct Placement {
        PerCell<std::optional<QRectF>> seats;
        PerCell<std::optional<QRectF>> chips;
        PerCell<std::optional<QRectF>> folded;
    };

    static Placement place(const Input& input);
    // The user's bet where it covers nothing of his own cards (larger than
    // others', they reach to where his bet stood): beside them, on the side
    // nearer to where it stood, clear of keepOut (the other bets, the pots)
    // where it can be: at the same height, else lower down beside the cards,
    // else on the other side.
    static QRectF chipClearOfOwnCards(const QRectF& chip, const QRectF& cards, const QList<QRectF>& keepOut = {});

    // Per-class distances (points).
    static qreal sideSeatsLift(MacGameSize size);
    static qreal cornerSeatsStep(MacGameSize size);
    static qreal sideSeatsOverhang(MacGameSize size);
    static qreal foldedCardsSide(MacGameSize size);
    static QSizeF seatSize(MacGameSize size);
    static qreal chipHeight(MacGameSize size);

    template <typename T>
    static constexpr PerCell<T> filled(T value)
    {
        PerCell<T> cells{};
        cells.fill(value);
        return cells;
    }
};

} // namespace varnel
