#pragma once

#include "app/controls/PaintedItem.h"

#include <QString>

#include <functional>

namespace varnel {

// One box of the pre-action strip, painted by the table surface: the skin's
// themed button image, a check box and a label. A press (a click on it, or
// Space with the focus on it) flips it, then runs buttonTap; owners that
// change the state directly call setChecked and it redraws. A screen reader
// hears it checked or not, by its label.
class PreBetButton : public PaintedItem {
public:
    explicit PreBetButton(const QString& label);

    // Redraws the box; no buttonTap.
    void setChecked(bool checked);
    const QString& text() const { return text_; }
    void setLabel(const QString& label);
    void setLabelSize(qreal pointSize);

    std::function<void()> buttonTap;

    void paint(QPainter& painter) const override;

private:
    QString text_;
    qreal labelSize_ = 12;
};

} // namespace varnel
