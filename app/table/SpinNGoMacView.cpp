#include "app/table/SpinNGoMacView.h"

#include "app/controls/PokerImageView.h"
#include "app/controls/PopupBackgroundView.h"
#include "app/controls/SkinImages.h"
#include "app/table/SpinCell.h"
#include "engine/connection/ServerMsg.h"
#include "engine/foundation/Engine.h"
#include "engine/foundation/Logger.h"
#include "engine/foundation/Scheduler.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/TableInfo.h"
#include "engine/table/TableManager.h"

#include <QEvent>
#include <QListView>
#include <QPainterPath>
#include <QRegion>
#include <QScrollBar>
#include <QStringListModel>

namespace varnel {

namespace {

const QString className = QStringLiteral("SpinNGoMacView");

// The frame's picture (spin_slot_frame_*.svg) and the glass inside its
// border, whose edge the reel leaves visible.
constexpr QSizeF framePicture(320, 130);
constexpr QRectF frameGlass(19, 19, 282, 92);
constexpr qreal glassRadius = 9;

PokerImageView* picture(const QString& name, QWidget* parent)
{
    auto* view = new PokerImageView(parent);
    view->setScaledContents(true);
    // Plain pictures of the bundle, no skin variant.
    view->setPixmap(SkinImages::named(name).value_or(QPixmap()));
    view->setAttribute(Qt::WA_TransparentForMouseEvents);
    return view;
}

// Whether a table plays the tournament a message names.
bool playsTournament(const tessaly::ActiveTableModel& table, qint64 tournamentID)
{
    if (table.info && table.info->IdTournament)
        return *table.info->IdTournament == tournamentID;
    return table.isTournament() && table.summary && table.summary->id == tournamentID;
}

} // namespace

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

std::optional<int> SpinNGoMacView::stopRow(qint64 multiplier)
{
    const QList<tessaly::SpinValue>& values = spinValuesArray();
    for (int i = 0; i < values.size(); ++i) {
        if (values.at(i).value == multiplier)
            return repeats * i;
    }
    return std::nullopt;
}

SpinNGoMacView::SpinNGoMacView(QSizeF popupSize, QWidget* parent)
    : OstrelPopup(popupSize, parent)
    , tableView_(new QListView(containerView()))
    , reelModel_(new QStringListModel(this))
    , spinLogoView_(picture(QStringLiteral("spin_logo"), this))
    , backgroundImage_(picture(QStringLiteral("spin_slot_frame_1"), containerView()))
    , backgroundImageCircle_(picture(QStringLiteral("spin_rayo"), this))
{
    setObjectName(QStringLiteral("spinNGoReel"));
    setAccessibleName(QStringLiteral("Spin and go prize draw"));
    QStringList labels;
    for (int repeat = 0; repeat < repeats; ++repeat) {
        for (const tessaly::SpinValue& value : spinValuesArray())
            labels.append(value.label);
    }
    reelModel_->setStringList(labels);
    tableView_->setModel(reelModel_);
    tableView_->setItemDelegate(new SpinCell(tableView_));
    tableView_->setUniformItemSizes(true);
    tableView_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    tableView_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tableView_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tableView_->setSelectionMode(QAbstractItemView::NoSelection);
    tableView_->setFocusPolicy(Qt::NoFocus);
    tableView_->setFrameShape(QFrame::NoFrame);
    // The player watches the draw; the reel takes no clicks or wheel.
    tableView_->setAttribute(Qt::WA_TransparentForMouseEvents);
    tableView_->setAccessibleName(QStringLiteral("Prize multiplier"));

    const int width = qRound(popupSize.width());
    const int height = qRound(popupSize.height());
    const QRect reel = reelRect(popupSize);
    tableView_->setGeometry(reel);
    // The glass has rounded corners; the reel's square ones would hide them.
    QPainterPath glass;
    glass.addRoundedRect(QRectF(QPointF(), reel.size()), glassRadius, glassRadius);
    tableView_->setMask(QRegion(glass.toFillPolygon().toPolygon()));
    backgroundImage_->setGeometry(0, 0, width, height);
    backgroundImageCircle_->lower();
    // The frame's picture is opaque inside: the reel shows through its window
    // only when it lies over the frame.
    tableView_->raise();
    containerView()->installEventFilter(this);

    tessaly::Scheduler& scheduler = tessaly::Engine::current().scheduler();
    timer_ = scheduler.createTimer();
    imageTimer_ = scheduler.createTimer();
    stopTimer_ = scheduler.createTimer();
    closeTimer_ = scheduler.createTimer();
}

SpinNGoMacView::~SpinNGoMacView() = default;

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

void SpinNGoMacView::run(qint64 multiplier, QWidget* host)
{
    valueToSelect_ = multiplier;
    tableView_->verticalScrollBar()->setValue(0);
    show(host);
    shouldStop_ = false;
    // A second announcement restarts the three timers; none is added.
    stopTimers();
    timer_->start(scrollStepMs, true, [this] { autoScroll(); });
    imageTimer_->start(blinkMs, true, [this] { tickBackground(); });
    stopTimer_->start(runMs, false, [this] { stopScroll(); });
    placeRays();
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
    QScrollBar* bar = tableView_->verticalScrollBar();
    bar->setValue(bar->value() + scrollStep);
}

void SpinNGoMacView::tickBackground()
{
    backgroundTick_ = backgroundTick_ == 1 ? 2 : 1;
    backgroundImage_->setPixmap(SkinImages::named(QStringLiteral("spin_slot_frame_%1").arg(backgroundTick_)).value_or(QPixmap()));
}

void SpinNGoMacView::stopScroll()
{
    shouldStop_ = true;
    timer_->stop();
    imageTimer_->stop();
    if (const std::optional<int> row = stopRow(valueToSelect_))
        tableView_->scrollTo(reelModel_->index(*row), QAbstractItemView::PositionAtCenter);
    else
        tessaly::debugPrintPretty(className, QStringLiteral("Multiplier %1 is not on the reel").arg(valueToSelect_));
    closeTimer_->start(closeDelayMs, false, [this] { hide(); });
}

bool SpinNGoMacView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == containerView() && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        placeRays();
    return OstrelPopup::eventFilter(watched, event);
}

void SpinNGoMacView::placeRays()
{
    // The rays reach 100 beyond the box on every side and the logo rises
    // above its top edge: both are children of the popup, as the box clips.
    const QRect box = containerView()->geometry();
    backgroundImageCircle_->setGeometry(box.adjusted(-100, -100, 100, 100));
    backgroundImageCircle_->lower();
    spinLogoView_->setGeometry(box.left() + 20, box.top() + 8 - 33, box.width() - 40, 66);
    spinLogoView_->raise();
}

} // namespace varnel
