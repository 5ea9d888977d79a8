#pragma once

#include "app/controls/BaseView.h"

namespace varnel {

class BaseController;

// The stand-in view of a screen that is not built yet: the screen's name in
// the middle of an empty view.
class PlaceholderView : public BaseView {
    Q_OBJECT
public:
    explicit PlaceholderView(const QString& title, QWidget* parent = nullptr);
};

} // namespace varnel
