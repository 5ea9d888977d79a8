// The small views of a seat and the hand-id badge.
#include "app/controls/GameModeButton.h"
#include "app/controls/LobbyFeatureButton.h"
#include "app/controls/ItemCanvas.h"
#include "app/controls/LabelText.h"
#include "app/controls/SkinImages.h"
#include "app/table/BountyLabel.h"
#include "app/table/ChatBubble.h"
#include "app/table/HandView.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/NotificationCenter.h"
#include "engine/foundation/ServerText.h"
#include "engine/foundation/Settings.h"
#include "engine/foundation/ThemedImages.h"
#include "tests/engine/table/TableFixture.h"
#include "tests/support/ShownText.h"
#include "tests/support/widgets/ItemClicks.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QAccessible>
#include <QTest>

#include <functional>
#include <optional>
#include <utility>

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

// The columns where something is drawn over the background in a place of
// a picture, as its first and last; none when nothing is.
std::optional<std::pair<int, int>> inkedColumns(const QImage& picture, const QRect& place, QRgb background)
{
    std::optional<std::pair<int, int>> columns;
    for (int x = place.left(); x <= place.right(); ++x)
        for (int y = place.top(); y <= place.bottom(); ++y)
            if (picture.pixel(x, y) != background) {
                columns = std::pair(columns ? columns->first : x, x);
                break;
            }
    return columns;
}

// A badge on the canvas in that place, its star at the left end or the
// right, in the font of a medium window.
HandView* addBadge(ItemCanvas& host, bool starLeft, const QRectF& place, const QString& text)
{
    auto* badge = host.add(std::make_unique<HandView>());
    badge->setPositionIsLeft(starLeft);
    badge->setRect(place);
    badge->setFont(tessaly::Fonts::customFont(13));
    badge->setText(text);
    return badge;
}

// The hand badges are painted by their canvas: the star in the square at
// the end each is given, the number against it.
TEST_F(SeatBadgesTest, AHandBadgeDrawsItsStarAtItsEndAndItsNumberAgainstIt)
{
    ItemCanvas host;
    host.resize(400, 60);
    HandView* left = addBadge(host, true, QRectF(10, 10, 160, 40), QStringLiteral("Hand ID\n4712"));
    HandView* right = addBadge(host, false, QRectF(220, 10, 160, 40), QStringLiteral("Hand ID\n4712"));
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    EXPECT_EQ(left->starRect(), QRectF(10, 10, 40, 40));
    EXPECT_EQ(right->starRect(), QRectF(340, 10, 40, 40));

    const QImage shown = host.grab().toImage();
    const QRgb background = shown.pixel(0, 0);
    struct Side {
        HandView* badge;
        QRect words;
        // The edge the words keep to, beside the star.
        int edge;
        bool wordsStartThere;
    };
    for (const Side& side :
         {Side{left, QRect(50, 10, 120, 40), 50, true}, Side{right, QRect(220, 10, 120, 40), 339, false}}) {
        SCOPED_TRACE(side.badge->positionIsLeft() ? "left" : "right");
        EXPECT_TRUE(inkedColumns(shown, side.badge->starRect().toRect(), background)) << "the star is drawn";
        const auto words = inkedColumns(shown, side.words, background);
        ASSERT_TRUE(words) << "the number is drawn";
        // Against the star, within the glyphs' own side bearing.
        EXPECT_NEAR(side.wordsStartThere ? words->first : words->second, side.edge, 3);
        EXPECT_GT(words->second - words->first, 20);
    }

    // A theme with a star of its own: the badges draw it at once.
    const auto star = [] { return SkinImages::pixmap(tessaly::ThemedImages::handIdStarActive())->toImage(); };
    const QImage before = star();
    tessaly::Settings::shared().useTheme(true);
    tessaly::Settings::shared().setThemeTo(QStringLiteral("midnight"));
    ASSERT_NE(star(), before) << "the theme has its own star";
    tessaly::postNotification(tessaly::NotificationNames::skinSettingChange);
    for (HandView* badge : {left, right}) {
        ASSERT_TRUE(badge->star().has_value());
        EXPECT_EQ(badge->star()->toImage(), star());
    }
    EXPECT_NE(host.grab().toImage().copy(left->starRect().toRect()), shown.copy(left->starRect().toRect()));
}

// Pressed as a widget was: by a click, by Space or Return with the keyboard
// on it, and by a screen reader, to which it is a button by its name. Its
// action taken away (no previous hand), it is the number alone: static text
// to the reader, and no way presses it still.
TEST_F(SeatBadgesTest, AHandBadgeIsPressedEveryWayWhileItHasAnActionAndNoWayWithout)
{
    ItemCanvas host;
    host.resize(200, 60);
    HandView* badge = addBadge(host, true, QRectF(10, 10, 160, 40), QStringLiteral("Previous\n4711"));
    badge->setAccessibleName(QStringLiteral("Previous 4711"));
    int presses = 0;
    badge->setPressAction([&] { ++presses; });
    host.show();
    QApplication::setActiveWindow(&host);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));

    // The keyboard comes to the canvas by Tab, as it would from the window's
    // other controls.
    const auto byKey = [&](Qt::Key key) {
        return [&host, key] {
            host.clearFocus();
            host.setFocus(Qt::TabFocusReason);
            QTest::keyClick(&host, key);
        };
    };
    const auto byReader = [&] {
        if (QAccessibleInterface* read = host.accessibleItem(badge); read && read->actionInterface())
            read->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    };
    struct Way {
        const char* name;
        std::function<void()> press;
    };
    const Way ways[] = {
        {"click", [&] { testing::clickItem(*badge); }},
        {"Space", byKey(Qt::Key_Space)},
        {"Return", byKey(Qt::Key_Return)},
        {"screen reader", byReader},
    };

    QAccessibleInterface* read = host.accessibleItem(badge);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->role(), QAccessible::Button);
    EXPECT_EQ(read->text(QAccessible::Name), QStringLiteral("Previous 4711"));
    EXPECT_EQ(read->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        const int before = presses;
        way.press();
        EXPECT_EQ(presses, before + 1);
    }

    badge->setPressAction(nullptr);
    EXPECT_EQ(read->role(), QAccessible::StaticText);
    EXPECT_EQ(read->text(QAccessible::Name), QStringLiteral("Previous 4711")) << "still read";
    EXPECT_TRUE(read->actionInterface()->actionNames().isEmpty());
    EXPECT_FALSE(read->state().focusable);
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        const int before = presses;
        way.press();
        EXPECT_EQ(presses, before);
    }
}

// Ruled: a view that acts on a click without being a button tells a screen
// reader what it is (a button, a tab with its selected state, a link) and
// is pressed through it as by a click; read as layout, nothing said it could
// be pressed.
TEST_F(SeatBadgesTest, RulingClickableViewsReadAsButtonsTabsOrLinksAndArePressedThroughTheScreenReader)
{
    QWidget host;
    int pressed = 0;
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
    for (const Case& c : {Case{tab, QAccessible::PageTab},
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
}

} // namespace
} // namespace varnel
