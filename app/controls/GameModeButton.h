#pragma once

#include "app/controls/BaseView.h"
#include "app/controls/Pressable.h"

#include <QPixmap>

#include <functional>
#include <optional>

namespace varnel {

class LabelText;

// A selectable tab: the game-model tabs of the lobby. It keeps no selected
// state of its own; owners draw it selected or not.
class GameModeButton : public BaseView, public Pressable {
    Q_OBJECT
public:
    explicit GameModeButton(QWidget* parent = nullptr);

    LabelText* titleLabel() const { return titleLabel_; }
    void setOnClick(std::function<void()> onClick) { onClick_ = std::move(onClick); }
    void setSelected(bool selected);
    bool isSelectedLook() const { return selected_; }

    void press() override;
    QAccessible::Role pressableRole() const override { return QAccessible::PageTab; }
    std::optional<bool> pressableChecked() const override { return selected_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    LabelText* titleLabel_;
    // Stretched over the whole button on both axes.
    std::optional<QPixmap> bgImage_;
    std::function<void()> onClick_;
    bool selected_ = false;
};

} // namespace varnel
