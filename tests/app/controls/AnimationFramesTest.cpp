// Every running animation moves on the same frames of one clock, at most 30
// a second, and still ends exactly when it should.
#include "app/controls/AnimationFrames.h"
#include "app/controls/BaseView.h"
#include "app/controls/ClockAnimation.h"
#include "app/controls/ViewAnimation.h"
#include "tests/app/controls/ControlsFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace varnel {
namespace {

class AnimationFramesTest : public testing::ControlsFixture {};

TEST_F(AnimationFramesTest, AnimationsStartedApartMoveOnTheSameCappedFramesAndEachEndsOnTime)
{
    BaseView first(host());
    BaseView second(host());
    std::set<qint64> moves;
    const auto follow = [](BaseView& view) {
        return new ClockAnimation(&view, "geometry", QRect(0, 0, 10, 10), QRect(300, 0, 10, 10), 500,
                                  ViewAnimation::easeInEaseOut());
    };
    int ended = 0;
    qint64 elapsed = 0;
    ClockAnimation* one = follow(first);
    QObject::connect(one, &ClockAnimation::finished, [&] { ++ended; EXPECT_EQ(elapsed, 500); });
    one->start();
    elapsed += 10;
    advance(10);
    ClockAnimation* two = follow(second);
    QObject::connect(two, &ClockAnimation::finished, [&] { ++ended; EXPECT_EQ(elapsed, 510); });
    two->start();
    EXPECT_EQ(AnimationFrames::shared().runningCount(), 2);

    // Millisecond by millisecond, noting when either view moved.
    QRect a = first.geometry();
    QRect b = second.geometry();
    for (; elapsed < 600;) {
        ++elapsed;
        advance(1);
        if (first.geometry() != a || second.geometry() != b)
            moves.insert(elapsed);
        if (first.geometry() != a && second.geometry() != b)
            moves.insert(-elapsed);
        a = first.geometry();
        b = second.geometry();
    }
    EXPECT_EQ(ended, 2);
    EXPECT_EQ(first.geometry(), QRect(300, 0, 10, 10));
    EXPECT_EQ(second.geometry(), QRect(300, 0, 10, 10));
    EXPECT_EQ(AnimationFrames::shared().runningCount(), 0);
    // Frames at least a thirtieth of a second apart, but for an end.
    qint64 previous = -1000;
    int together = 0;
    for (const qint64 at : moves) {
        if (at < 0) {
            ++together;
            continue;
        }
        if (at != 500 && at != 510)
            EXPECT_GE(at - previous, AnimationFrames::frameMs) << at;
        previous = at;
    }
    EXPECT_GE(together, 10) << "both views move in the same frames";
}

TEST_F(AnimationFramesTest, ASetterAnimationMovesWhatIsNotAnObjectAndEndsWithItsOwner)
{
    QRectF place;
    auto owner = std::make_unique<QObject>();
    auto* move = new ClockAnimation(owner.get(), [&place](const QVariant& value) { place = value.toRectF(); },
                                    QRectF(0, 0, 10.5, 10), QRectF(100, 50, 20.5, 10), 300, QEasingCurve(QEasingCurve::Linear));
    move->start();
    advance(150);
    // On the last frame before the middle, unrounded: half a pixel counts.
    EXPECT_GT(place.left(), 30);
    EXPECT_LE(place.left(), 50);
    EXPECT_DOUBLE_EQ(place.width(), 10.5 + place.left() / 10);
    advance(150);
    EXPECT_EQ(place, QRectF(100, 50, 20.5, 10));

    // Gone with its owner: no frame reaches a dead setter.
    auto* other = new ClockAnimation(owner.get(), [&place](const QVariant& value) { place = value.toRectF(); },
                                     QRectF(), QRectF(0, 0, 1, 1), 300, QEasingCurve(QEasingCurve::Linear));
    other->start();
    owner.reset();
    EXPECT_EQ(AnimationFrames::shared().runningCount(), 0);
    advance(300);
    EXPECT_EQ(place, QRectF());
}

} // namespace
} // namespace varnel
