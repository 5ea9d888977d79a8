#include "app/controls/CanvasPopup.h"

#include "app/controls/ClockAnimation.h"
#include "app/controls/ItemCanvas.h"
#include "app/controls/KeptPicture.h"
#include "app/controls/PaintedItem.h"
#include "app/controls/PopupBackgroundView.h"
#include "app/controls/ShadowView.h"
#include "app/controls/ViewAnimation.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>
#include <QPainter>

#include <algorithm>

namespace varnel {

namespace {

const QColor veilColour(0, 0, 0, qRound(0.6 * 255));

} // namespace

// Dims the whole canvas at the popup's opacity.
class CanvasPopup::Veil final : public PaintedItem {
public:
    explicit Veil(const CanvasPopup& popup) : popup_(popup) {}

    void paint(QPainter& painter) const override
    {
        painter.setOpacity(popup_.opacity());
        painter.fillRect(rect().toAlignedRect(), veilColour);
    }

private:
    const CanvasPopup& popup_;
};

// The box under the popup's items, in the widget popups' look with its
// soft shadow, drawn once for each size and kept.
class CanvasPopup::Box final : public PaintedItem {
public:
    QRectF paintedRect() const override { return withShadow(rect()); }

    void paint(QPainter& painter) const override
    {
        const QRect place = paintedRect().toAlignedRect();
        painter.drawPixmap(place.topLeft(), picture_.at(painter, place, [this](QPainter& on) { draw(on); }));
    }

    void draw(QPainter& painter) const
    {
        const ShadowView::Shape shadow = PopupBackgroundView::shadow();
        ShadowView::paint(painter, rect().translated(shadow.offset), shadow);
        PopupBackgroundView::paintBox(painter, rect());
    }

    static QRectF withShadow(const QRectF& box)
    {
        const ShadowView::Shape shadow = PopupBackgroundView::shadow();
        return box.translated(shadow.offset).adjusted(-shadow.blur, -shadow.blur, shadow.blur, shadow.blur) | box;
    }

private:
    mutable KeptPicture picture_;
};

// The box and its items as one picture, scaled about the box's centre and
// drawn at the popup's opacity while a fade runs. The picture reaches past
// the box by its shadow, and by items of the popup that stand out of it (a
// picture over its edge).
class CanvasPopup::Picture final : public PaintedItem {
public:
    explicit Picture(CanvasPopup& popup) : popup_(popup) {}

    // reach: how far the picture goes past the box, rect().
    void setPicture(const QPixmap& picture, const QMargins& reach)
    {
        const QRectF before = paintedRect();
        picture_ = picture;
        reach_ = reach;
        changedWithin(before | paintedRect());
    }
    void setScale(qreal scale)
    {
        if (scale == scale_)
            return;
        const QRectF before = paintedRect();
        scale_ = scale;
        changedWithin(before | paintedRect());
    }
    QRectF paintedRect() const override
    {
        const QRectF whole = this->whole();
        const QPointF centre = rect().center();
        return QRectF(centre + (whole.topLeft() - centre) * scale_, whole.size() * scale_).toAlignedRect();
    }
    void paint(QPainter& painter) const override
    {
        // Taken once at the frame, however many changes came before it.
        if (popup_.stale_)
            popup_.takePicture();
        if (picture_.isNull())
            return;
        painter.setOpacity(popup_.opacity());
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QPointF centre = rect().center();
        painter.translate(centre);
        painter.scale(scale_, scale_);
        painter.translate(-centre);
        painter.drawPixmap(whole().topLeft(), picture_);
    }

private:
    QRectF whole() const { return rect().toAlignedRect().marginsAdded(reach_); }

