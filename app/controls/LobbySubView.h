#pragma once

#include "app/controls/BaseView.h"

namespace varnel {

// The frame every side panel of the lobby shares: a light background,
// rounded when the skin rounds corners, under a dark 32-point header strip.
class LobbySubView : public BaseView {
    Q_OBJECT
public:
    static constexpr int headerHeight = 32;

    explicit LobbySubView(QWidget* parent = nullptr);

    BaseView* topHeaderView() const { return topHeaderView_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    BaseView* topHeaderView_;
};

} // namespace varnel
