#pragma once

#include "app/shell/PlaceholderController.h"

namespace varnel {

// The preferences screen. A stand-in until the preferences are built.
class PreferencesController : public PlaceholderController {
    Q_OBJECT
public:
    explicit PreferencesController(QObject* parent = nullptr) : PlaceholderController(QStringLiteral("Preferences"), parent) {}
};

} // namespace varnel