    CanvasPopup& popup_;
    QPixmap picture_;
    QMargins reach_;
    qreal scale_ = 1;
};

CanvasPopup::CanvasPopup(ItemCanvas& canvas, const QSizeF& boxSize, int z, QObject* parent)
    : QObject(parent)
    , ItemGroup(canvas)
    , z_(z)
    , boxSize_(boxSize)
    , veil_(add(std::make_unique<Veil>(*this)))
    , box_(add(std::make_unique<Box>()))
    , picture_(add(std::make_unique<Picture>(*this)))
{
    veil_->setZ(z);
    veil_->setBlocksPointer(true);
    box_->setZ(z);
    box_->setBlocksPointer(true);
    box_->setAccessibleRole(QAccessible::Dialog);
    picture_->setZ(z);
    // Placed as it shows and as the canvas resizes: the items of the popup
    // made on it are not there yet.
    canvas.installEventFilter(this);
    addListener(tessaly::NotificationNames::languageChange, [this](const tessaly::Notification&) { localize(); });
}

CanvasPopup::~CanvasPopup()
{
    if (ItemCanvas* on = canvas())
        on->releaseModal(this);
}

PaintedItem* CanvasPopup::boxItem() const { return box_; }

bool CanvasPopup::isFading() const { return !running_.isNull(); }

PaintedItem* CanvasPopup::veil() const { return veil_; }

void CanvasPopup::setAccessibleName(const QString& name)
{
    box_->setAccessibleName(name);
}

void CanvasPopup::addField(QWidget* field, PaintedItem* after)
{
    fields_ << field;
    // Read inside the popup's dialog, as its items are.
    if (auto* edit = qobject_cast<QLineEdit*>(field); edit && canvas() && edit->parentWidget() == canvas())
        canvas()->setAccessibleParent(edit, box_);
    if (after)
        fieldAfter_.insert(field, after);
    field->installEventFilter(this);
    showFields();
}

void CanvasPopup::showFields()
{
    for (const QPointer<QWidget>& field : fields_)
        if (field)
            field->setVisible(showing_ && !pictured_);
}

void CanvasPopup::setUp(PaintedItem& item)
{
    item.setZ(z_);
    content_.push_back(&item);
    item.setPainted(!pictured_);
}

QRect CanvasPopup::box() const
{
    QRect place(QPoint(0, 0), boxSize_.toSize());
    place.moveCenter(geometry().center());
    return place;
}

void CanvasPopup::resizeBox(const QSizeF& size)
{
    if (size == boxSize_)
        return;
    boxSize_ = size;
    if (canvas() && !geometry().isEmpty())
        place();
}

void CanvasPopup::place()
{
    veil_->setRect(geometry());
    const QRect boxPlace = box();
    box_->setRect(boxPlace);
    picture_->setRect(boxPlace);
    layoutBox(boxPlace);
    retake();
}

bool CanvasPopup::showsWithGroup(const PaintedItem& item) const
{
    // The veil and the picture come and go with the fades.
    return &item != veil_ && &item != picture_;
}

void CanvasPopup::setModeless(bool modeless)
{
    if (modeless == modeless_)
        return;
    modeless_ = modeless;
    ItemCanvas* on = canvas();
    if (!showing_ || !on)
        return;
    veil_->setVisible(!modeless);
    veil_->setBlocksPointer(!modeless);
    if (modeless)
        on->releaseModal(this);
    else
        on->holdModal(this, z_);
}

void CanvasPopup::show()
{
    ItemCanvas* on = canvas();
    if (showing_ || !on)
        return;
    showing_ = true;
    if (geometry() != on->rect())
        setGeometry(on->rect());
    else
        place();
    ItemGroup::setVisible(true);
    veil_->setVisible(!modeless_);
    veil_->setBlocksPointer(!modeless_);
    if (!modeless_) {
        on->holdModal(this, z_);
        on->setFocus(Qt::OtherFocusReason);
        const std::vector<PaintedItem*> live = liveItems();
        PaintedItem* first = defaultItem_ && defaultItem_->isVisible() && defaultItem_->isLive() ? defaultItem_
                             : live.empty()                                                     ? nullptr
                                                                                                : live.front();
        on->setFocusedItem(first);
    }
    // From where a fade out under way has come to.
    setPictured(true);
    if (!running_)
        setProgress(0);
    run(1, [this] {
        if (!modeless_ && !fields_.isEmpty() && fields_.first())
            fields_.first()->setFocus(Qt::OtherFocusReason);
    });
}

void CanvasPopup::hide()
{
    if (!showing_)
        return;
    showing_ = false;
    ItemCanvas* on = canvas();
    if (!on) {
        // Its items went with their canvas: nothing is left to fade.
        if (running_)
            running_->stop();
        emit removed();
        return;
    }
    on->releaseModal(this);
    // Its items go at once: the picture alone fades, and takes no pointer.
    setPictured(true);
    ItemGroup::setVisible(false);
    veil_->setVisible(!modeless_);
    picture_->setVisible(true);
    veil_->setBlocksPointer(false);
    run(0, [this] { removeAfterHide(); });
}

void CanvasPopup::removeAfterHide()
{
    if (canvas()) {
        setPictured(false);
        veil_->setVisible(false);
    }
    emit removed();
}

void CanvasPopup::run(qreal to, std::function<void()> done)
{
    if (running_)
        running_->stop();
    // The same pace both ways, wherever the fade turns back.
    const int ms = std::max(1, qRound(fadeMs * std::abs(to - progress_)));
    running_ = new ClockAnimation(
        this, [this](const QVariant& value) { setProgress(value.toReal()); }, progress_, to, ms,
        ViewAnimation::easeInEaseOut());
    connect(running_, &ClockAnimation::finished, this, [this, to, done = std::move(done)] {
        running_ = nullptr;
        setProgress(to);
        if (to >= 1 && showing_)
            setPictured(false);
        if (done)
            done();
    });
    running_->start();
}

void CanvasPopup::setProgress(qreal progress)
{
    progress_ = progress;
    // A popup kept past its canvas (an alert fading out as its window
    // closed) has no items left to move.
    if (!canvas())
        return;
    const qreal opacity = std::clamp(progress, 0.0, 1.0);
    const qreal scale =
        showing_ ? grownFrom + (1 - grownFrom) * opacity : shrunkTo + (1 - shrunkTo) * opacity;
    picture_->setScale(scale);
    if (opacity != opacity_) {
        opacity_ = opacity;
        veil_->changed();
    }
}

void CanvasPopup::setPictured(bool pictured)
{
    if (!canvas())
        return;
    if (pictured == pictured_) {
        // Pictured already (shown again as it fades out): what it shows now.
        if (pictured)
            takePicture();
        return;
    }
    pictured_ = pictured;
    box_->setPainted(!pictured);
    for (PaintedItem* item : content_)
        item->setPainted(!pictured);
    if (pictured)
        takePicture();
    picture_->setVisible(pictured);
    showFields();
}

void CanvasPopup::retake()
{
    if (!pictured_ || !showing_ || !canvas() || stale_)
        return;
    stale_ = true;
    picture_->changed();
}

QRect CanvasPopup::pictureRect() const
{
    QRect whole = Box::withShadow(box()).toAlignedRect();
    const ItemCanvas* on = canvas();
    if (!on)
        return whole;
    for (const PaintedItem* item : content_)
        if (item->isVisible())
            whole |= item->paintedRect().toAlignedRect();
    return whole;
}

void CanvasPopup::takePicture()
{
    stale_ = false;
    const ItemCanvas* on = canvas();
    const QRect whole = pictureRect();
    const qreal ratio = on ? on->devicePixelRatioF() : 1.0;
    QPixmap pixmap(whole.size() * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    const QRect boxPlace = box();
    const QMargins reach(boxPlace.left() - whole.left(), boxPlace.top() - whole.top(),
                         whole.right() - boxPlace.right(), whole.bottom() - boxPlace.bottom());
    if (!on) {
        picture_->setPicture(pixmap, reach);
        return;
    }
    QPainter painter(&pixmap);
    painter.translate(-whole.topLeft());
    box_->draw(painter);
    on->paintItems(painter, [this](const PaintedItem& item) {
        return std::find(content_.begin(), content_.end(), &item) != content_.end();
    });
    painter.end();
    // The fields over the box, as they stand, hidden or not.
    for (const QPointer<QWidget>& field : fields_)
        if (field && field->parentWidget() == on)
            field->render(&pixmap, field->pos() - whole.topLeft(), QRegion(), QWidget::DrawChildren);
    picture_->setPicture(pixmap, reach);
}

bool CanvasPopup::eventFilter(QObject* watched, QEvent* event)
{
    // Only a resize or a key reads the canvas: the canvas's widget part
    // still sends events (its fields going) once its canvas part is gone,
    // and none of those may be taken for a canvas.
    const QEvent::Type type = event->type();
    if (type != QEvent::Resize && type != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    ItemCanvas* on = canvas();
    if (watched != on) {
        auto* field = qobject_cast<QWidget*>(watched);
        if (showing_ && field && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
                return tabFromField(field, key == Qt::Key_Tab);
            if (key == Qt::Key_Escape) {
                if (auto handler = escapeHandler_)
                    handler();
                else
                    hide();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
    if (event->type() == QEvent::Resize) {
        setGeometry(on->rect());
        return false;
    }
    if (event->type() != QEvent::KeyPress || !showing_)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
    case Qt::Key_Tab:
        return tabFromCanvas(true);
    case Qt::Key_Backtab:
        return tabFromCanvas(false);
    case Qt::Key_Escape:
        if (auto handler = escapeHandler_)
            handler();
        else
            hide();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        PaintedItem* focused = on->focusedItem();
        // Modeless, the popup takes only what is typed in it: Return on the
        // table's own control (the bar's call) stays that control's.
        if (modeless_ && std::find(content_.begin(), content_.end(), focused) == content_.end())
            return false;
        // A key held sends its press again and again: the popup takes the
        // first alone, as a dialog's default button does.
        if (key->isAutoRepeat())
            return true;
        // The item with the keyboard takes its own Return, this popup's or
        // one of a popup shown over it; one a field left to the canvas is
        // the default item's, whichever item had the keyboard before the
        // field.
        const bool fromField = on->focusWidget() != on && fields_.contains(on->focusWidget());
        if (!fromField && focused &&
            (focused->z() >= z_ || std::find(content_.begin(), content_.end(), focused) != content_.end()))
            return false;
        if (defaultItem_ && defaultItem_->isVisible() && defaultItem_->isLive()) {
            defaultItem_->press();
            return true;
        }
        return false;
    }
    default:
        return false;
    }
}

std::vector<PaintedItem*> CanvasPopup::liveItems() const
{
    std::vector<PaintedItem*> live;
    for (PaintedItem* item : content_)
        if (item->isVisible() && item->isLive())
            live.push_back(item);
    return live;
}

QList<QWidget*> CanvasPopup::shownFields() const
{
    QList<QWidget*> shown;
    for (const QPointer<QWidget>& field : fields_)
        if (field && field->isVisible() && field->isEnabled())
            shown << field;
    return shown;
}

std::vector<CanvasPopup::Stop> CanvasPopup::tabRound() const
{
    const QList<QWidget*> shown = shownFields();
    std::vector<Stop> round;
    // A field keeps its place when the item it follows is off (a button a
    // balance too short disables): it comes after the live ones before it.
    for (PaintedItem* item : content_) {
        if (item->isVisible() && item->isLive())
            round.emplace_back(item, nullptr);
        for (QWidget* field : shown)
            if (fieldAfter_.value(field) == item)
                round.emplace_back(nullptr, field);
    }
    for (QWidget* field : shown) {
        PaintedItem* after = fieldAfter_.value(field);
        if (!after || std::find(content_.begin(), content_.end(), after) == content_.end())
            round.emplace_back(nullptr, field);
    }
    return round;
}

bool CanvasPopup::tabFromCanvas(bool next)
{
    ItemCanvas* on = canvas();
    if (!on || shownFields().isEmpty())
        return false;
    const std::vector<Stop> round = tabRound();
    const PaintedItem* focused = on->focusedItem();
    const auto at = std::find_if(round.begin(), round.end(), [focused](const Stop& stop) { return stop.first == focused; });
    QWidget* field = nullptr;
    if (at == round.end()) {
        // The canvas takes its own Tab to the popup's first item; with none,
        // the fields come.
        if (!liveItems().empty())
            return false;
        field = next ? shownFields().first() : shownFields().last();
    } else {
        const auto size = std::ptrdiff_t(round.size());
        field = round.at(std::size_t(((at - round.begin()) + (next ? 1 : -1) + size) % size)).second;
    }
    // From item to item the canvas goes round by itself.
    if (!field)
        return false;
    field->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

bool CanvasPopup::tabFromField(QWidget* field, bool next)
{
    ItemCanvas* on = canvas();
    const std::vector<Stop> round = tabRound();
    const auto at = std::find_if(round.begin(), round.end(), [field](const Stop& stop) { return stop.second == field; });
    const std::ptrdiff_t to = at == round.end() ? (next ? 0 : -1) : (at - round.begin()) + (next ? 1 : -1);
    const auto size = std::ptrdiff_t(round.size());
    // Past the end of a round of fields alone the canvas takes the keyboard.
    if (!on || to < 0 || to >= size) {
        if (!on || liveItems().empty() || at == round.end()) {
            focusCanvas(next);
            return true;
        }
    }
    const Stop& stop = round.at(std::size_t((to + size) % size));
    const Qt::FocusReason reason = next ? Qt::TabFocusReason : Qt::BacktabFocusReason;
    if (stop.second) {
        stop.second->setFocus(reason);
    } else {
        on->setFocus(reason);
        on->setFocusedItem(stop.first);
    }
    return true;
}

void CanvasPopup::focusCanvas(bool first)
{
    ItemCanvas* on = canvas();
    if (!on)
        return;
    const std::vector<PaintedItem*> live = liveItems();
    on->setFocus(first ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    if (!live.empty())
        on->setFocusedItem(first ? live.front() : live.back());
}

} // namespace varnel
