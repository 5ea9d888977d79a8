#pragma once

#include "app/controls/CanvasPopup.h"
#include "app/controls/OstrelAlertView.h"

#include <QList>
#include <QPointer>

#include <memory>

namespace varnel {

class ButtonItem;
class TextItem;

// An alert painted by the canvas of the window it shows over: the same
// title, countdown, text, fields and buttons as the widget form, placed by
// the alert's layout, each button pressing the alert's own action. Its text
// fields move from the widget popup to the canvas and go with this view.
class CanvasAlertView : public CanvasPopup {
    Q_OBJECT
public:
    CanvasAlertView(ItemCanvas& canvas, int z, OstrelAlertView& alert);
    ~CanvasAlertView() override;

    TextItem* titleLabel() const { return title_; }
    // None without a countdown.
    TextItem* timeLabel() const { return time_; }
    TextItem* textLabel() const { return text_; }
    const QList<ButtonItem*>& buttons() const { return buttons_; }

    void setCountdown(const QString& text);

protected:
    void layoutBox(const QRect& box) override;

private:
    OstrelAlertView::Layout layout_;
    TextItem* title_;
    TextItem* time_ = nullptr;
    TextItem* text_;
    QList<ButtonItem*> buttons_;
};

} // namespace varnel
