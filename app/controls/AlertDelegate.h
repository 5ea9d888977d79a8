#pragma once

namespace varnel {

class OstrelAlertView;

// Told when an alert has been dismissed.
class AlertDelegate {
public:
    virtual ~AlertDelegate() = default;
    virtual void alertDismissed(OstrelAlertView* alert) = 0;
};

} // namespace varnel
