/*
 * Draws the break notice of a tournament table as two canvas items, a dimming veil and a text box,
 * both given the same uncovered places. update() looks the open table up by its id, shows or hides
 * the group and hands the figures to the box, which words them through text(); place() fits both
 * items to the group's geometry. The box keeps the figures, so localize() can word them again
 * between ticks. The wrapper template cuts the uncovered places out of painting and hit testing
 * alike.
 */
#include "app/game/PauseView.h"

#include "app/controls/LabelText.h"
#include "app/controls/PaintedItem.h"
#include "app/controls/TextItem.h"
#include "app/table/SurfaceLayer.h"
#include "engine/foundation/Colors.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/TextHelpers.h"
#include "engine/lobby/LobbyTable.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/TableManager.h"

#include <QPainter>

#include <optional>
#include <utility>

namespace varnel {

namespace {

// Over its place but the places left uncovered, which it leaves to what lies
// under it, the pointer included: the window's buttons stand clear of the
// veil, and of the box where they reach into it (the rabbit hunt's, under
// the box in a large window).
template <class Item>
class Uncovering : public Item {
public:
    using Item::Item;

    void setUncovered(const QRegion& places)
    {
        if (places == uncovered_)
            return;
        // The symmetric difference holds the places that gained or lost cover, so a button that
        // moves repaints its old and new spots within the item and not the rest.
        const QRegion changedPlaces = (places ^ uncovered_) & this->rect().toAlignedRect();
        uncovered_ = places;
        this->changedWithin(changedPlaces);
    }

    bool contains(const QPointF& point) const override
    {
        // Has to agree with the clip in paint(): a button that shows through the veil must also
        // get the pointer.
        return this->rect().contains(point) && !uncovered_.contains(point.toPoint());
    }

    void paint(QPainter& painter) const override
    {
        // Intersects with the clip already set, so a partial repaint stays within its bounds.
        if (!uncovered_.isEmpty())
            painter.setClipRegion(QRegion(this->rect().toAlignedRect()) - uncovered_, Qt::IntersectClip);
        Item::paint(painter);
    }

private:
    QRegion uncovered_;
};

class Fill : public PaintedItem {
public:
    explicit Fill(const QColor& colour) : colour_(colour) {}

    void paint(QPainter& painter) const override { painter.fillRect(rect().toAlignedRect(), colour_); }

private:
    QColor colour_;
};

} // namespace

class PauseView::Veil final : public Uncovering<Fill> {
public:
    using Uncovering::Uncovering;

    void localize() override { setAccessibleName(tessaly::LocalizationKeys::tournamentBreak()); }
};

// Keeps the figures it was last worded with, to word them again in the
// language chosen without waiting for the next second.
class PauseView::Box final : public Uncovering<TextItem> {
public:
    using Uncovering::Uncovering;

    void setFigures(qint64 gameStartsIn, qint64 pauseTime)
    {
        figures_ = {gameStartsIn, pauseTime};
        localize();
    }

    void localize() override
    {
        // Until the first setFigures() there are no figures, and the break title stands without a
        // time.
        setText(figures_ ? PauseView::text(figures_->first, figures_->second)
                         : tessaly::LocalizationKeys::tournamentBreak());
    }

private:
    std::optional<std::pair<qint64, qint64>> figures_;
};

PauseView::PauseView(ItemCanvas& canvas)
    : ItemGroup(canvas)
    , veil_(add(std::make_unique<Veil>(QColor(0, 0, 0, qRound(0.6 * 255)))))
    // As the notice's label drew it: centred, broken at words.
    , box_(add(std::make_unique<Box>(LabelText::textLookColour(),
                                     Qt::Alignment::fromInt(Qt::AlignCenter | Qt::TextWordWrap))))
{
    veil_->setZ(SurfaceLayer::pauseNotice);
    veil_->setBlocksPointer(true);
    veil_->localize();
    box_->setZ(SurfaceLayer::pauseNotice);
    box_->setBlocksPointer(true);
    box_->setBox(tessaly::Colors::greyDarkBg(), 0);
    box_->setFont(tessaly::Fonts::customFont(12.5));
    box_->localize();
}

QString PauseView::text(qint64 gameStartsIn, qint64 pauseTime)
{
    // gameStartsIn picks the title alone; the time shown is pauseTime in both cases, so text(30,
    // 90) counts 90 seconds under the game-start title.
    const QString title =
        gameStartsIn > 0 ? tessaly::LocalizationKeys::gameStartsIn() : tessaly::LocalizationKeys::tournamentBreak();
    return title + QLatin1Char('\n') + tessaly::TextHelpers::getCountingStringFormatFromSeconds(pauseTime);
}

void PauseView::update(qint64 tableID)
{
    if (!canvas())
        return;
    const auto table = tessaly::TableManager::shared().activeTableWithId(tableID);
    if (!table)
        return;
    const qint64 pause = table->pauseTime();
    setVisible(pause > 0);
    // A table without a summary counts as 0 here and so gets the break title.
    box_->setFigures(table->summary ? table->summary->gameStartsIn : 0, pause);
}

void PauseView::setUncovered(const QRegion& places)
{
    if (!canvas())
        return;
    veil_->setUncovered(places);
    box_->setUncovered(places);
}

const QString& PauseView::countdown() const
{
    return box_->text();
}

PaintedItem* PauseView::veil() const
{
    return veil_;
}

PaintedItem* PauseView::box() const
{
    return box_;
}

QRect PauseView::boxFrame(const QSize& notice)
{
    // In a 1000 x 700 notice the box runs from 405 to 595 across and from 180 to 250 down, the
    // middle being at 350.
    return QRectF(notice.width() / 2.0 - 95, notice.height() / 2.0 - 100 - 70, 190, 70).toRect();
}

void PauseView::place()
{
    const QRect notice = geometry();
    veil_->setRect(notice);
    // boxFrame() works from a notice at the origin, so the box is shifted by the notice's own
    // place on the canvas.
    box_->setRect(boxFrame(notice.size()).translated(notice.topLeft()));
}

} // namespace varnel
