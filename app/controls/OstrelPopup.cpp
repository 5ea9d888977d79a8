/*
 * Shows a box centred on a dimming veil over a host widget and keeps the keyboard inside while it
 * is up. show() remembers the outside focus, attaches the popup to the host and fades it in;
 * hide() gives the focus back at once and fades out, and removeAfterHide() finishes the job.
 * isShowing_ turns false as soon as hiding begins, so during the fade the popup is still visible
 * but no longer handles keys or counts as modal.
 */
#include "app/controls/OstrelPopup.h"

#include "app/controls/EdgePin.h"
#include "app/controls/PopupBackgroundView.h"
#include "app/controls/ViewAnimation.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>

namespace varnel {

namespace {

class PopupAccessible final : public QAccessibleWidget {
public:
    explicit PopupAccessible(QWidget* popup) : QAccessibleWidget(popup, QAccessible::Dialog) {}

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.modal = static_cast<const OstrelPopup*>(widget())->isShowing();
        return state;
    }
};

QAccessibleInterface* popupFactory(const QString&, QObject* object)
{
    auto* popup = qobject_cast<OstrelPopup*>(object);
    // Null lets Qt go on to its other factories for objects that are no popup.
    return popup ? new PopupAccessible(popup) : nullptr;
}

} // namespace

OstrelPopup::OstrelPopup(QSizeF popupSize, QWidget* parent)
    : ClickAbsorbView(parent)
    , containerView_(new PopupBackgroundView(this))
    , popupSize_(popupSize)
{
    // A static local, so the factory is installed once, with the first popup, and not again for
    // each.
    static const bool installed = [] {
        QAccessible::installFactory(popupFactory);
        return true;
    }();
    (void)installed;
    setFocusPolicy(Qt::StrongFocus);
    // The plain QWidget version, as this class's own hide() would start a fade.
    containerView_->QWidget::hide();
    QWidget::hide();
}

void OstrelPopup::setupView()
{
    ViewAnimation::setAlpha(this, 1.0);
    boxPlaced_ = true;
    placedSize_ = popupSize_;
    placeBox();
    containerView_->show();
    setBackgroundColor(QColor(0, 0, 0, qRound(0.6 * 255)));
}

void OstrelPopup::placeBox()
{
    if (!boxPlaced_)
        return;
    QRect box(QPoint(0, 0), placedSize_.toSize());
    box.moveCenter(rect().center());
    containerView_->setGeometry(box);
}

void OstrelPopup::resizeBox(QSizeF size)
{
    popupSize_ = size;
    if (!boxPlaced_)
        return;
    // Before the first show only popupSize_ changes; setupView copies it later. Once placed, the
    // box is resized and centred again at once.
    placedSize_ = size;
    placeBox();
}

void OstrelPopup::handleRotation()
{
    placeBox();
}

void OstrelPopup::resizeEvent(QResizeEvent* event)
{
    ClickAbsorbView::resizeEvent(event);
    placeBox();
}

void OstrelPopup::show(QWidget* host)
{
    if (isShowing_ || !host)
        return;
    isShowing_ = true;
    // Only a widget outside the popup is worth returning to; focus already inside would vanish
    // with the box.
    if (QWidget* had = QApplication::focusWidget(); had && !isAncestorOf(had) && had != this)
        focusBefore_ = had;
    if (!boxPlaced_)
        setupView();
    // Changing the parent hides a widget, so this has to precede QWidget::show().
    if (parentWidget() != host)
        setParent(host);
    EdgePin::pinEdgesToSuperview(this);
    raise();
    setContentLive(true);
    QWidget::show();
    ViewAnimation::animateOpacity(this, 0.0, 1.0);
    ViewAnimation::animateScaleIn(containerView_, 0.6, 0.4);
    firstFocus()->setFocus(Qt::OtherFocusReason);
    addListener(tessaly::NotificationNames::orientationChange, &OstrelPopup::handleRotation);
}

QList<QWidget*> OstrelPopup::focusChain() const
{
    QList<QWidget*> chain;
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        // Visibility is judged relative to the popup, so a hidden host does not empty the chain.
        if (isAncestorOf(w) && w->isVisibleTo(this) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            chain.append(w);
    }
    return chain;
}

QWidget* OstrelPopup::firstFocus() const
{
    if (defaultButton_ && defaultButton_->isVisibleTo(this) && defaultButton_->isEnabled())
        return defaultButton_;
    const QList<QWidget*> chain = focusChain();
    return chain.isEmpty() ? const_cast<OstrelPopup*>(this) : chain.constFirst();
}

void OstrelPopup::hide()
{
    // Read before isShowing_ is cleared and the focus moves; a popup that did not hold the
    // keyboard must not pull it away from where the user is now.
    const bool hadKeyboard = isShowing_ && (hasFocus() || isAncestorOf(QApplication::focusWidget()));
    isShowing_ = false;
    // The keyboard goes back at once, not after the fade: a reader hears
    // where he is as the question goes.
    if (hadKeyboard && focusBefore_ && focusBefore_->isVisible() && focusBefore_->isEnabled())
        focusBefore_->setFocus(Qt::OtherFocusReason);
    focusBefore_.clear();
    setContentLive(false);
    ViewAnimation::animateScale(containerView_, std::nullopt, 0.5, 0.4);
    ViewAnimation::animateOpacity(this, std::nullopt, 0.0, false, [this] { removeAfterHide(); });
}

void OstrelPopup::setContentLive(bool live)
{
    // A popup on its way out answers nothing more: the second press of a
    // double-click on the button that closed it, or a click while it fades,
    // lands on the veil, which swallows it, and the keyboard leaves the box.
    containerView_->setAttribute(Qt::WA_TransparentForMouseEvents, !live);
    if (!live && containerView_->isAncestorOf(QApplication::focusWidget()))
        setFocus(Qt::OtherFocusReason);
}

void OstrelPopup::removeAfterHide()
{
    // A show() since the hide began wins: the popup stays.
    if (isShowing_)
        return;
    ViewAnimation::setAlpha(this, 0.0);
    EdgePin::unpin(this);
    QWidget::hide();
    emit removed();
    if (testAttribute(Qt::WA_DeleteOnClose))
        deleteLater();
}

bool OstrelPopup::focusNextPrevChild(bool next)
{
    if (!isShowing_)
        return ClickAbsorbView::focusNextPrevChild(next);
    const QList<QWidget*> chain = focusChain();
    if (chain.isEmpty())
        return true;
    // Tab wraps around: with three controls, Tab from index 2 gives (2 + 1) % 3 = 0 and Backtab
    // from 0 gives (0 + 2) % 3 = 2. With the focus on none of them, Tab takes the first and
    // Backtab the last.
    const qsizetype at = chain.indexOf(focusWidget());
    const qsizetype count = chain.size();
    const qsizetype target = at < 0 ? (next ? 0 : count - 1) : (at + (next ? 1 : count - 1)) % count;
    chain[target]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void OstrelPopup::keyPressEvent(QKeyEvent* event)
{
    if (!isShowing_) {
        ClickAbsorbView::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (defaultButton_ && defaultButton_->isEnabled()) {
            defaultButton_->click();
            return;
        }
        break;
    case Qt::Key_Escape:
        // Runs from a copy, as the handler may lead to its own replacement. With a handler set the
        // popup does not hide itself; that is left to the handler.
        if (auto handler = escapeHandler_)
            handler();
        else
            hide();
        return;
    default:
        break;
    }
    ClickAbsorbView::keyPressEvent(event);
}

} // namespace varnel
