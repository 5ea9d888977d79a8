#pragma once

#include "engine/foundation/AlertPresenter.h"

#include <vector>

namespace tessaly::testing {

// Keeps every alert the engine asks for; pressOk() plays the user's click.
class RecordingAlertPresenter final : public AlertPresenter {
public:
    void present(AlertRequest request) override { alerts.push_back(std::move(request)); }

    // Presses OK on the alert at index (the latest by default) and forgets it.
    void pressOk(int index = -1)
    {
        if (alerts.empty())
            return;
        const auto at = index < 0 ? alerts.end() - 1 : alerts.begin() + index;
        AlertRequest alert = std::move(*at);
        alerts.erase(at);
        if (alert.onOk)
            alert.onOk();
    }

    // Presses the second button (the latest alert by default): the alert is
    // forgotten and nothing runs.
    void pressCancel(int index = -1)
    {
        if (alerts.empty())
            return;
        alerts.erase(index < 0 ? alerts.end() - 1 : alerts.begin() + index);
    }

    std::vector<AlertRequest> alerts;
};

} // namespace tessaly::testing
