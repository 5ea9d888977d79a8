/*
 * Keeps at most one dimming overlay among a view's direct children and takes it away again. The
 * static calls hold no record of their own: showing and hiding both look the overlay up by its
 * tag, so a second show rewrites the text of the first. Removal goes through one helper, at once
 * or when a fade ends.
 */
#include "app/controls/OverlayView.h"

#include "app/controls/EdgePin.h"
#include "app/controls/LabelText.h"
#include "app/controls/ViewAnimation.h"
#include "engine/foundation/Engine.h"
#include "engine/foundation/Fonts.h"

#include <QPointer>
#include <QVBoxLayout>

#include <utility>

namespace varnel {

namespace {

// Off its parent at once, so findOverlay() no longer meets it; the object itself lives until the
// event loop deletes it, as the call may come from its own fade's callback.
void removeOverlay(OverlayView* overlay)
{
    EdgePin::unpin(overlay);
    overlay->setParent(nullptr);
    overlay->deleteLater();
}

} // namespace

OverlayView::OverlayView(QWidget* parent)
    : ClickAbsorbView(parent)
    , label_(new LabelText(this))
    , detail_(new LabelText(this))
{
    label_->setFont(messageFont());
    label_->setTextColor(Qt::white);
    label_->setAlignment(Qt::AlignCenter);
    setBackgroundColor(dimColour());
    setTag(overlayTag);
    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(label_, 0, Qt::AlignCenter);
    detail_->setFont(detailFont());
    detail_->setTextColor(Qt::white);
    detail_->setAlignment(Qt::AlignCenter);
    detail_->setWordWrap(true);
    detail_->hide();
    // Given the layout's whole width, not aligned: a layout sizes an aligned
    // label by its size hint, not by its height for that width, and a
    // wrapped reason was cut after its first line.
    layout->addWidget(detail_);
    layout->addStretch();
}

QColor OverlayView::dimColour() { return QColor(0, 0, 0, 128); }

QFont OverlayView::messageFont() { return tessaly::Fonts::customBoldFont(20); }

QFont OverlayView::detailFont() { return tessaly::Fonts::customFont(13); }

OverlayView* OverlayView::findOverlay(QWidget* view)
{
    // The first child with the tag decides: were it no OverlayView, the cast gives null and the
    // search ends there.
    const auto children = view->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* child : children) {
        auto* tagged = qobject_cast<BaseView*>(child);
        if (tagged && tagged->tag() == overlayTag)
            return qobject_cast<OverlayView*>(child);
    }
    return nullptr;
}

void OverlayView::showOverlay(QWidget* view, const QString& message, bool autoHide, const QString& detail)
{
    showOverlay(view, [message] { return message; }, autoHide, detail);
}

void OverlayView::showOverlay(QWidget* view, std::function<QString()> message, bool autoHide, const QString& detail)
{
    if (!view || !message)
        return;
    OverlayView* overlay = findOverlay(view);
    if (!overlay) {
        overlay = new OverlayView(view);
        EdgePin::pinEdgesToSuperview(overlay);
        overlay->raise();
        overlay->show();
    }
    overlay->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    overlay->message_ = std::move(message);
    // Stored first, since localize() reads message_ to fill the label.
    overlay->localize();
    overlay->detail()->setText(detail);
    // A reused overlay may still show the reason given with an earlier message; an empty one hides
    // the line.
    overlay->detail()->setHidden(detail.isEmpty());
    if (autoHide) {
        QPointer<QWidget> target(view);
        // The timer is bound to the view, not to this overlay: shown at 0 ms, it starts to fade at
        // 500 and is gone at about 1200, and a text changed at 300 ms goes with it.
        tessaly::Engine::current().scheduler().singleShot(autoHideAfterMs, view, [target] {
            if (target)
                hideOverlay(target, true);
        });
    }
}

void OverlayView::localize()
{
    if (message_)
        label_->setText(message_());
}

void OverlayView::hideOverlay(QWidget* view, bool animated)
{
    OverlayView* overlay = view ? findOverlay(view) : nullptr;
    if (!overlay)
        return;
    if (!animated) {
        removeOverlay(overlay);
        return;
    }
    // On its way out it covers nothing: what lies under it takes the
    // pointer again at once.
    overlay->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    // The overlay can be destroyed during the 700 ms, with its view for one; the callback then
    // finds null.
    QPointer<OverlayView> fading(overlay);
    ViewAnimation::fade(overlay, std::nullopt, 0.0, fadeOutMs, [fading] {
        if (fading)
            removeOverlay(fading);
    });
}

} // namespace varnel
