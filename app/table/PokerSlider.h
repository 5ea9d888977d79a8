#pragma once

#include "app/controls/PaintedItem.h"

#include <functional>

namespace varnel {

// The betting bar's slider, painted by the table surface: a thin rounded
// track whose part left of the knob is filled in the skin's accent colour.
// It knows nothing of bets; the bar sets its range and reads its value as a
// percentage. It takes what a slider widget takes: the knob dragged, a
// click on the track beside the knob (a page towards it), the arrows, Page
// Up/Down, Home and End while it has the focus, and the wheel over it. A
// screen reader hears a slider with its value and may set it.
class PokerSlider final : public PaintedItem, public ItemValue {
public:
    static constexpr qreal trackHeight = 5;
    static constexpr int pageStep = 10;

    PokerSlider();

    // How much of the track is filled for value within minimum..maximum on a
    // slider frameWidth wide; a range of one value fills nothing.
    static qreal filledWidth(double value, double minimum, double maximum, qreal frameWidth);

    int value() const { return value_; }
    int minimumValue() const { return minimum_; }
    int maximumValue() const { return maximum_; }
    void setRange(int minimum, int maximum);
    // Kept within the range; a new value is told to onValueChanged, whoever
    // set it.
    void setValue(int value);
    std::function<void(int)> onValueChanged;
    // What the value means to a screen reader.
    std::function<QString()> describeValue;

    void paint(QPainter& painter) const override;
    void mouseDown(const QPointF& point) override;
    void mouseDragged(const QPointF& point) override;
    bool keyPressed(QKeyEvent& event) override;
    bool wheeled(QWheelEvent& event) override;
    ItemValue* itemValue() override { return this; }

    double readerValue() const override { return value_; }
    double readerMinimum() const override { return minimum_; }
    double readerMaximum() const override { return maximum_; }
    double readerStep() const override { return 1; }
    QString valueText() const override;
    void setValueFromReader(double value) override;

private:
    // The knob's place, in canvas coordinates.
    QRectF knob() const;
    // The value whose knob centre lies at x.
    int valueAt(qreal x) const;

    int minimum_ = 0;
    int maximum_ = 100;
    int value_ = 0;
    // The knob is held: the pointer moves it.
    bool dragging_ = false;
    qreal grabOffset_ = 0;
};

} // namespace varnel
