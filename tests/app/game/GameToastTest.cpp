// The toast widget of a window without a canvas (the tournament lobby): its
// box is the one its label asks for, and it keeps the table toasts' timing.
#include "app/controls/PaddedLabel.h"
#include "app/controls/ViewAnimation.h"
#include "app/game/GameToast.h"
#include "app/game/ToastMotion.h"
#include "tests/app/controls/ControlsFixture.h"

#include <QPointer>

#include <gtest/gtest.h>

namespace varnel::testing {
namespace {

class GameToastTest : public ControlsFixture {};

// The table's toasts measure their text without a label: the measure must be
// the label's own, for every length of text and in either direction.
TEST_F(GameToastTest, TheBoxIsWhatItsLabelAsksForAndComesAndGoesOnTheClock)
{
    const QString texts[] = {
        QStringLiteral("Hold'em"),
        QStringLiteral("Ada wins 5.00 with a pair of nines"),
        QStringLiteral("Rabbit hunting requested by a player whose name is long enough to break over more than two "
                       "lines of the toast and then some"),
        QStringLiteral("\u05D4\u05E9\u05D7\u05E7\u05DF \u05D6\u05D5\u05DB\u05D4"),
    };
    host()->resize(650, 448);
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        QPointer<GameToast> toast = GameToast::show(host(), text, 1.0);
        ASSERT_EQ(toast->geometry(), host()->rect());
        PaddedLabel* label = toast->label();
        EXPECT_GE(label->geometry().left(), host()->width()) << "just in from the right";

        advance(ToastMotion::slideMs);
        const QSize asked = label->sizeHint().boundedTo(QSize(host()->width() - 40, host()->height()));
        EXPECT_EQ(ToastMotion::naturalBox(label->font(), text), label->sizeHint());
        EXPECT_EQ(label->size(), asked);
        EXPECT_NEAR(label->geometry().center().x(), host()->width() / 2.0, 1);
        EXPECT_NEAR(label->geometry().center().y(), host()->height() / 4.0, 1);
        EXPECT_DOUBLE_EQ(ViewAnimation::alpha(toast), 1.0);

        advance(1000 + ToastMotion::slideMs / 2);
        EXPECT_LT(label->geometry().left(), host()->width() / 2 - label->width() / 2) << "on its way out to the left";
        EXPECT_LT(ViewAnimation::alpha(toast), 1.0);
        advance(ToastMotion::slideMs / 2);
        EXPECT_FALSE(toast);
    }
}

} // namespace
} // namespace varnel::testing
