#pragma once

#include "app/controls/BaseView.h"

#include <QFont>
#include <QPixmap>

namespace tessaly {
struct Currency;
}

namespace varnel {

// The badge under a seat's avatar with the bounty on the player's head: the
// amount, then a white target at the right end. Hidden while there is none.
class BountyLabel : public BaseView {
    Q_OBJECT
public:
    explicit BountyLabel(QWidget* parent = nullptr);

    // 0 hides the badge and keeps the text; anything else shows the amount
    // in the currency.
    void setBounty(qint64 amount, const tessaly::Currency& currency);
    QString text() const { return text_; }
    void setTextFont(const QFont& font);
    // The width the text and the target need at the badge's height of 18.
    qreal preferredWidth() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    QFont font_;
    QPixmap target_;
};

} // namespace varnel
