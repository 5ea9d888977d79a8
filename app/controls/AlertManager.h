#pragma once

#include "app/controls/AlertDelegate.h"

#include <QList>

#include <memory>

class QWidget;

namespace varnel {

class OstrelAlertView;

// The alerts one controller shows now, in the order they were presented.
// It keeps each alive until it is dismissed; several may be shown at once,
// the latest on top.
class AlertManager : public AlertDelegate {
public:
    AlertManager() = default;
    ~AlertManager() override;
    AlertManager(const AlertManager&) = delete;
    AlertManager& operator=(const AlertManager&) = delete;

    const QList<OstrelAlertView*>& alerts() const { return alerts_; }

    OstrelAlertView* present(std::unique_ptr<OstrelAlertView> alert, QWidget* host);
    void alertDismissed(OstrelAlertView* alert) override;

private:
    QList<OstrelAlertView*> alerts_;
};

} // namespace varnel
