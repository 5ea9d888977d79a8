#include "app/controls/AlertManager.h"

#include "app/controls/OstrelAlertView.h"
#include "app/controls/OstrelPopup.h"

namespace varnel {

AlertManager::~AlertManager()
{
    const QList<OstrelAlertView*> alerts = std::exchange(alerts_, {});
    for (OstrelAlertView* alert : alerts) {
        alert->setAlertDelegate(nullptr);
        delete alert;
    }
}

OstrelAlertView* AlertManager::present(std::unique_ptr<OstrelAlertView> alert, QWidget* host)
{
    OstrelAlertView* raw = alert.release();
    alerts_.append(raw);
    raw->show(host);
    raw->setAlertDelegate(this);
    return raw;
}

void AlertManager::alertDismissed(OstrelAlertView* alert)
{
    if (alerts_.removeOne(alert)) {
        alert->setAlertDelegate(nullptr);
        // Dismissal runs inside the alert's own button handler.
        alert->deleteLater();
    }
}

} // namespace varnel
