#pragma once

#include <QPointer>
#include <QRectF>
#include <QSizeF>

#include <functional>

namespace varnel {

class ButtonItem;
class ItemCanvas;

// The bar under the table: the straddle check box, painted by the table
// surface. It only reports the player's choice; the window sends it and
// decides when the box is offered.
class GameBottomContainerView {
public:
    // Puts the check box, hidden, on the surface.
    explicit GameBottomContainerView(ItemCanvas& surface);
    // Takes the box off the surface, when the surface outlives the bar.
    ~GameBottomContainerView();
    GameBottomContainerView(const GameBottomContainerView&) = delete;
    GameBottomContainerView& operator=(const GameBottomContainerView&) = delete;

    ButtonItem* sitoutCheckBox() const { return sitoutCheckBox_; }
    // Called with the new state after every click.
    std::function<void(bool)> onStraddleClick;
    bool showStraddleButton() const { return showStraddleButton_; }
    // The check box is hidden exactly when the flag is false.
    void setShowStraddleButton(bool show);
    bool straddleEnabled() const { return straddleEnabled_; }
    void toggleStraddle();
    // The bar's place on the surface.
    const QRectF& place() const { return place_; }
    void setPlace(const QRectF& place);
    // The check box keeps to the bar's lower left corner, whatever its size.
    static QRectF checkBoxFrame(const QSizeF& bar);
    void localize();

private:
    void updateCheckImage();

    QPointer<ItemCanvas> surface_;
    ButtonItem* sitoutCheckBox_;
    QRectF place_;
    bool showStraddleButton_ = false;
    bool straddleEnabled_ = false;
};

} // namespace varnel
