#pragma once

#include "app/controls/EditableTextField.h"

#include <functional>
#include <optional>

class QLabel;

namespace varnel {

// The styled input of the screens (login fields, amounts, alert fields): the
// regular font at 20 over the skin's dark background at half opacity, centred
// text, corners rounded to a quarter of its height when the skin rounds them;
// under skin 113 a white 1.2-point border, left-aligned text in the skin's text
// colour. A password field shows bullets. Return runs onReturn.
class PokerTextField : public EditableTextField {
    Q_OBJECT
public:
    PokerTextField(bool hasImage, bool passWord, qreal height, QWidget* parent = nullptr);

    bool hasImage() const { return hasImage_; }
    bool isPassword() const { return passWord_; }
    qreal fieldHeight() const { return height_; }
    // Applies from the next layout pass on.
    void setCustomCornerRadius(std::optional<qreal> radius) { customCornerRadius_ = radius; }
    void setOnReturn(std::function<void()> onReturn) { onReturn_ = std::move(onReturn); }
    // The image at the right edge (made when the field is first shown).
    QLabel* imageView() const { return img_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QLabel* img_ = nullptr;
    bool hasImage_;
    bool passWord_;
    std::optional<qreal> customCornerRadius_;
    std::function<void()> onReturn_;
    qreal height_;
};

} // namespace varnel
