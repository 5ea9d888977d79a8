#pragma once

#include "app/controls/BaseView.h"
#include "app/table/ChipView.h"

namespace varnel {

// A seat's chips on the lobby's miniature table: a widget among the mini
// table's widgets, drawn as the table window's surface draws a bet.
class MiniChipView : public BaseView {
    Q_OBJECT
public:
    explicit MiniChipView(QWidget* parent = nullptr);

    const ChipView& chip() const { return chip_; }
    QString text() const { return chip_.text(); }
    qreal preferredWidth() const { return chip_.preferredWidth(); }
    void setChipSize(qreal side) { chip_.setChipSize(side); }
    void setAmount(qint64 amount, qreal fontSize, const std::optional<tessaly::Currency>& currency);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    ChipView chip_;
};

} // namespace varnel
