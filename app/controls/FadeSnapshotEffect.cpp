/*
 * Fades a view by drawing one cached picture of it at the current opacity. draw takes the picture
 * when none is held and reuses it until retake, sourceChanged or a different painter transform
 * discards it. watch puts the event filter on the view and the widgets below it, and eventFilter
 * turns their input and state events into retakes. At opacity 0 nothing is drawn and at 1 the view
 * paints itself, so the picture serves only the values between.
 */
#include "app/controls/FadeSnapshotEffect.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

namespace varnel {

FadeSnapshotEffect::FadeSnapshotEffect(QWidget* view) : QGraphicsOpacityEffect(view)
{
    // Qt's opacity effect starts at 0.7; a fade starts from the view as shown.
    setOpacity(1.0);
    watch(view);
    view->setGraphicsEffect(this);
}

void FadeSnapshotEffect::watch(QObject* object)
{
    // Qt moves a filter that is already installed instead of adding it twice, so watching a widget
    // again is harmless.
    object->installEventFilter(this);
    for (QObject* child : object->children())
        if (child->isWidgetType())
            watch(child);
}

void FadeSnapshotEffect::retake()
{
    // With no picture held the next draw takes one anyway, so a burst of events asks for one
    // update.
    if (snapshot_.isNull())
        return;
    snapshot_ = QPixmap();
    update();
}

void FadeSnapshotEffect::draw(QPainter* painter)
{
    const qreal shown = opacity();
    if (qFuzzyIsNull(shown))
        return;
    if (qFuzzyCompare(shown, 1.0)) {
        drawSource(painter);
        return;
    }
    // Drawn somewhere else (a grab of the window), the picture is taken there.
    if (snapshot_.isNull() || painter->worldTransform() != takenAt_) {
        takenAt_ = painter->worldTransform();
        snapshot_ = sourcePixmap(Qt::DeviceCoordinates, &offset_, QGraphicsEffect::NoPad);
    }
    if (snapshot_.isNull())
        return;
    painter->save();
    painter->setOpacity(shown);
    // The picture and offset_ are in device coordinates, so the painter's own transform would
    // otherwise be applied a second time.
    painter->setWorldTransform(QTransform());
    painter->drawPixmap(offset_, snapshot_);
    painter->restore();
}

void FadeSnapshotEffect::sourceChanged(ChangeFlags flags)
{
    snapshot_ = QPixmap();
    QGraphicsOpacityEffect::sourceChanged(flags);
}

bool FadeSnapshotEffect::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ChildAdded:
        // watch recurses, so a child that arrives with its own subtree is covered whole.
        if (QObject* child = static_cast<QChildEvent*>(event)->child(); child->isWidgetType())
            watch(child);
        retake();
        break;
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::HoverMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::EnabledChange:
    case QEvent::FontChange:
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::DynamicPropertyChange:
        retake();
        break;
    default:
        break;
    }
    return QGraphicsOpacityEffect::eventFilter(watched, event);
}

} // namespace varnel
