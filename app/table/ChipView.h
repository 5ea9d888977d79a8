#pragma once

#include "app/controls/KeptPicture.h"
#include "app/controls/PaintedItem.h"
#include "engine/foundation/Currency.h"
#include "engine/lobby/CellPosition.h"

#include <QFont>

#include <functional>
#include <optional>
#include <tuple>

namespace varnel {

// A chip followed by an amount: a seat's bet, a pot (tinted and wider) or a
// chip on its way between a seat and a pot, painted by the table surface.
// It shows nothing, and is no wider than nothing, while its amount is 0 or
// less. Its owner gives it its height and place; its width follows the text.
class ChipView : public PaintedItem {
public:
    ChipView();

    std::optional<tessaly::CellPosition> cellPosition() const { return cellPosition_; }
    void setCellPosition(std::optional<tessaly::CellPosition> cell) { cellPosition_ = cell; }
    // The seat index it shows, -1 until the owner numbers it.
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    // The last amount given, in the currency's smallest units.
    qint64 moneyAmount() const { return moneyAmount_; }
    // An amount in smallest units, the text's point size and the currency
    // it is written in; without a currency nothing is shown.
    void setAmount(qint64 amount, qreal fontSize, const std::optional<tessaly::Currency>& currency);
    // What a screen reader hears for the amount written (whose bet, which
    // pot); the amount alone without one.
    using Reading = std::function<QString(const QString& amount)>;
    void setReading(Reading reading);

    // A pot's look: a tinted, rounded background and more room.
    void setPotStyle();
    bool isHighlight() const { return isHighlight_; }
    QString text() const { return text_; }

    // The chip's side is the badge's height; 18 until the owner gives one.
    qreal chipSize() const { return chipSize_; }
    void setChipSize(qreal side);
    // The width the badge wants for its amount at its chip size.
    qreal preferredWidth() const;

    // Chip, text and a margin, 16 more for a pot; 0 without a text.
    static qreal widthFor(qreal chipSize, qreal textWidth, bool highlight);
    // What an amount reads in a currency (decimals by the currency, none
    // for tournament chips).
    static QString amountText(qint64 amount, const tessaly::Currency& currency);

    // Nothing while it has no amount to show.
    QRectF paintedRect() const override;
    // In its rect, clipped to it as a view of that place would be.
    void paint(QPainter& painter) const override;

private:
    // All a badge is drawn from: it is painted at every change round it (a
    // card dealt, a seat's clock) and drawn again only at its own.
    struct Look {
        QSizeF size;
        QString text;
        QFont font;
        bool highlight = false;
        QRgb ink = 0;
        bool rounded = false;
        qint64 chip = 0;
        bool operator==(const Look&) const = default;
    };
    // In its rect's own coordinates.
    void drawFace(QPainter& painter, const QPixmap& chip) const;

    std::optional<tessaly::CellPosition> cellPosition_;
    int tag_ = -1;
    qint64 moneyAmount_ = 0;
    QString text_;
    Reading reading_;
    QFont font_;
    qreal textWidth_ = 0;
    // What the text was made from: the same again changes nothing.
    std::optional<std::tuple<qint64, qreal, std::optional<tessaly::Currency>>> shown_;
    qreal chipSize_ = 18;
    bool isHighlight_ = false;
    mutable KeyedPicture<Look> picture_;
};

} // namespace varnel
