#include "app/controls/CanvasOverlay.h"

#include "app/controls/ClockAnimation.h"
#include "app/controls/ItemCanvas.h"
#include "app/controls/OverlayView.h"
#include "app/controls/PaintedItem.h"
#include "app/controls/ViewAnimation.h"
#include "engine/foundation/Engine.h"
#include "engine/foundation/TextHelpers.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

namespace varnel {

// The dimmed sheet with its two lines, drawn at the overlay's opacity: the
// message in its middle and the reason under it, wrapped to the width, laid
// out as its texts or its place change, not at each frame of a fade. A
// screen reader reads the message as the sheet's name, the reason after.
class CanvasOverlay::Sheet final : public PaintedItem {
public:
    explicit Sheet(const CanvasOverlay& overlay) : overlay_(overlay)
    {
        setBlocksPointer(true);
        setAccessibleRole(QAccessible::StaticText);
    }

    const QString& message() const { return accessibleName(); }
    const QString& detail() const { return detail_; }

    void setTexts(const QString& message, const QString& detail)
    {
        if (message == accessibleName() && detail == detail_)
            return;
        setAccessibleName(message);
        detail_ = detail;
        layOut();
        changed();
    }

    // Laid out as the widget's column: a stretch, the message at its own
    // height, the reason at its height for the width, a stretch.
    void layOut()
    {
        QStyle* style = QApplication::style();
        const QRect inside = rect().toAlignedRect().adjusted(style->pixelMetric(QStyle::PM_LayoutLeftMargin),
                                                             style->pixelMetric(QStyle::PM_LayoutTopMargin),
                                                             -style->pixelMetric(QStyle::PM_LayoutRightMargin),
                                                             -style->pixelMetric(QStyle::PM_LayoutBottomMargin));
        const int messageHeight = QFontMetrics(OverlayView::messageFont()).height();
        const int detailHeight = detail_.isEmpty() ? 0
                                                   : tessaly::TextHelpers::height(detail_, std::max(1, inside.width()),
                                                                                  OverlayView::detailFont());
        const int spacing = detail_.isEmpty() ? 0 : style->pixelMetric(QStyle::PM_LayoutVerticalSpacing);
        const int top = inside.top() + (inside.height() - messageHeight - spacing - detailHeight) / 2;
        messagePlace_ = QRect(inside.left(), top, inside.width(), messageHeight);
        detailPlace_ = QRect(inside.left(), top + messageHeight + spacing, inside.width(), detailHeight);
    }

    QString accessibleText() const override { return detail_; }

    void paint(QPainter& painter) const override
    {
        painter.setOpacity(overlay_.opacity());
        painter.fillRect(rect().toAlignedRect(), OverlayView::dimColour());
        painter.setPen(Qt::white);
        painter.setFont(OverlayView::messageFont());
        painter.drawText(messagePlace_, Qt::AlignCenter, message());
        if (detail_.isEmpty())
            return;
        painter.setFont(OverlayView::detailFont());
        painter.drawText(detailPlace_, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, detail_);
    }

private:
    const CanvasOverlay& overlay_;
    QString detail_;
    QRect messagePlace_;
    QRect detailPlace_;
};

CanvasOverlay::CanvasOverlay(ItemCanvas& canvas, int z, QObject* parent)
    : QObject(parent), ItemGroup(canvas), sheet_(add(std::make_unique<Sheet>(*this)))
{
    sheet_->setZ(z);
    canvas.installEventFilter(this);
}

CanvasOverlay::~CanvasOverlay() = default;

const QString& CanvasOverlay::message() const { return sheet_->message(); }

const QString& CanvasOverlay::detail() const { return sheet_->detail(); }

void CanvasOverlay::present(std::function<QString()> message, bool autoHide, const QString& detail)
{
    ItemCanvas* on = canvas();
    if (!on || !message)
        return;
    message_ = std::move(message);
    // One fading out only changes its text, and still goes, as the widget.
    sheet_->setTexts(message_(), detail);
    setGeometry(on->rect());
    if (!isVisible()) {
        show();
        emit shownChanged(true);
    }
    if (autoHide)
        tessaly::Engine::current().scheduler().singleShot(OverlayView::autoHideAfterMs, this, [this] { dismiss(true); });
}

void CanvasOverlay::dismiss(bool animated)
{
    if (!isVisible() || (animated && fading_))
        return;
    if (!animated || !canvas()) {
        remove();
        return;
    }
    // Faded out as the widget is; it keeps the pointer until it is gone.
    fading_ = new ClockAnimation(
        this, [this](const QVariant& value) { setOpacity(value.toReal()); }, opacity_, 0.0,
        OverlayView::fadeOutMs, ViewAnimation::easeInEaseOut());
    connect(fading_, &ClockAnimation::finished, this, [this] { remove(); });
    fading_->start();
}

void CanvasOverlay::remove()
{
    if (fading_)
        fading_->stop();
    hide();
    setOpacity(1);
    emit shownChanged(false);
}

void CanvasOverlay::localize()
{
    if (message_ && isVisible())
        sheet_->setTexts(message_(), sheet_->detail());
}

void CanvasOverlay::setOpacity(qreal opacity)
{
    if (opacity == opacity_)
        return;
    opacity_ = opacity;
    if (isVisible())
        sheet_->changed();
}

void CanvasOverlay::place()
{
    sheet_->setRect(geometry());
    sheet_->layOut();
}

bool CanvasOverlay::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && canvas() && watched == canvas())
        setGeometry(canvas()->rect());
    return QObject::eventFilter(watched, event);
}

} // namespace varnel
