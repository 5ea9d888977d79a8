#include "app/table/SpinNGoMacView.h"

#include "app/controls/ImageItem.h"
#include "app/controls/KeptPicture.h"
#include "app/controls/PopupBackgroundView.h"
#include "app/controls/ShadowView.h"
#include "app/controls/SkinImages.h"
#include "app/table/SpinCell.h"
#include "engine/connection/ServerMsg.h"
#include "engine/foundation/Engine.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/Logger.h"
#include "engine/foundation/Scheduler.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/TableInfo.h"
#include "engine/table/TableManager.h"

#include <QPainter>
#include <QPainterPath>
#include <QRegion>

#include <algorithm>
#include <cmath>

namespace varnel {

namespace {

const QString className = QStringLiteral("SpinNGoMacView");

// The frame's picture (spin_slot_frame_*.svg) and the glass inside its
// border, whose edge the reel leaves visible.
constexpr QSizeF framePicture(320, 130);
constexpr QRectF frameGlass(19, 19, 282, 92);
constexpr qreal glassRadius = 9;
// The frame picture's top row of bulbs, their outline included.
constexpr QRectF frameTopBulbs(15, 3, 290, 10);
// The title's picture (spin_logo.svg), the bolts and letters it draws, and
// the title's place: this high, as wide as the box but for a margin, a
// point above the bulbs.
constexpr QSizeF titlePicture(240, 80);
constexpr QRectF titleDrawn(22, 10, 196, 60);
constexpr int titleHeight = 66;
constexpr int titleMargin = 20;
constexpr qreal titleGap = 1;
// The rays reach this far past the box on every side.
constexpr int raysReach = 100;

// Plain pictures of the bundle, no skin variant, stretched over their place.
std::unique_ptr<ImageItem> picture(const QString& name)
{
    auto item = std::make_unique<ImageItem>(Qt::IgnoreAspectRatio);
    item->setImage(SkinImages::named(name));
    return item;
}

// Whether a table plays the tournament a message names.
bool playsTournament(const tessaly::ActiveTableModel& table, qint64 tournamentID)
{
    if (table.info && table.info->IdTournament)
        return *table.info->IdTournament == tournamentID;
    return table.isTournament() && table.summary && table.summary->id == tournamentID;
}

QStringList reelLabelsOf()
{
    QStringList labels;
    for (int repeat = 0; repeat < SpinNGoMacView::repeats; ++repeat) {
        for (const tessaly::SpinValue& value : SpinNGoMacView::spinValuesArray())
            labels.append(value.label);
    }
    return labels;
}

} // namespace

// The multipliers' rows seen through the glass, scrolled by whole points;
// a step repaints the glass alone.
class SpinNGoMacView::Reel final : public PaintedItem {
public:
    Reel() : labels_(reelLabelsOf())
    {
        setAccessibleRole(QAccessible::List);
        localize();
    }
    void localize() override { setAccessibleName(tessaly::LocalizationKeys::prizeMultiplier()); }

    const QStringList& labels() const { return labels_; }
    int offset() const { return offset_; }
    int maxOffset() const
    {
        return std::max(0, int(labels_.size()) * SpinCell::rowHeight - int(rect().height()));
    }
    // As a list's scroll bar takes a value: kept within the rows.
    void scrollTo(int offset)
    {
        offset = std::clamp(offset, 0, maxOffset());
        if (offset == offset_)
            return;
        offset_ = offset;
        changed();
    }
    // The row centred in the glass, as a list scrolls to one.
    void centre(int row) { scrollTo(row * SpinCell::rowHeight + SpinCell::rowHeight / 2 - int(rect().height()) / 2); }
    int rowAt(int y) const { return (offset_ + y) / SpinCell::rowHeight; }

    void paint(QPainter& painter) const override
    {
        const QRect glass = rect().toAlignedRect();
        // Cut as a mask, whole pixels: the glass's rounded corners stay the
        // frame's.
        QPainterPath outline;
        outline.addRoundedRect(QRectF(QPointF(), glass.size()), glassRadius, glassRadius);
        painter.setClipRegion(QRegion(outline.toFillPolygon().toPolygon()).translated(glass.topLeft()),
                              Qt::IntersectClip);
        const int first = offset_ / SpinCell::rowHeight;
        const int last = std::min(int(labels_.size()) - 1, (offset_ + glass.height() - 1) / SpinCell::rowHeight);
        for (int row = first; row <= last; ++row) {
            const QRect place(glass.left(), glass.top() + row * SpinCell::rowHeight - offset_, glass.width(),
                              SpinCell::rowHeight);
            SpinCell::paint(painter, place, labels_.at(row));
        }
    }

