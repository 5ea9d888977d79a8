#pragma once

#include "app/controls/PaintedItem.h"
#include "app/table/CardPainter.h"
#include "engine/connection/Card.h"

#include <QRectF>

#include <array>
#include <optional>
#include <utility>

namespace varnel {

// One place of the board: a single card filling the cell's height, or, for a
// hand run twice, the first run-out's card above the second's. Rabbit-hunting
// cards carry the rabbit mark, dissolved ones the veil. Painted by the table
// surface; its rect reaches above and below the cell as far as the board's
// overflow.
class PokerCardCell : public PaintedItem {
public:
    using Type = CardLook::Face;

    PokerCardCell();

    Type type() const { return type_; }
    void setType(Type type);
    const std::shared_ptr<tessaly::Card>& card() const { return card_; }
    const std::shared_ptr<tessaly::Card>& runItTwiceCard() const { return runItTwiceCard_; }
    bool isRunItTwice() const { return isRunItTwice_; }

    // One card (none leaves the cell empty).
    void configure(std::shared_ptr<tessaly::Card> card);
    // Two stacked cards; either may be missing.
    void configure(std::shared_ptr<tessaly::Card> card, std::shared_ptr<tessaly::Card> runItTwiceCard);

    // Where the pictures lie in a cell of that size: a single card is
    // 0.7378 of the cell's height wide, centred, and a public one stands 20
    // lower; two cards are inset 2 from the sides, 1.2716 times as high as
    // wide, 2 above and 2 below the middle.
    static QRectF singleRect(const QSizeF& cell, bool isPublic, Type type);
    static std::pair<QRectF, QRectF> runItTwiceRects(const QSizeF& cell);
    // Corner radius: 9 for one card, 6 for two, scaled with the cell.
    static qreal radius(bool runItTwice, qreal scale);

    void paint(QPainter& painter) const override;
    void localize() override { describe(); }
    // Names the card again, in the language now.
    void describe();

private:
    // What a card of the cell looks like, to tell a change from the same
    // again.
    // (None is all false and zero.)
    struct Drawn {
        bool shown;
        int name;
        int type;
        bool isPublic;
        bool dissolved;
        bool rabbit;
        bool operator==(const Drawn&) const = default;
        static Drawn of(const tessaly::Card* card);
    };

    void redrawIfChanged();

    Type type_ = Type::normal;
    std::shared_ptr<tessaly::Card> card_;
    std::shared_ptr<tessaly::Card> runItTwiceCard_;
    bool isRunItTwice_ = false;
    std::optional<std::pair<bool, std::array<Drawn, 2>>> drawn_;
};

} // namespace varnel
