#pragma once

#include "app/controls/BaseView.h"
#include "app/table/OverlapCollectionViewLayout.h"
#include "engine/connection/Card.h"

#include <QList>

namespace varnel {

class PlayerCardCell;

// A row of overlapping cards that lets every click through to what lies
// under it (the hand-history rows; the folded hand builds on it). Its cells
// are made once and reused.
class ZeroSeletionCV : public BaseView {
    Q_OBJECT
public:
    explicit ZeroSeletionCV(QWidget* parent = nullptr);

    OverlapCollectionViewLayout& layout() { return layout_; }
    const OverlapCollectionViewLayout& layout() const { return layout_; }
    void setUseBigCards(bool big) { useBigCards_ = big; }

    const tessaly::CardList& cards() const { return cards_; }
    void setCards(const tessaly::CardList& cards);
    // The cells showing cards, in order.
    QList<PlayerCardCell*> cells() const { return cells_.mid(0, cards_.size()); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void relayout();

    OverlapCollectionViewLayout layout_;
    bool useBigCards_ = false;
    tessaly::CardList cards_;
    QList<PlayerCardCell*> cells_;
};

} // namespace varnel
