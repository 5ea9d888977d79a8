#pragma once

#include "app/controls/CanvasPopup.h"

namespace varnel {

class ButtonItem;
class TextItem;

// The notice popup painted by the canvas of the window it shows over: a
// title and a message over an OK button that closes it, in the widget
// notice's box (OstrelMessagePopup). One serves every notice of its window:
// a new one replaces the one shown.
class CanvasMessagePopup : public CanvasPopup {
    Q_OBJECT
public:
    CanvasMessagePopup(ItemCanvas& canvas, int z);

    void present(const QString& title, const QString& message);
    // The button's word; the notice keeps the words it was given.
    void localize() override;

    TextItem* titleLabel() const { return title_; }
    TextItem* messageLabel() const { return message_; }
    ButtonItem* okButton() const { return ok_; }

protected:
    void layoutBox(const QRect& box) override;

private:
    TextItem* title_;
    TextItem* message_;
    ButtonItem* ok_;
};

} // namespace varnel
