#pragma once

#include "app/controls/PaintedItem.h"

#include <QColor>
#include <QFont>
#include <QPixmap>

namespace tessaly {
struct Currency;
}

namespace varnel {

// The badge under a seat's avatar with the bounty on the player's head: the
// amount, then a white target at the right end, painted by the table's
// surface. Hidden while there is none.
class BountyLabel : public PaintedItem {
public:
    BountyLabel();

    // 0 hides the badge and keeps the text; anything else shows the amount
    // in the currency.
    void setBounty(qint64 amount, const tessaly::Currency& currency);
    // What the badge writes for an amount in the currency's smallest units.
    static QString amountText(qint64 amount, const tessaly::Currency& currency);
    QString text() const { return text_; }
    void setTextFont(const QFont& font);
    // The width the text and the target need at the badge's height of 18.
    qreal preferredWidth() const;

    void paint(QPainter& painter) const override;

private:
    QString text_;
    QFont font_;
    QColor background_;
    QPixmap target_;
};

} // namespace varnel
