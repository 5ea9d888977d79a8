#pragma once

#include "app/controls/PaintedItem.h"

#include <QRect>

#include <memory>

namespace tessaly {
class Card;
}

namespace varnel {

class PlayerCardContainer;

// One hole card, painted by the table surface: its face, or the chosen card
// back for a card the user may not see, veiled while selected or dissolved.
class SingleCardView : public PaintedItem {
public:
    explicit SingleCardView(PlayerCardContainer* owner = nullptr);
    ~SingleCardView() override;

    const std::shared_ptr<tessaly::Card>& card() const { return card_; }
    void setCard(std::shared_ptr<tessaly::Card> card);
    bool isSelected() const { return isSelected_; }
    void setSelected(bool selected);
    // One of the user's own cards: named as his, and Tab stops on it.
    void setOwn(bool own);
    // The veil is up: the card is selected or out of the winning hand.
    bool isVeiled() const;

    // Where the card may show: its picture, fitted to whole pixels, can
    // reach past its place, and the cards' own place cuts it. None: its
    // own place only.
    const QRect& bounds() const { return bounds_; }
    void setBounds(const QRect& bounds);

    void paint(QPainter& painter) const override;
    // Named again in the language now.
    void localize() override { updateName(); }

private:
    // The card read out, and that it is picked.
    void updateName();
    friend class PlayerCardContainer;

    // Told when the surface deletes the card before its owner goes.
    PlayerCardContainer* owner_;
    std::shared_ptr<tessaly::Card> card_;
    QRect bounds_;
    bool isSelected_ = false;
    bool own_ = false;
    // What was last drawn, so an unchanged card is not repainted.
    bool shownDissolved_ = false;
};

} // namespace varnel
