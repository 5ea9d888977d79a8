#pragma once

#include "app/shell/PlaceholderController.h"

namespace varnel {

// The table-theme tab. A stand-in until the table-theme screen is built.
class SkinSettingsController : public PlaceholderController {
    Q_OBJECT
public:
    explicit SkinSettingsController(QObject* parent = nullptr) : PlaceholderController(QStringLiteral("Table theme"), parent) {}
};

} // namespace varnel
