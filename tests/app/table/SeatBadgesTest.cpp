// The small views of a seat and the hand-id badge.
#include "app/controls/FittingImage.h"
#include "app/controls/GameModeButton.h"
#include "app/controls/LobbyFeatureButton.h"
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
#include <QAccessible>
#include <QTest>

#include <functional>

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

// Ruled: a view that acts on a click without being a button tells a screen
// reader what it is (a button, a tab with its selected state, a link) and
// is pressed through it as by a click; read as layout, nothing said it could
// be pressed. A badge without an action is only text.
TEST_F(SeatBadgesTest, RulingClickableViewsReadAsButtonsTabsOrLinksAndArePressedThroughTheScreenReader)
{
    QWidget host;
    int pressed = 0;
    auto* hand = new HandView(&host);
    hand->setAccessibleName(QStringLiteral("Previous hand"));
    hand->onClick = [&] { ++pressed; };
    auto* tab = new GameModeButton(&host);
    tab->titleLabel()->setText(QStringLiteral("Sit & Go"));
    tab->setSelected(false);
    tab->setOnClick([&] { ++pressed; });
    auto* header = new LobbyFeatureButton(&host);
    header->configure(QStringLiteral("Resize"), std::nullopt, Qt::white, [&] { ++pressed; });
    auto* link = new LobbyFeatureButton(&host);
    link->configure(tessaly::SupportLinkType::liveSupport, [&] { ++pressed; });
    host.show();

    struct Case {
        QWidget* view;
        QAccessible::Role role;
    };
    for (const Case& c : {Case{hand, QAccessible::Button}, Case{tab, QAccessible::PageTab},
                          Case{header, QAccessible::Button}, Case{link, QAccessible::Link}}) {
        SCOPED_TRACE(c.view->metaObject()->className());
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(c.view);
        ASSERT_NE(reader, nullptr);
        EXPECT_EQ(reader->role(), c.role);
        EXPECT_FALSE(reader->text(QAccessible::Name).isEmpty());
        ASSERT_NE(reader->actionInterface(), nullptr);
        EXPECT_TRUE(reader->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        const int before = pressed;
        reader->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_EQ(pressed, before + 1);
        QTest::keyClick(c.view, Qt::Key_Space);
        EXPECT_EQ(pressed, before + 2) << "Space presses it as the reader does";
    }

    QAccessibleInterface* tabReader = QAccessible::queryAccessibleInterface(tab);
    EXPECT_TRUE(tabReader->state().checkable);
    EXPECT_FALSE(tabReader->state().checked);
    tab->setSelected(true);
    EXPECT_TRUE(tabReader->state().checked);

    hand->onClick = nullptr;
    EXPECT_EQ(QAccessible::queryAccessibleInterface(hand)->role(), QAccessible::StaticText);
}

} // namespace
} // namespace varnel
