#pragma once

#include <QComboBox>

namespace varnel {

class BaseView;

// A drop-down list; addArrow() puts the skin's up-down arrow in a small box
// at its right edge (once). A choice longer than the button shows its start
// and an ellipsis, never a word cut through.
class PopupButton : public QComboBox {
    Q_OBJECT
public:
    explicit PopupButton(QWidget* parent = nullptr);

    bool hasArrow() const { return hasArrow_; }
    void addArrow();
    BaseView* arrowBox() const { return arrowBox_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void placeArrow();

    bool hasArrow_ = false;
    BaseView* arrowBox_ = nullptr;
};

} // namespace varnel
