#pragma once

#include "app/shell/PlaceholderController.h"

namespace varnel {

// The settings tab. A stand-in until the settings screens are built.
class SettingsController : public PlaceholderController {
    Q_OBJECT
public:
    explicit SettingsController(QObject* parent = nullptr) : PlaceholderController(QStringLiteral("Settings"), parent) {}
};

} // namespace varnel
