#pragma once

#include <QSlider>

namespace varnel {

// The betting bar's slider: a thin rounded track whose part left of the knob
// is filled in the skin's accent colour. It knows nothing of bets; the bar
// sets its range and reads its value as a percentage.
class PokerSlider : public QSlider {
    Q_OBJECT
public:
    static constexpr qreal trackHeight = 5;

    explicit PokerSlider(QWidget* parent = nullptr);

    // How much of the track is filled for value within minimum..maximum on a
    // slider frameWidth wide; a range of one value fills nothing.
    static qreal filledWidth(double value, double minimum, double maximum, qreal frameWidth);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace varnel