    // The rows in the glass, as a reader reads a list's visible rows.
    QString accessibleText() const override
    {
        const int height = int(rect().height());
        QStringList shown;
        for (int row = rowAt(0); row <= rowAt(std::max(0, height - 1)) && row < labels_.size(); ++row)
            shown << labels_.at(row);
        return shown.join(u'\n');
    }

private:
    QStringList labels_;
    int offset_ = 0;
};

// The rays' picture around the box. It lies under the box, which is drawn
// before it: inside the box's outline the box and the frame cover it, and
// the box's shadow darkens it as it would have lain over it.
class SpinNGoMacView::Rays final : public ImageItem {
public:
    Rays() : ImageItem(Qt::IgnoreAspectRatio) { setImage(SkinImages::named(QStringLiteral("spin_rayo"))); }

    void paint(QPainter& painter) const override
    {
        const QRect place = rect().toAlignedRect();
        const QRect box = place.adjusted(raysReach, raysReach, -raysReach, -raysReach);
        const QPixmap& shaded = shaded_.at(painter, place, [this, &box](QPainter& on) {
            ImageItem::paint(on);
            // Only over the rays, and keeping their opacity: the shadow under
            // them is already drawn, darkening what they let through.
            on.setCompositionMode(QPainter::CompositionMode_SourceAtop);
            const ShadowView::Shape shadow = PopupBackgroundView::shadow();
            ShadowView::paint(on, QRectF(box.translated(shadow.offset)), shadow);
        });
        const qreal radius = PopupBackgroundView::cornerRadius();
        QPainterPath around;
        around.addRect(QRectF(place));
        QPainterPath inside;
        inside.addRoundedRect(QRectF(box), radius, radius);
        painter.setClipPath(around.subtracted(inside), Qt::IntersectClip);
        painter.drawPixmap(place.topLeft(), shaded);
    }

private:
    mutable KeptPicture shaded_;
};

const QList<tessaly::SpinValue>& SpinNGoMacView::spinValuesArray()
{
    static const QList<tessaly::SpinValue> values{
        {QStringLiteral("X3"), 3},   {QStringLiteral("X480"), 480},   {QStringLiteral("X10"), 10},
        {QStringLiteral("X120"), 120}, {QStringLiteral("X2"), 2},     {QStringLiteral("X2400"), 2400},
        {QStringLiteral("X6"), 6},   {QStringLiteral("X25"), 25},     {QStringLiteral("X240"), 240},
    };
    return values;
}

QRect SpinNGoMacView::reelRect(QSizeF popupSize)
{
    const qreal x = popupSize.width() / framePicture.width();
    const qreal y = popupSize.height() / framePicture.height();
    return QRectF(frameGlass.x() * x, frameGlass.y() * y, frameGlass.width() * x, frameGlass.height() * y).toRect();
}

QRectF SpinNGoMacView::topBulbs(QSizeF popupSize)
{
    const qreal x = popupSize.width() / framePicture.width();
    const qreal y = popupSize.height() / framePicture.height();
    return {frameTopBulbs.x() * x, frameTopBulbs.y() * y, frameTopBulbs.width() * x, frameTopBulbs.height() * y};
}

QRect SpinNGoMacView::titleRect(QSizeF popupSize)
{
    const qreal drawnBottom = titleDrawn.bottom() / titlePicture.height() * titleHeight;
    const int top = int(std::floor(topBulbs(popupSize).top() - titleGap - drawnBottom));
    return {titleMargin, top, int(popupSize.width()) - 2 * titleMargin, titleHeight};
}

QRectF SpinNGoMacView::titleDrawing(QSizeF popupSize)
{
    const QRect title = titleRect(popupSize);
    const qreal x = title.width() / titlePicture.width();
    const qreal y = title.height() / titlePicture.height();
    return {title.x() + titleDrawn.x() * x, title.y() + titleDrawn.y() * y, titleDrawn.width() * x,
            titleDrawn.height() * y};
}

std::optional<int> SpinNGoMacView::stopRow(qint64 multiplier)
{
    const QList<tessaly::SpinValue>& values = spinValuesArray();
    for (int i = 0; i < values.size(); ++i) {
        if (values.at(i).value == multiplier)
            return repeats * i;
    }
    return std::nullopt;
}

SpinNGoMacView::SpinNGoMacView(ItemCanvas& canvas, int z, QSizeF popupSize, QObject* parent)
    : CanvasPopup(canvas, popupSize, z, parent)
    , backgroundImageCircle_(addToBox(std::make_unique<Rays>()))
    , backgroundImage_(addToBox(picture(QStringLiteral("spin_slot_frame_1"))))
    , tableView_(addToBox(std::make_unique<Reel>()))
    , spinLogoView_(addToBox(picture(QStringLiteral("spin_logo"))))
{
    setObjectName(QStringLiteral("spinNGoReel"));
    localize();

    tessaly::Scheduler& scheduler = tessaly::Engine::current().scheduler();
    timer_ = scheduler.createTimer();
    imageTimer_ = scheduler.createTimer();
    stopTimer_ = scheduler.createTimer();
    closeTimer_ = scheduler.createTimer();
}

SpinNGoMacView::~SpinNGoMacView() = default;

void SpinNGoMacView::localize()
{
    setAccessibleName(tessaly::LocalizationKeys::prizeDraw());
}

const QStringList& SpinNGoMacView::reelLabels() const
{
    return tableView_->labels();
}

PaintedItem* SpinNGoMacView::reelItem() const
{
    return tableView_;
}

PaintedItem* SpinNGoMacView::rays() const
{
    return backgroundImageCircle_;
}

int SpinNGoMacView::reelOffset() const
{
    return tableView_->offset();
}

int SpinNGoMacView::rowShown() const
{
    return tableView_->rowAt(int(tableView_->rect().height()) / 2);
}

bool SpinNGoMacView::isRunning() const
{
    return timer_->isActive();
}

std::optional<qint64> SpinNGoMacView::announcedMultiplier(const QVariant& announcement, qint64 tableID)
{
    if (announcement.metaType() != QMetaType::fromType<tessaly::ServerMsg>())
        return std::nullopt;
    const auto msg = announcement.value<tessaly::ServerMsg>();
    const auto table = tessaly::TableManager::shared().activeTableWithId(tableID);
    if (!msg.IdTournament || !table || !playsTournament(*table, *msg.IdTournament))
        return std::nullopt;
    return msg.Value;
}

void SpinNGoMacView::layoutBox(const QRect& box)
{
    // The rays reach past the box on every side and the title rises above
    // its top edge; the frame fills the box.
    backgroundImageCircle_->setRect(box.adjusted(-raysReach, -raysReach, raysReach, raysReach));
    backgroundImage_->setRect(box);
    tableView_->setRect(reelRect(box.size()).translated(box.topLeft()));
    spinLogoView_->setRect(titleRect(box.size()).translated(box.topLeft()));
}

void SpinNGoMacView::run(qint64 multiplier)
{
    valueToSelect_ = multiplier;
    tableView_->scrollTo(0);
    show();
    retake();
    shouldStop_ = false;
    // A second announcement restarts the three timers; none is added.
    stopTimers();
    timer_->start(scrollStepMs, true, [this] { autoScroll(); });
    imageTimer_->start(blinkMs, true, [this] { tickBackground(); });
    stopTimer_->start(runMs, false, [this] { stopScroll(); });
}

void SpinNGoMacView::stopTimers()
{
    timer_->stop();
    imageTimer_->stop();
    stopTimer_->stop();
    closeTimer_->stop();
}

void SpinNGoMacView::autoScroll()
{
    tableView_->scrollTo(tableView_->offset() + scrollStep);
    // The reel runs on while the popup fades in.
    retake();
}

void SpinNGoMacView::tickBackground()
{
    backgroundTick_ = backgroundTick_ == 1 ? 2 : 1;
    backgroundImage_->setImage(SkinImages::named(QStringLiteral("spin_slot_frame_%1").arg(backgroundTick_)));
    retake();
}

void SpinNGoMacView::stopScroll()
{
    shouldStop_ = true;
    timer_->stop();
    imageTimer_->stop();
    if (const std::optional<int> row = stopRow(valueToSelect_)) {
        tableView_->centre(*row);
        tableView_->contentChanged();
        retake();
    } else {
        tessaly::debugPrintPretty(className, QStringLiteral("Multiplier %1 is not on the reel").arg(valueToSelect_));
    }
    closeTimer_->start(closeDelayMs, false, [this] { hide(); });
}

} // namespace varnel
