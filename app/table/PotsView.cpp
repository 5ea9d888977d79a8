/*
 * Shows the pots of a hand as a row of chip badges around an anchor on the canvas. reloadPots
 * takes the pots, currency and size now held, fills a pool of reused badges and hides the spare
 * ones; relayout then measures the badges and places them. A change of anchor needs only relayout.
 * The static helpers work out amounts, spoken texts and rectangles from their arguments and the
 * skin's settings alone.
 */
#include "app/table/PotsView.h"

#include "app/controls/ItemCanvas.h"
#include "app/table/ChipView.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/Skin.h"

namespace varnel {

PotsView::PotsView(ItemCanvas& canvas, int z) : canvas_(canvas), z_(z) {}

// The badges belong to the canvas and badges_ only points at them, so the canvas has to outlive
// this view.
PotsView::~PotsView()
{
    for (ChipView* badge : std::as_const(badges_))
        canvas_.remove(badge);
}

qreal PotsView::badgeHeight(MacGameSize size)
{
    switch (size) {
    case MacGameSize::verySmall: return 18;
    case MacGameSize::small: return 22;
    case MacGameSize::medium: return 26;
    case MacGameSize::big: return 28;
    }
    // Reached only by a value outside the four sizes, which gets the medium height.
    return 26;
}

qreal PotsView::fontSize(MacGameSize size)
{
    // The seats' bets are written alike.
    return surfaceMetrics(size).chipAmountFont;
}

qint64 PotsView::shownAmount(const tessaly::PotDetail& pot, bool withRake)
{
    // With an amount of 950 and a rake of 50, the badge reads 1000 when the rake is included and
    // 950 otherwise.
    return withRake ? pot.amount + pot.amountRake : pot.amount;
}

QString PotsView::readerText(qint64 indexPot, const QString& amount)
{
    // The server numbers the main pot 0 and the side pots from 1.
    return indexPot <= 0 ? tessaly::LocalizationKeys::readerMainPot().arg(amount)
                         : tessaly::LocalizationKeys::readerSidePot().arg(QString::number(indexPot), amount);
}

QString PotsView::readerText(const tessaly::PotDetail& pot, const tessaly::Currency& currency)
{
    // Uses the same skin setting as reloadPots, so the spoken amount includes the rake exactly
    // when the badge's does.
    return readerText(pot.indexPot, ChipView::amountText(shownAmount(pot, tessaly::Skin::shared().config().showPotWithRakeAmount),
                                                         currency));
}

std::pair<QList<tessaly::PotDetail>, QList<tessaly::PotDetail>> PotsView::splitBySeries(const QList<tessaly::PotDetail>& pots)
{
    // Pots keep their order within each half: those marked isR2TSerie2 go second, the rest first.
    std::pair<QList<tessaly::PotDetail>, QList<tessaly::PotDetail>> split;
    for (const tessaly::PotDetail& pot : pots)
        (pot.isR2TSerie2 ? split.second : split.first).append(pot);
    return split;
}

QList<QRectF> PotsView::badgeRects(const QRectF& anchor, const QList<qreal>& widths, qreal height)
{
    QList<QRectF> rects;
    const qreal top = anchor.center().y() - height / 2;
    qreal previousLeft = 0;
    for (qsizetype i = 0; i < widths.size(); ++i) {
        // The first badge starts at the anchor's left edge and later ones run leftwards from it, 2
        // apart. With the anchor at 100 and widths of 40, 30 and 30, the left edges are 100, 68
        // and 36.
        const qreal left = i == 0 ? anchor.left() : previousLeft - 2 - widths.at(i);
        rects.append(QRectF(left, top, widths.at(i), height));
        previousLeft = left;
    }
    return rects;
}

void PotsView::setAnchor(const QRectF& anchor)
{
    anchor_ = anchor;
    relayout();
}

void PotsView::reloadPots()
{
    // An amount cannot be written without its currency, so until one is set no badge shows, even
    // if there are pots.
    const bool showable = !pots_.isEmpty() && currency_.has_value();
    shown_ = showable ? int(pots_.size()) : 0;
    while (badges_.size() < shown_) {
        auto* badge = canvas_.add(std::make_unique<ChipView>());
        badge->setZ(z_);
        badge->setPotStyle();
        badges_.append(badge);
    }
    const bool withRake = tessaly::Skin::shared().config().showPotWithRakeAmount;
    const qreal height = badgeHeight(gameSize_);
    for (int i = 0; i < badges_.size(); ++i) {
        ChipView* badge = badges_.at(i);
        if (i >= shown_) {
            badge->setVisible(false);
            continue;
        }
        const tessaly::PotDetail& pot = pots_.at(i);
        badge->setChipSize(height);
        badge->setAmount(shownAmount(pot, withRake), fontSize(gameSize_), currency_);
        badge->setTag(int(pot.indexPot));
        // The index is captured by value because the reading may be asked for later, when pots_
        // holds another list.
        badge->setReading([index = pot.indexPot](const QString& amount) { return readerText(index, amount); });
        badge->setVisible(true);
    }
    // Comes last because the widths are asked of the badges, which must have their new size and
    // amount by then.
    relayout();
}

void PotsView::relayout()
{
    QList<qreal> widths;
    for (int i = 0; i < shown_; ++i)
        widths.append(badges_.at(i)->preferredWidth());
    // The height is worked out from the size again here, so it agrees with the chip size only once
    // reloadPots has run for that size.
    const QList<QRectF> rects = badgeRects(anchor_, widths, badgeHeight(gameSize_));
    // Whole pixels, as the badges always lay: the place the pots reach,
    // from a whole pixel, and each badge's place from there.
    QRectF whole = anchor_;
    for (const QRectF& rect : rects)
        whole |= rect;
    const QPointF origin(whole.toAlignedRect().topLeft());
    // Each rectangle is rounded outwards, so a badge never gets less room than it asked for. One
    // from 68.4 to 98.4 with the origin at 68 becomes 0 to 31, and so 68 to 99 on the canvas.
    for (int i = 0; i < shown_; ++i)
        badges_.at(i)->setRect(QRectF(rects.at(i).translated(-origin).toAlignedRect().translated(origin.toPoint())));
}

} // namespace varnel
