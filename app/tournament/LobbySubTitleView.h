#pragma once

#include "app/controls/LobbySubView.h"

namespace varnel {

class LabelText;

// A lobby panel whose header strip carries a title, 20 in from its left.
class LobbySubTitleView : public LobbySubView {
    Q_OBJECT
public:
    explicit LobbySubTitleView(QWidget* parent = nullptr);

    LabelText* nameLabel() const { return nameLabel_; }
    void setTitle(const QString& title);

    // Where the panel's content goes: under the header strip.
    static constexpr int contentTop = 40;

private:
    LabelText* nameLabel_;
};

} // namespace varnel
