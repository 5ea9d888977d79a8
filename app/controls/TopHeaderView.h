#pragma once

#include "app/controls/BaseView.h"

namespace varnel {

// A light header strip with a soft shadow around it (the lobby's header, the
// tournament window's header).
class TopHeaderView : public BaseView {
    Q_OBJECT
public:
    explicit TopHeaderView(QWidget* parent = nullptr);
};

} // namespace varnel
