#pragma once

#include "app/controls/FiveLabelView.h"

namespace varnel {

// The header of a bounty tournament's players list.
class BountyInfoHeaderView : public FiveLabelView {
    Q_OBJECT
public:
    explicit BountyInfoHeaderView(QWidget* parent = nullptr);
};

} // namespace varnel
