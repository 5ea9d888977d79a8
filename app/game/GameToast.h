#pragma once

#include "app/controls/BaseView.h"

namespace varnel {

class PaddedLabel;

// A transient text over a whole table window: it slides in from the right
// over a light veil in 0.4 s, stays, slides out to the left in 0.4 s and
// goes. Toasts are not queued: a second one is drawn over the first.
class GameToast : public BaseView {
    Q_OBJECT
public:
    static constexpr int slideMs = 400;

    static GameToast* show(QWidget* host, const QString& text, double seconds);
    PaddedLabel* label() const { return label_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    GameToast(QWidget* host, const QString& text);
    QRect centred() const;
    void slide(const QRect& from, const QRect& to);

    PaddedLabel* label_;
};

} // namespace varnel
