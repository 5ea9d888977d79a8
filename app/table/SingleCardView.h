#pragma once

#include "app/table/ClickView.h"

#include <memory>

namespace tessaly {
class Card;
}

namespace varnel {

// One hole card: its face, or the chosen card back for a card the user may
// not see, veiled while selected or dissolved.
class SingleCardView : public ClickView {
    Q_OBJECT
public:
    explicit SingleCardView(QWidget* parent = nullptr);

    const std::shared_ptr<tessaly::Card>& card() const { return card_; }
    void setCard(std::shared_ptr<tessaly::Card> card);
    bool isSelected() const { return isSelected_; }
    void setSelected(bool selected);
    // The veil is up: the card is selected or out of the winning hand.
    bool isVeiled() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::shared_ptr<tessaly::Card> card_;
    bool isSelected_ = false;
    // What was last drawn, so an unchanged card is not repainted.
    bool shownDissolved_ = false;
};

} // namespace varnel
