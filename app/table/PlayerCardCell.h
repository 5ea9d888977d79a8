#pragma once

#include "app/controls/BaseView.h"
#include "engine/connection/Card.h"

#include <QRectF>

#include <memory>

namespace varnel {

// One card of a listed row (the folded hand, a hand-history row): its face,
// or the chosen card back for none; a public card stands 7 higher and a
// dissolved one is veiled.
class PlayerCardCell : public BaseView {
    Q_OBJECT
public:
    static constexpr qreal publicLift = 7;

    explicit PlayerCardCell(QWidget* parent = nullptr);

    bool useBigCards() const { return useBigCards_; }
    void setUseBigCards(bool big) { useBigCards_ = big; }
    const std::shared_ptr<tessaly::Card>& card() const { return card_; }
    void setCard(std::shared_ptr<tessaly::Card> card) { card_ = std::move(card); }
    // Shows the card now set.
    void updateCard();
    // The item's place in the parent; the view reaches 7 higher.
    void setItemRect(const QRectF& item);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::shared_ptr<tessaly::Card> card_;
    bool useBigCards_ = false;
};

} // namespace varnel
