// The small views of a seat and the hand-id badge.
#include "app/controls/FittingImage.h"
#include "app/controls/ItemCanvas.h"
#include "app/controls/LabelText.h"
#include "app/table/BountyLabel.h"
#include "app/table/ChatBubble.h"
#include "app/table/HandView.h"
#include "engine/foundation/NotificationCenter.h"
#include "engine/foundation/ServerText.h"
#include "tests/engine/table/TableFixture.h"
#include "tests/support/ShownText.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTest>

namespace varnel {
namespace {

class SeatBadgesTest : public tessaly::testing::TableFixture {};

TEST_F(SeatBadgesTest, BountyShowsTheAmountAndHidesAtZero)
{
    ItemCanvas host;
    auto* badge = host.add(std::make_unique<BountyLabel>());
    host.show();
    EXPECT_FALSE(badge->isVisible());
    const tessaly::Currency dollars = tessaly::testing::makeCurrency(1, 100, 2);
    badge->setBounty(250000, dollars);
    EXPECT_TRUE(badge->isVisible());
    EXPECT_EQ(badge->text(), QStringLiteral("2,500.00 $"));
    badge->setBounty(0, dollars);
    EXPECT_FALSE(badge->isVisible());
    EXPECT_EQ(badge->text(), QStringLiteral("2,500.00 $")) << "hidden, the text stays";
}

TEST_F(SeatBadgesTest, ChatBubbleWrapsAtItsLineWidthAndTheNextMessageReplacesIt)
{
    const QSizeF one = ChatBubble::sizeFor(QStringLiteral("gg"));
    const QSizeF long_ = ChatBubble::sizeFor(QStringLiteral("a much longer message that cannot fit on one line of the bubble"));
    EXPECT_LE(long_.width(), ChatBubble::lineWidth + 37);
    EXPECT_GT(long_.height(), one.height());
    EXPECT_GE(one.width(), 37);
    ChatBubble bubble;
    bubble.setMessage(QStringLiteral("first"), 7, QStringLiteral("Ivo"));
    bubble.setMessage(QStringLiteral("second"), 7, QStringLiteral("Ivo"));
    EXPECT_EQ(bubble.lastMessage(), tessaly::testing::shown("second"));
}

TEST_F(SeatBadgesTest, RulingALongWordAndATowerOfMarksStayInsideTheBubble)
{
    const QFontMetricsF metrics(ChatBubble::messageFont());
    const qreal widest = ChatBubble::lineWidth + 37;
    const qreal tallest = ChatBubble::maxLines * metrics.lineSpacing() + 24;
    const QSizeF one = ChatBubble::sizeFor(QStringLiteral("gg"));
    // A 10 KB word wraps anywhere and is cut after the bubble's lines.
    const QSizeF word = ChatBubble::sizeFor(tessaly::isolatedServerText(QString(10 * 1024, u'W')));
    EXPECT_LE(word.width(), widest);
    EXPECT_GT(word.height(), one.height());
    EXPECT_LE(word.height(), tallest);

    // Marks stacked below a letter stay above the bubble's tail: only the
    // bubble's own white is drawn there.
    QString tower = QStringLiteral("a");
    for (int i = 0; i < 300; ++i)
        tower += QChar(i % 2 ? 0x0301 : 0x0316); // acute above, grave below
    ChatBubble bubble;
    bubble.setMessage(tower, 7, QStringLiteral("Ivo"));
    bubble.setRect(QRectF(QPointF(30, 40), ChatBubble::sizeFor(*bubble.lastMessage()).toSize()));
    QImage picture(bubble.rect().size().toSize(), QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        painter.translate(-bubble.rect().topLeft());
        bubble.paint(painter);
    }
    int marked = 0;
    for (int y = picture.height() - 12; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            if (pixel.alpha() > 0 && (pixel.red() < 200 || pixel.green() < 200 || pixel.blue() < 200))
                ++marked;
        }
    EXPECT_EQ(marked, 0);
}

TEST_F(SeatBadgesTest, HandBadgeForwardsClicksAndPutsItsStarOnItsSide)
{
    HandView left;
    left.resize(160, 40);
    left.setPositionIsLeft(true);
    EXPECT_EQ(left.image()->geometry(), QRect(0, 0, 40, 40));
    EXPECT_TRUE(left.label()->alignment() & Qt::AlignLeft);
    HandView right;
    right.resize(160, 40);
    right.setPositionIsLeft(false);
    EXPECT_EQ(right.image()->geometry(), QRect(120, 0, 40, 40));
    EXPECT_TRUE(right.label()->alignment() & Qt::AlignRight);

    // Without a handler a click does nothing.
    QTest::mouseClick(&right, Qt::LeftButton);
    int clicks = 0;
    right.onClick = [&] { ++clicks; };
    QTest::mouseClick(&right, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);

    // A theme change reads the star again.
    right.image()->setImage(std::nullopt);
    tessaly::postNotification(tessaly::NotificationNames::skinSettingChange);
    EXPECT_TRUE(right.image()->image().has_value());
}

} // namespace
} // namespace varnel
