#pragma once

#include "app/shell/PlaceholderController.h"

namespace varnel {

// The lobby tab. A stand-in until the lobby screen is built.
class LobbyViewController : public PlaceholderController {
    Q_OBJECT
public:
    explicit LobbyViewController(QObject* parent = nullptr) : PlaceholderController(QStringLiteral("Lobby"), parent) {}
};

} // namespace varnel
