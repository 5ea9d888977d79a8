#pragma once

#include "app/controls/BaseView.h"

namespace varnel {

class PaddedLabel;
class ToastTimeline;

// A transient text over a whole window without a canvas (the tournament
// lobby): it slides in from the right over a light veil in 0.4 s, stays,
// slides out to the left in 0.4 s and goes, as ToastMotion tells. Toasts
// are not queued: a second one is drawn over the first.
class GameToast : public BaseView {
    Q_OBJECT
public:
    static GameToast* show(QWidget* host, const QString& text, double seconds);
    PaddedLabel* label() const { return label_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    GameToast(QWidget* host, const QString& text);
    // The label and the opacity at that point of the toast's way.
    void place(qreal way);

    PaddedLabel* label_;
    ToastTimeline* timeline_ = nullptr;
};

} // namespace varnel
