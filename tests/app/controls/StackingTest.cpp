// Raising a window's controls in order: controls already in place are left
// alone (a raise repaints), anything else put over them is covered again.
#include "app/controls/Stacking.h"
#include "tests/app/controls/ControlsFixture.h"

#include <QEvent>
#include <QWidget>

#include <gtest/gtest.h>

namespace varnel {
namespace {

class StackingTest : public testing::ControlsFixture {};

// Counts the stacking changes a widget is told of.
class Counted : public QWidget {
public:
    using QWidget::QWidget;
    int raised = 0;

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::ZOrderChange)
            ++raised;
        return QWidget::event(event);
    }
};

QList<QWidget*> widgetsOf(const QWidget& parent)
{
    QList<QWidget*> order;
    for (QObject* child : parent.children())
        if (child->isWidgetType())
            order.append(static_cast<QWidget*>(child));
    return order;
}

TEST_F(StackingTest, ControlsInPlaceAreLeftAloneAndCoveredAgainWhenNot)
{
    QWidget window;
    auto* surface = new Counted(&window);
    auto* bar = new Counted(&window);
    auto* strip = new Counted(&window);
    auto* leave = new Counted(&window);
    const QList<Counted*> controls{strip, bar, leave};
    const auto raises = [&] {
        int count = 0;
        for (const Counted* control : controls)
            count += control->raised;
        return count;
    };
    // As the window orders them after every table event.
    const auto refresh = [&] { raiseInOrder({strip, bar, leave}); };
    refresh();
    EXPECT_EQ(widgetsOf(window), (QList<QWidget*>{surface, strip, bar, leave}));
    const int first = raises();
    for (int event = 0; event < 3; ++event)
        refresh();
    EXPECT_EQ(raises(), first) << "nothing moved again";
    EXPECT_TRUE(standsOnTop({strip, bar, leave}));
    EXPECT_TRUE(standsOnTop({bar, leave}));

    // A view put over them (a toast) is covered again, in order.
    auto* toast = new Counted(&window);
    EXPECT_FALSE(standsOnTop({strip, bar, leave}));
    refresh();
    EXPECT_EQ(widgetsOf(window), (QList<QWidget*>{surface, toast, strip, bar, leave}));
    // Out of order among themselves: raised again.
    bar->stackUnder(strip);
    EXPECT_FALSE(standsOnTop({strip, bar, leave}));
    refresh();
    EXPECT_EQ(widgetsOf(window), (QList<QWidget*>{surface, toast, strip, bar, leave}));
    EXPECT_FALSE(standsOnTop({}));
}

} // namespace
} // namespace varnel
