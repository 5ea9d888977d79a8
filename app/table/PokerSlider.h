#pragma once

#include "app/controls/HoldRepeat.h"
#include "app/controls/PaintedItem.h"

#include <functional>

namespace varnel {

// The betting bar's slider, painted by the table surface: a thin rounded
// track whose part left of the knob is filled in the skin's accent colour.
// It knows nothing of bets: the bar sets its range and reads its value as a
// percentage. It takes what a slider widget takes: the knob dragged, a
// click on the track beside the knob (a page towards it, again and again
// while held, until the knob comes under the pointer), the arrows, Page
// Up/Down, Home and End while it has the focus, and the wheel over it (a
// notch a slider widget's lines, parts of notches added up). A screen
// reader hears a slider with its value and may set it.
//
// Given onStep, every move but a drag and Home or End is a number of steps
// told to it, whose owner moves what the slider shows and sets the slider
// to it: a step is the owner's (a bet's own step) at any range, and a step
// too small for a percentage never snaps back.
class PokerSlider final : public PaintedItem, public ItemValue {
public:
    static constexpr qreal trackHeight = 5;
    static constexpr int pageStep = 10;
    // A click held on the track pages again after repeatDelay, then every
    // repeatInterval, as a slider widget's.
    static constexpr int repeatDelay = 500;
    static constexpr int repeatInterval = 50;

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
    // Steps up (above 0) or down; a page is pageSteps of them.
    std::function<void(int)> onStep;
    int pageSteps() const { return pageSteps_; }
    void setPageSteps(int steps) { pageSteps_ = std::max(1, steps); }
    // What the value means to a screen reader.
    std::function<QString()> describeValue;
    // The value as a screen reader reads and sets it, when the owner's
    // (an amount) rather than the percentage.
    struct ReaderScale {
        double minimum = 0;
        double maximum = 0;
        double value = 0;
        double step = 1;
    };
    std::function<ReaderScale()> readerScale;
    std::function<void(double)> setFromReader;

    void paint(QPainter& painter) const override;
    void mouseDown(const QPointF& point) override;
    void mouseDragged(const QPointF& point) override;
    void mouseUp(const QPointF& point) override;
    bool keyPressed(QKeyEvent& event) override;
    bool wheeled(QWheelEvent& event) override;
    ItemValue* itemValue() override { return this; }

    double readerValue() const override;
    double readerMinimum() const override;
    double readerMaximum() const override;
    double readerStep() const override;
    QString valueText() const override;
    void setValueFromReader(double value) override;
    void stepFromReader(int steps) override { step(steps); }

private:
    // The knob's place, in canvas coordinates.
    QRectF knob() const;
    // The value whose knob centre lies at x.
    int valueAt(qreal x) const;
    // Steps told to the owner, or the value moved by them.
    void step(int steps);
    // A page towards the point held on the track, while the knob is short
    // of it: whether it moved.
    bool pageTowards(qreal x);

    int minimum_ = 0;
    int maximum_ = 100;
    int value_ = 0;
    int pageSteps_ = pageStep;
    // The knob is held: the pointer moves it.
    bool dragging_ = false;
    qreal grabOffset_ = 0;
    // Where the track is held, and the pages it repeats.
    qreal heldAt_ = 0;
    HoldRepeat repeat_;
    // Wheel turns short of a step, in eighths of a degree.
    int wheelRest_ = 0;
};

} // namespace varnel
