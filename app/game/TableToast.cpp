#include "app/game/TableToast.h"

#include "app/controls/ItemCanvas.h"
#include "app/controls/KeptPicture.h"
#include "app/controls/PaintedItem.h"
#include "app/game/ToastMotion.h"
#include "app/table/SurfaceLayer.h"
#include "engine/foundation/Fonts.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>

namespace varnel {

namespace {

const QColor veilColour(0, 0, 0, qRound(0.2 * 255));
const QColor boxColour(0, 0, 0, qRound(0.6 * 255));

} // namespace

// The veil over the whole canvas but the box's place: the box draws the
// veil's colour under itself, so that as both fade the box shows as one
// picture over the table, as the toast's widget faded.
class TableToast::Veil final : public PaintedItem {
public:
    explicit Veil(TableToast* owner) : owner_(owner) {}
    ~Veil() override
    {
        if (owner_)
            owner_->veil_ = nullptr;
    }

    void paint(QPainter& painter) const override
    {
        if (!owner_ || owner_->alpha_ <= 0)
            return;
        QRegion place(rect().toAlignedRect());
        if (const PaintedItem* box = owner_->box())
            place -= box->rect().toAlignedRect();
        painter.setOpacity(owner_->alpha_);
        for (const QRect& part : place)
            painter.fillRect(part, veilColour);
    }

    TableToast* owner_;
};

// The text in its box, over the veil's colour. Opaque, it is drawn as it
// is; fading, as one picture with the toast's opacity (taken once for its
// size), as the widget's effect drew it.
class TableToast::Box final : public PaintedItem {
public:
    Box(TableToast* owner, const QFont& font) : owner_(owner), font_(font) {}
    ~Box() override
    {
        if (owner_)
            owner_->box_ = nullptr;
    }

    const QFont& font() const { return font_; }

    void paint(QPainter& painter) const override
    {
        if (!owner_ || owner_->alpha_ <= 0)
            return;
        const QRect place = rect().toAlignedRect();
        if (owner_->alpha_ >= 1) {
            draw(painter, place);
            return;
        }
        const QPixmap& picture = picture_.at(painter, place, [this, &place](QPainter& on) { draw(on, place); });
        painter.setOpacity(owner_->alpha_);
        painter.drawPixmap(place.topLeft(), picture);
    }

    TableToast* owner_;

private:
    void draw(QPainter& painter, const QRect& place) const
    {
        painter.setClipRect(place, Qt::IntersectClip);
        painter.fillRect(place, veilColour);
        // Square, as the toast's label has always drawn it (in the
        // tournament lobby too): a label draws no rounded corners.
        painter.fillRect(place, boxColour);
        const QString& text = owner_->text_;
        painter.setFont(font_);
        painter.setPen(Qt::white);
        painter.drawText(place, ToastMotion::textFlags(text), text);
    }

    QFont font_;
    mutable KeptPicture picture_;
};

TableToast::TableToast(ItemCanvas& canvas, const QString& text) : QObject(&canvas), canvas_(&canvas), text_(text)
{
    veil_ = canvas.add(std::make_unique<Veil>(this));
    // The font as the widget resolved it against the window's.
    box_ = canvas.add(std::make_unique<Box>(this, tessaly::Fonts::customFont(20).resolve(canvas.font())));
    natural_ = ToastMotion::naturalBox(box_->font(), text);
    for (PaintedItem* item : {static_cast<PaintedItem*>(veil_), static_cast<PaintedItem*>(box_)})
        item->setZ(SurfaceLayer::toasts);
    box_->setAccessibleName(text);
    veil_->setRect(canvas.rect());
    canvas.installEventFilter(this);
}

TableToast::~TableToast()
{
    for (PaintedItem* item : {static_cast<PaintedItem*>(veil_), static_cast<PaintedItem*>(box_)}) {
        if (item && item->canvas())
            item->canvas()->remove(item);
    }
}

TableToast* TableToast::show(ItemCanvas& canvas, const QString& text, double seconds)
{
    auto* toast = new TableToast(canvas, text);
    toast->timeline_ = new ToastTimeline(
        toast, seconds, [toast](qreal way) { toast->place(way); }, [toast] { toast->end(); });
    return toast;
}

void TableToast::end()
{
    if (ended_)
        return;
    ended_ = true;
    for (PaintedItem* item : {static_cast<PaintedItem*>(veil_), static_cast<PaintedItem*>(box_)}) {
        if (item)
            item->setVisible(false);
    }
    deleteLater();
}

PaintedItem* TableToast::veil() const
{
    return veil_;
}

PaintedItem* TableToast::box() const
{
    return box_;
}

void TableToast::place(qreal way)
{
    if (!canvas_ || !veil_ || !box_)
        return;
    const ToastMotion::Frame frame = ToastMotion::frame(canvas_->size(), natural_, way);
    if (frame.alpha != alpha_) {
        alpha_ = frame.alpha;
        // Everywhere: the veil lies over the whole canvas.
        veil_->changed();
    }
    // Its old and new places; the veil's hole moves within them.
    box_->setRect(frame.box);
}

bool TableToast::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == canvas_ && event->type() == QEvent::Resize && veil_) {
        veil_->setRect(canvas_->rect());
        if (timeline_)
            place(timeline_->way());
    }
    return false;
}

} // namespace varnel
