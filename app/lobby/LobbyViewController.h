#pragma once

#include "app/controls/BaseController.h"

namespace varnel {

// The lobby tab. A stand-in until the lobby screen is built.
class LobbyViewController : public BaseController {
    Q_OBJECT
public:
    using BaseController::BaseController;

protected:
    QWidget* loadView() override;
};

} // namespace varnel
