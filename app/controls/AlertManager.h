#pragma once

#include "app/controls/AlertDelegate.h"

#include <QList>
#include <QPointer>

#include <memory>

class QWidget;

namespace varnel {

class ItemCanvas;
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

    // Over the host; painted by the canvas the manager paints on, if any.
    OstrelAlertView* present(std::unique_ptr<OstrelAlertView> alert, QWidget* host);
    // Painted by the canvas, over everything below z.
    OstrelAlertView* present(std::unique_ptr<OstrelAlertView> alert, ItemCanvas& canvas, int z);
    // A window whose canvas paints everything over it has its alerts
    // painted there too.
    void paintOn(ItemCanvas* canvas, int z);
    void alertDismissed(OstrelAlertView* alert) override;

private:
    OstrelAlertView* keep(std::unique_ptr<OstrelAlertView> alert);

    QList<OstrelAlertView*> alerts_;
    // Dismissed alerts whose painted box still fades out.
    QList<OstrelAlertView*> leaving_;
    QPointer<ItemCanvas> canvas_;
    int z_ = 0;
};

} // namespace varnel
