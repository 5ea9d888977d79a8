#include "app/controls/AlertManager.h"

#include "app/controls/CanvasAlertView.h"
#include "app/controls/ItemCanvas.h"
#include "app/controls/OstrelAlertView.h"
#include "app/controls/OstrelPopup.h"
#include "engine/foundation/Engine.h"
#include "engine/foundation/Scheduler.h"

namespace varnel {

AlertManager::~AlertManager()
{
    const QList<OstrelAlertView*> alerts = std::exchange(alerts_, {}) + std::exchange(leaving_, {});
    for (OstrelAlertView* alert : alerts) {
        alert->setAlertDelegate(nullptr);
        delete alert;
    }
}

OstrelAlertView* AlertManager::keep(std::unique_ptr<OstrelAlertView> alert)
{
    OstrelAlertView* raw = alert.release();
    alerts_.append(raw);
    return raw;
}

OstrelAlertView* AlertManager::present(std::unique_ptr<OstrelAlertView> alert, QWidget* host)
{
    if (canvas_)
        return present(std::move(alert), *canvas_, z_);
    OstrelAlertView* raw = keep(std::move(alert));
    raw->show(host);
    raw->setAlertDelegate(this);
    return raw;
}

OstrelAlertView* AlertManager::present(std::unique_ptr<OstrelAlertView> alert, ItemCanvas& canvas, int z)
{
    OstrelAlertView* raw = keep(std::move(alert));
    raw->show(canvas, z);
    raw->setAlertDelegate(this);
    // Nobody can answer it once its canvas has gone (its window closed):
    // it is dismissed unanswered, rather than kept as if it showed. Once the
    // canvas is wholly gone: a widget tells of its end while it still stands.
    QObject::connect(&canvas, &QObject::destroyed, raw, [raw] {
        tessaly::Engine::current().scheduler().singleShot(0, raw, [raw] { raw->dismiss(); });
    });
    return raw;
}

void AlertManager::paintOn(ItemCanvas* canvas, int z)
{
    canvas_ = canvas;
    z_ = z;
}

void AlertManager::alertDismissed(OstrelAlertView* alert)
{
    if (!alerts_.removeOne(alert))
        return;
    alert->setAlertDelegate(nullptr);
    // A painted box is drawn by its canvas until it has faded out: the alert
    // holding it stays until then, kept here, never past its canvas.
    if (CanvasAlertView* view = alert->canvasView(); view && (view->isShowing() || view->isFading())) {
        leaving_.append(alert);
        QObject::connect(view, &CanvasPopup::removed, alert, [this, alert] {
            leaving_.removeOne(alert);
            alert->deleteLater();
        });
        return;
    }
    // Dismissal runs inside the alert's own button handler.
    alert->deleteLater();
}

} // namespace varnel
