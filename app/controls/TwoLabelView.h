#pragma once

#include "app/controls/LabelRowView.h"

namespace varnel {

// Two columns: the left text left-aligned, the right one right-aligned.
class TwoLabelView : public LabelRowView {
    Q_OBJECT
public:
    explicit TwoLabelView(QWidget* parent = nullptr);
    // The header of a tournament table's players list: players, chips.
    void setAsHeader();
};

} // namespace varnel
