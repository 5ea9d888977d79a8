#pragma once

#include "app/table/MacGameSize.h"
#include "engine/foundation/Currency.h"
#include "engine/table/PotDetail.h"

#include <QList>
#include <QRectF>

#include <optional>
#include <utility>

namespace varnel {

class ChipView;
class ItemCanvas;

// The pots of one board as a row of tinted chip badges, in the order the
// table lists them: the first starts at the anchor's left edge and each next
// one lies 2 to the left of the one before. The badges are items of the
// surface the pots lie on, at the pots' stacking place, made once and reused;
// a reload only changes what they show.
//
// The owner places the pots by their anchor (the rectangle they hang on).
class PotsView {
public:
    // The pots go before their canvas and take their badges with them.
    PotsView(ItemCanvas& canvas, int z);
    ~PotsView();
    PotsView(const PotsView&) = delete;
    PotsView& operator=(const PotsView&) = delete;

    const QList<tessaly::PotDetail>& pots() const { return pots_; }
    void setPots(const QList<tessaly::PotDetail>& pots) { pots_ = pots; }
    MacGameSize gameSize() const { return gameSize_; }
    void setGameSize(MacGameSize size) { gameSize_ = size; }
    const std::optional<tessaly::Currency>& currency() const { return currency_; }
    void setCurrency(const std::optional<tessaly::Currency>& currency) { currency_ = currency; }

    // The badges from the pots; hidden without pots. Without a currency the
    // pots are not shown (they would read as bare numbers).
    void reloadPots();
    // The badges showing pots, in pot order.
    QList<ChipView*> potViews() const { return badges_.mid(0, shown_); }
    // Some pot is shown.
    bool isVisible() const { return shown_ > 0; }

    QRectF anchor() const { return anchor_; }
    void setAnchor(const QRectF& anchor);

    static qreal badgeHeight(MacGameSize size);
    static qreal fontSize(MacGameSize size);
    // A pot's amount as shown: with its rake when the skin says so.
    static qint64 shownAmount(const tessaly::PotDetail& pot, bool withRake);
    // A pot as a screen reader hears it: "Main pot, 12.00 $", "Side pot 1, …";
    // the amount as its badge shows it.
    static QString readerText(qint64 indexPot, const QString& amount);
    static QString readerText(const tessaly::PotDetail& pot, const tessaly::Currency& currency);
    // The board's pots and the second board's (a hand run twice), in order.
    static std::pair<QList<tessaly::PotDetail>, QList<tessaly::PotDetail>> splitBySeries(const QList<tessaly::PotDetail>& pots);
    // The badges' rectangles for their widths, from the anchor.
    static QList<QRectF> badgeRects(const QRectF& anchor, const QList<qreal>& widths, qreal height);

private:
    void relayout();

    ItemCanvas& canvas_;
    int z_;
    QList<tessaly::PotDetail> pots_;
    MacGameSize gameSize_ = MacGameSize::medium;
    std::optional<tessaly::Currency> currency_;
    QList<ChipView*> badges_;
    int shown_ = 0;
    QRectF anchor_;
};

} // namespace varnel
