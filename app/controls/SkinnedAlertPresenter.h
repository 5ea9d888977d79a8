#pragma once

#include "engine/foundation/AlertPresenter.h"

#include <QHash>
#include <QPointer>

#include <functional>

namespace varnel {

class BaseController;
class OstrelAlertView;

// How the application shows the engine's boxes: in the client's own alert,
// over the window the player is in (painted by its canvas where the window's
// canvas paints everything), named for a screen reader by its title, opened
// without blocking; OK runs the request's callback, a second button or
// Escape only closes it. Never the desktop's message box. A notice (only OK,
// nothing to run after it) whose title has a box open already, as a burst of
// operator messages, takes that box's place: the newest text and how many
// came.
class SkinnedAlertPresenter : public tessaly::AlertPresenter {
public:
    // host gives the controller of the window a box goes over; none drops
    // the box with a log line.
    explicit SkinnedAlertPresenter(std::function<BaseController*()> host);

    void present(tessaly::AlertRequest request) override;

private:
    struct Notice {
        QPointer<OstrelAlertView> alert;
        int count = 0;
    };

    std::function<BaseController*()> host_;
    QHash<QString, Notice> notices_;
};

} // namespace varnel
