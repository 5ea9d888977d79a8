#pragma once

#include "app/controls/BaseController.h"

namespace varnel {

// The base of the stand-in screens: a controller whose view shows only the
// screen's name. Each stand-in is its own class so that the windows can tell
// them apart.
class PlaceholderController : public BaseController {
    Q_OBJECT
public:
    PlaceholderController(QString title, QObject* parent);

protected:
    QWidget* loadView() override;

private:
    QString title_;
};

} // namespace varnel
