// A fade's completion runs whatever opacity the fade ends at: a fade that
// ends fully visible drops the view's opacity effect at its end, and that
// must not take the completion with it.
#include "app/controls/BaseView.h"
#include "app/controls/Button.h"
#include "app/controls/ViewAnimation.h"
#include "tests/app/controls/ControlsFixture.h"
#include "tests/support/QtWarningRecorder.h"

#include <QGraphicsOpacityEffect>

#include <gtest/gtest.h>

namespace varnel {
namespace {

class FadeCompletionTest : public testing::ControlsFixture {};

TEST_F(FadeCompletionTest, EveryFadeRunsItsCompletionOnceAtItsEnd)
{
    struct Case {
        double from;
        double to;
        bool effectKept;
    };
    for (const Case& c : {Case{0.0, 1.0, false}, Case{1.0, 0.0, true}, Case{0.2, 0.6, true}, Case{1.0, 1.0, false}}) {
        SCOPED_TRACE(QStringLiteral("%1 -> %2").arg(c.from).arg(c.to).toStdString());
        BaseView view(host());
        view.setGeometry(0, 0, 80, 40);
        view.show();
        int completed = 0;
        ViewAnimation::fade(&view, c.from, c.to, 400, [&] { ++completed; });
        advance(384);
        EXPECT_EQ(completed, 0);
        advance(16);
        EXPECT_EQ(completed, 1);
        EXPECT_DOUBLE_EQ(ViewAnimation::alpha(&view), c.to);
        EXPECT_EQ(view.graphicsEffect() != nullptr, c.effectKept) << "an opaque view draws without an effect";
        advance(1000);
        EXPECT_EQ(completed, 1);
    }
}

TEST_F(FadeCompletionTest, ACompletionMayStartTheNextFade)
{
    BaseView view(host());
    view.setGeometry(0, 0, 80, 40);
    view.show();
    QList<double> ends;
    // In, then out from the in's completion, as a toast does.
    ViewAnimation::fade(&view, 0.0, 1.0, 400, [&] {
        ends << ViewAnimation::alpha(&view);
        ViewAnimation::fade(&view, std::nullopt, 0.0, 400, [&] { ends << ViewAnimation::alpha(&view); });
    });
    advance(400);
    EXPECT_EQ(ends, QList<double>{1.0});
    advance(400);
    EXPECT_EQ(ends, (QList<double>{1.0, 0.0}));
}

TEST_F(FadeCompletionTest, AReplacedFadeNeverCompletesAndAGoneViewRunsNothing)
{
    BaseView view(host());
    view.setGeometry(0, 0, 80, 40);
    view.show();
    int first = 0;
    int second = 0;
    ViewAnimation::fade(&view, 0.0, 1.0, 400, [&] { ++first; });
    advance(200);
    ViewAnimation::fade(&view, std::nullopt, 1.0, 400, [&] { ++second; });
    advance(1000);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    int gone = 0;
    auto* doomed = new BaseView(host());
    doomed->show();
    ViewAnimation::fade(doomed, 1.0, 0.0, 400, [&] { ++gone; });
    advance(100);
    delete doomed;
    advance(1000);
    EXPECT_EQ(gone, 0);
}

// Qt cannot paint an effect inside another's: the inner one's painter meets
// the outer one's on the same device, and the frame is lost with warnings.
// A dimmed (disabled or pressed) button inside a fading bar keeps its
// opacity but lets the bar's effect alone draw while the bar has one.
TEST_F(FadeCompletionTest, AnEffectNeverDrawsInsideAnother)
{
    tessaly::testing::QtWarningRecorder warnings;
    BaseView bar(host());
    bar.setGeometry(0, 0, 200, 60);
    Button* early = new Button(&bar);
    early->setGeometry(10, 10, 80, 40);
    early->setEnabled(false);    // dimmed before the bar fades
    bar.show();
    // Draws the bar, and answers whether the early button's own effect drew.
    const auto drawn = [&] {
        host()->repaint();
        return early->graphicsEffect() && early->graphicsEffect()->isEnabled();
    };
    EXPECT_TRUE(drawn()) << "dimmed by its own effect while the bar has none";

    ViewAnimation::fade(&bar, 1.0, 0.0, 400);
    advance(100);
    Button* late = new Button(&bar);
    late->setGeometry(100, 10, 80, 40);
    late->show();
    late->setEnabled(false);    // dimmed while the bar fades
    EXPECT_FALSE(drawn());
    EXPECT_FALSE(late->graphicsEffect() && late->graphicsEffect()->isEnabled());
    EXPECT_DOUBLE_EQ(ViewAnimation::alpha(early), 0.5);
    EXPECT_DOUBLE_EQ(ViewAnimation::alpha(late), 0.5);

    // Back in full: the bar's effect goes, the buttons' own come back.
    ViewAnimation::fade(&bar, std::nullopt, 1.0, 400);
    advance(400);
    EXPECT_EQ(bar.graphicsEffect(), nullptr);
    EXPECT_TRUE(drawn());
    EXPECT_TRUE(late->graphicsEffect()->isEnabled());
    EXPECT_TRUE(warnings.lines().isEmpty()) << warnings.lines().join(u'\n').toStdString();
}

} // namespace
} // namespace varnel
