// The table surface over its window: what the seats show as their players
// come and go, the titles of the buttons around it, the picture it draws what
// does not move from, and the lines and the folded hand it paints itself.
#include "app/controls/Button.h"
#include "app/controls/CanvasPopup.h"
#include "app/controls/ImageItem.h"
#include "app/controls/PaintedItem.h"
#include "app/controls/TextItem.h"
#include "app/game/GameViewController.h"
#include "app/game/MacGameContainerView.h"
#include "app/game/PauseView.h"
#include "app/game/TableEventRouter.h"
#include "app/game/TableWindowChrome.h"
#include "app/table/BetButtonItem.h"
#include "app/table/BettingView.h"
#include "app/table/CardPainter.h"
#include "app/table/ChatBubble.h"
#include "app/table/FoldCardsCV.h"
#include "app/table/HandView.h"
#include "app/table/MacGameSize.h"
#include "app/table/TableActionControls.h"
#include "app/table/PlayerCardContainer.h"
#include "app/table/PlayerNotePopupView.h"
#include "app/table/PokerPlayerCell.h"
#include "app/table/PokerTableCardsCollection.h"
#include "app/table/SeatFrame.h"
#include "app/table/SingleCardView.h"
#include "app/table/SurfaceLayer.h"
#include "app/table/TableBackdrop.h"
#include "app/table/TableExtraDetailView.h"
#include "app/table/TableSideViews.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/NotificationCenter.h"
#include "engine/foundation/NotificationNames.h"
#include "engine/foundation/Settings.h"
#include "engine/foundation/SettingsKeys.h"
#include "engine/connection/Card.h"
#include "engine/connection/ServerMsg.h"
#include "engine/lobby/LobbyModelType.h"
#include "engine/lobby/LobbyTable.h"
#include "engine/lobby/Player.h"
#include "engine/lobby/PlayerStatus.h"
#include "engine/table/PotDetail.h"
#include "tests/app/game/OfflineTableFixture.h"
#include "tests/app/game/PaintRecorder.h"
#include "tests/support/ShownText.h"
#include "tests/support/widgets/PaintedArea.h"

#include <QAccessible>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QSet>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QMap>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTest>

#include <functional>
#include <optional>
#include <vector>

namespace varnel::testing {
namespace {

// A selection as text ("[1,3]").
QString listed(const QList<int>& selection)
{
    QStringList parts;
    for (int index : selection)
        parts << QString::number(index);
    return u'[' + parts.join(u',') + u']';
}

class TableSurfaceTest : public OfflineTableFixture {
protected:
    // A tournament's window of four players at six seats, at 1000 x 760.
    GameViewController* openTournament(qint64 tableID)
    {
        GameViewController* controller = open(tableID, 6, 4);
        controller->table()->summary->modelType = tessaly::LobbyModelType::tourney;
        controller->view()->window()->resize(1000, 760);
        return controller;
    }

    static tessaly::ServerMsg chatLine(qint64 tableID, qint64 playerID, const QString& text)
    {
        tessaly::ServerMsg record;
        record.IdTable = tableID;
        record.IdPlayer = playerID;
        record.text = text;
        return record;
    }

    static bool showsBubble(PokerPlayerCell* seat, const QString& text)
    {
        const ChatBubble* bubble = seat->chatBubble();
        return bubble && bubble->isVisible() && bubble->lastMessage() && bubble->lastMessage()->contains(text);
    }

    // A window of the medium class over a table of six seats, four taken.
    GameViewController* openMedium(qint64 tableID)
    {
        GameViewController* controller = open(tableID, 6, 4);
        controller->view()->window()->resize(1000, 760);
        QCoreApplication::processEvents();
        return controller;
    }

    static PokerPlayerCell* seatOf(MacGameContainerView* surface, qint64 playerID)
    {
        for (PokerPlayerCell* cell : surface->playerCells())
            if (!cell->isEmpty() && cell->content().playerID == playerID)
                return cell;
        return nullptr;
    }

    // The window's frame resized into a class, its layout done.
    static void resizeInto(GameViewController* controller, const QSize& frame)
    {
        controller->view()->window()->resize(frame);
        const MacGameSize size = macGameSize(frame.width(), frame.height());
        ASSERT_TRUE(QTest::qWaitFor([&] { return controller->gameSize() == size; }, 5000));
    }
};

// Every update asked for so far is drawn.
void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// The texts a screen reader reads among the surface's items, in its order.
QStringList readTexts(QWidget* surface)
{
    QStringList read;
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(surface);
    for (int i = 0; reader && i < reader->childCount(); ++i)
        if (QAccessibleInterface* child = reader->child(i); child && child->role() == QAccessible::StaticText)
            read << child->text(QAccessible::Name);
    return read;
}

// Three players at a table of six, the user only watching: the dealer Bo
// in the second seat, the last three seats free.
QJsonArray watched()
{
    QJsonArray list;
    for (int i = 0; i < 6; ++i)
        list.append(i < 3 ? seated(i + 1, 200 + i) : QJsonObject{{"Id", 0}});
    return list;
}

// A window frame of each size class.
QSize frameOf(MacGameSize size)
{
    switch (size) {
    case MacGameSize::verySmall: return {650, 467};
    case MacGameSize::small: return {800, 600};
    case MacGameSize::medium: return {1000, 760};
    case MacGameSize::big: return {1400, 1000};
    }
    return {};
}

TEST_F(TableSurfaceTest, RulingABubbleStaysUntilItsSeatsNextMessageAndGoesWhenTheOccupantChanges)
{
    GameViewController* controller = openMedium(800);
    MacGameContainerView* surface = controller->gameContainerView();
    const auto table = controller->table();
    // The seat showing a player, wherever the table turns him.
    const auto seatOf = [&](qint64 playerID) { return TableSurfaceTest::seatOf(surface, playerID); };
    const auto anySeatShows = [&](const QString& text) {
        for (PokerPlayerCell* cell : surface->playerCells())
            if (showsBubble(cell, text))
                return true;
        return false;
    };
    // The player's entry in the snapshot's list.
    const auto entryOf = [&](qint64 playerID) {
        qsizetype index = 0;
        while (index < table->info->players.size() && table->info->players.at(index).id != playerID)
            ++index;
        return index;
    };
    PokerPlayerCell* ada = seatOf(101);
    PokerPlayerCell* bo = seatOf(102);
    ASSERT_TRUE(ada && bo);

    controller->tableEvents()->chatMessageReceived(chatLine(800, 101, QStringLiteral("hello all")));
    controller->tableEvents()->chatMessageReceived(chatLine(800, 102, QStringLiteral("hi")));
    ASSERT_TRUE(showsBubble(ada, QStringLiteral("hello all")));
    // Table events redraw the seats; the bubble stays with a player who stays.
    surface->updateSeats();
    EXPECT_TRUE(showsBubble(ada, QStringLiteral("hello all")));
    // Its seat's next message replaces it.
    controller->tableEvents()->chatMessageReceived(chatLine(800, 101, QStringLiteral("gl")));
    EXPECT_TRUE(showsBubble(ada, QStringLiteral("gl")));

    // Ada leaves: her words do not stay over the free seat; Bo's stay.
    table->info->players[entryOf(101)] = tessaly::Player(tessaly::JsonReader(QJsonObject{{"Id", 0}}));
    surface->updateSeats();
    EXPECT_FALSE(anySeatShows(QStringLiteral("gl")));
    EXPECT_TRUE(showsBubble(seatOf(102), QStringLiteral("hi")));

    // Nor over another player sitting down in Bo's place.
    table->info->players[entryOf(102)] = tessaly::Player(tessaly::JsonReader(seated(7, 107)));
    surface->updateSeats();
    EXPECT_FALSE(anySeatShows(QStringLiteral("hi")));
    controller->tableEvents()->chatMessageReceived(chatLine(800, 107, QStringLiteral("evening")));
    EXPECT_TRUE(showsBubble(seatOf(107), QStringLiteral("evening")));
}

// Ruled: bubbles never went (four sat over a table after ten minutes,
// through reconnections). Each shows for its time from when it was said,
// the seats drawn again meanwhile or not, then fades out and is gone.
TEST_F(TableSurfaceTest, RulingABubbleFadesAfterItsTimeWhateverDrawsTheSeatsAgain)
{
    GameViewController* controller = openMedium(826);
    MacGameContainerView* surface = controller->gameContainerView();
    PokerPlayerCell* ada = seatOf(surface, 101);
    ASSERT_NE(ada, nullptr);
    ChatBubble* bubble = ada->chatBubble();
    controller->tableEvents()->chatMessageReceived(chatLine(826, 101, QStringLiteral("hello all")));
    ASSERT_TRUE(showsBubble(ada, QStringLiteral("hello all")));

    clock().advance(ChatBubble::shownMs / 2);
    // The seats drawn anew (a snapshot, a reconnection): the words keep the
    // time they were said.
    surface->updateSeats();
    const ChatBubble::Words words = *bubble->words();
    ada->showChatMessage(words.message, words.speakerID, words.speaker, words.saidAt);
    clock().advance(ChatBubble::shownMs - ChatBubble::shownMs / 2 - 1);
    ASSERT_TRUE(showsBubble(ada, QStringLiteral("hello all")));
    EXPECT_EQ(bubble->opacity(), 1.0);

    clock().advance(1 + ChatBubble::fadeMs / 2);
    EXPECT_TRUE(bubble->isVisible()) << "fading";
    EXPECT_GT(bubble->opacity(), 0.0);
    EXPECT_LT(bubble->opacity(), 1.0);
    clock().advance(ChatBubble::fadeMs);
    EXPECT_FALSE(bubble->isVisible());
    EXPECT_FALSE(bubble->words().has_value());
    EXPECT_TRUE(bubble->accessibleName().isEmpty());
    surface->updateSeats();
    EXPECT_FALSE(showsBubble(ada, QStringLiteral("hello all")));
    // Words whose time is up are not shown again.
    ada->showChatMessage(words.message, words.speakerID, words.speaker, words.saidAt);
    EXPECT_FALSE(bubble->isVisible());

    // The next words have their own time.
    controller->tableEvents()->chatMessageReceived(chatLine(826, 101, QStringLiteral("gl")));
    EXPECT_TRUE(showsBubble(ada, QStringLiteral("gl")));
    EXPECT_EQ(bubble->opacity(), 1.0);
}

// Ruled: a long paste's bubble covered the board and the player's seat.
// In every size class, the words of every other seat, four lines long,
// cover nothing of the board or of the player's seat and cards.
TEST_F(TableSurfaceTest, RulingABubbleNeverCoversTheBoardOrThePlayersSeatAndCards)
{
    const QString lines = QStringLiteral("a paste of many words that runs over four lines of the bubble and on and on "
                                         "and on until it is cut at the bubble's last line");
    qint64 tableID = 827;
    for (const MacGameSize size : {MacGameSize::verySmall, MacGameSize::small, MacGameSize::medium, MacGameSize::big}) {
        for (const int seats : {6, 9}) {
            SCOPED_TRACE(::testing::Message() << "class " << int(size) << ", " << seats << " seats");
            GameViewController* controller = open(tableID, seats, seats);
            resizeInto(controller, frameOf(size));
            MacGameContainerView* surface = controller->gameContainerView();
            PokerPlayerCell* me = seatOf(surface, seatedUserID);
            ASSERT_NE(me, nullptr);
            const QRectF board = surface->communityCardsCollection()->boardRect(surfaceMetrics(size).boardScale);
            const QList<QRectF> mine = me->seatAndCardsArea();
            for (int other = 1; other < seats; ++other) {
                const qint64 speaker = 100 + other;
                PokerPlayerCell* seat = seatOf(surface, speaker);
                ASSERT_NE(seat, nullptr) << speaker;
                controller->tableEvents()->chatMessageReceived(chatLine(tableID, speaker, lines));
                ASSERT_TRUE(seat->chatBubble()->isVisible());
                // But for the pixel rounding shares with an edge.
                const QRectF bubble = seat->chatBubble()->rect().adjusted(1, 1, -1, -1);
                EXPECT_FALSE(bubble.intersects(board)) << speaker;
                for (const QRectF& part : mine)
                    EXPECT_FALSE(bubble.intersects(part)) << speaker;
                EXPECT_TRUE(QRectF(surface->rect()).contains(seat->chatBubble()->rect())) << speaker;
            }
            // The player's own words stand on his cards, clear of the board.
            controller->tableEvents()->chatMessageReceived(chatLine(tableID, seatedUserID, lines));
            EXPECT_FALSE(me->chatBubble()->rect().adjusted(1, 1, -1, -1).intersects(board));
            controller->view()->window()->close();
            ++tableID;
        }
    }
}

TEST_F(TableSurfaceTest, TheWindowsButtonsFitTheirTitlesAlikeInEveryWindowOfOneSizeClass)
{
    struct Case {
        MacGameSize from;
        MacGameSize into;
        tessaly::PlayerStatus status;
    };
    using S = MacGameSize;
    using P = tessaly::PlayerStatus;
    const Case cases[] = {
        {S::verySmall, S::medium, P::ready}, {S::medium, S::small, P::ready},   {S::big, S::verySmall, P::sitout},
        {S::small, S::big, P::sitout},       {S::medium, S::big, P::ready},     {S::small, S::verySmall, P::ready},
    };
    static const QRegularExpression space(QStringLiteral("\\s+"));
    qint64 tableID = 810;
    for (const Case& test : cases) {
        SCOPED_TRACE(::testing::Message() << "from class " << int(test.from) << " into " << int(test.into)
                                          << ", status " << tessaly::rawValue(test.status));
        // One window in the class from its first table event, the other
        // drawn in another class and resized into it with no event since.
        GameViewController* settled = open(tableID++, 6, 4);
        GameViewController* resized = open(tableID++, 6, 4);
        for (GameViewController* window : {settled, resized})
            window->table()->myPlayerStatus = test.status;
        resizeInto(settled, frameOf(test.into));
        resizeInto(resized, frameOf(test.from));
        settled->reloadTableControls();
        resized->reloadTableControls();
        resizeInto(resized, frameOf(test.into));
        QCoreApplication::processEvents();

        // The window's own buttons, painted by the surface, and the betting
        // bar's: each title, its button's size and the font it is drawn in.
        struct Title {
            QString text;
            QSize size;
            QFont shown;
        };
        const auto titles = [](GameViewController* window) {
            QList<Title> all;
            for (const ButtonItem* button :
                 {window->chrome()->backOrSitoutBtn(), window->chrome()->leaveSeatButton(), window->chrome()->r2TButton(),
                  window->chrome()->postBigBlindButton(), window->chrome()->askRabbitHuntingButton()})
                all << Title{button->text(), button->rect().size().toSize(), button->shownTitleFont()};
            const BettingView* bar = window->actionControls()->bettingView();
            for (const ButtonItem* button : {bar->foldButton(), bar->callButton(), bar->betButton(), bar->betButtonA(),
                                             bar->betButtonB(), bar->maxButton()})
                all << Title{button->text(), button->rect().size().toSize(), button->shownTitleFont()};
            return all;
        };
        const QList<Title> mine = titles(resized);
        const QList<Title> theirs = titles(settled);
        ASSERT_EQ(mine.size(), theirs.size());
        for (qsizetype i = 0; i < mine.size(); ++i) {
            SCOPED_TRACE(mine.at(i).text.toStdString());
            EXPECT_EQ(mine.at(i).text, theirs.at(i).text);
            EXPECT_EQ(mine.at(i).size, theirs.at(i).size);
            EXPECT_EQ(mine.at(i).shown.toString().toStdString(), theirs.at(i).shown.toString().toStdString());
            // Each word of the title within the button (its 4-point margins
            // taken off), or the smallest font the fitting goes down to.
            const QFontMetricsF metrics(mine.at(i).shown);
            for (const QString& word : mine.at(i).text.split(space, Qt::SkipEmptyParts))
                EXPECT_TRUE(metrics.horizontalAdvance(word) <= mine.at(i).size.width() - 8
                            || mine.at(i).shown.pointSizeF() <= 6)
                    << word.toStdString();
        }
        const QString status = test.status == P::ready ? QStringLiteral("Sit out") : QStringLiteral("I'm\nback");
        EXPECT_EQ(resized->chrome()->backOrSitoutBtn()->text(), status);
        // The class's own label size, at most: the fitting only makes it smaller.
        EXPECT_LE(resized->chrome()->leaveSeatButton()->shownTitleFont().pointSizeF(),
                  windowMetrics(test.into).labelSize);
    }
}

TEST_F(TableSurfaceTest, OneBackdropIsDrawnPerSizeClassAndDesignAndSharedByItsWindows)
{
    GameViewController* first = open(810, 6, 3);
    GameViewController* second = open(811, 9, 5);
    MacGameContainerView* a = first->gameContainerView();
    MacGameContainerView* b = second->gameContainerView();
    const auto resize = [](GameViewController* controller, QSize size) {
        controller->view()->window()->resize(size);
        QCoreApplication::processEvents();
        // A paint takes the picture the surface draws from.
        controller->gameContainerView()->grab();
    };
    resize(first, QSize(1000, 760));
    resize(second, QSize(1000, 760));
    ASSERT_EQ(a->gameSize(), MacGameSize::medium);
    EXPECT_EQ(&a->backdrop(), &b->backdrop()) << "two tables of one class draw one picture";
    EXPECT_EQ(TableBackdrop::held(), 1);
    // The bundled background covers the window: nothing is painted under it.
    EXPECT_TRUE(a->backdrop().isOpaque());
    EXPECT_TRUE(a->testAttribute(Qt::WA_OpaquePaintEvent));
    // And copied under each change, not blended pixel by pixel.
    EXPECT_FALSE(a->backdrop().picture().hasAlphaChannel());

    // What the surface shows where no seat, card or line lies is the
    // picture's: the window's corner and the felt's middle under the logo.
    const QImage shown = a->grab().toImage();
    const QImage picture = a->backdrop().picture().toImage();
    for (const QPoint at : {QPoint(3, 3), (a->feltRect().center() + QPointF(0, 60)).toPoint()})
        EXPECT_EQ(shown.pixel(at), picture.pixel(at)) << at.x() << ", " << at.y();

    // Another class draws its own; the first stays while a window shows it.
    resize(second, QSize(800, 600));
    ASSERT_EQ(b->gameSize(), MacGameSize::small);
    EXPECT_NE(&a->backdrop(), &b->backdrop());
    EXPECT_EQ(b->backdrop().key().size, MacGameSize::small);
    EXPECT_EQ(TableBackdrop::held(), 2);
    // Both small now: the medium picture goes with its last window.
    resize(first, QSize(800, 600));
    EXPECT_EQ(&a->backdrop(), &b->backdrop());
    EXPECT_EQ(TableBackdrop::held(), 1);

    // Another background chosen: the windows draw it from their next paint.
    const TableBackdrop* before = &a->backdrop();
    const QString background = before->key().background;
    tessaly::Settings::shared().setValue(tessaly::SettingsKeys::backgroundSetting, 2);
    tessaly::postNotification(tessaly::NotificationNames::skinSettingChange);
    EXPECT_NE(a->backdrop().key().background, background);
    EXPECT_EQ(&a->backdrop(), &b->backdrop());
    EXPECT_EQ(TableBackdrop::held(), 1);
}

// The backdrop copied under a changed region touches only the region's
// pixels, and gives the picture's own there, wherever the painter's origin
// and whatever the screen's ratio.
TEST_F(TableSurfaceTest, TheBackdropCopiesOnlyTheChangedRegionWhereverItLands)
{
    struct Case {
        qreal ratio;
        QPointF origin;
    };
    const Case cases[] = {{1, {0, 0}}, {1, {3, 5}}, {2, {3, 5}}, {1, {0.5, 0.5}}, {1.5, {1, 1}}};
    const QRegion changed = QRegion(10, 10, 30, 200) + QRegion(60, 20, 5, 5) + QRegion(100, 90, 120, 40);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.ratio);
        SCOPED_TRACE(test.origin.x());
        const auto backdrop = TableBackdrop::shared(TableBackdrop::keyFor(MacGameSize::small, QSize(240, 220), test.ratio));
        ASSERT_TRUE(backdrop->isOpaque());
        QImage shown(QSize(250, 230) * test.ratio, QImage::Format_ARGB32_Premultiplied);
        shown.setDevicePixelRatio(test.ratio);
        shown.fill(Qt::magenta);
        {
            QPainter painter(&shown);
            painter.translate(test.origin);
            backdrop->draw(painter, changed);
        }
        QImage alone(shown.size(), QImage::Format_ARGB32_Premultiplied);
        alone.fill(Qt::magenta);
        {
            // The region and the picture as they land on the pixels, the
            // picture drawn whole within a clip of the region.
            QPainter painter(&alone);
            painter.scale(test.ratio, test.ratio);
            painter.translate(test.origin);
            painter.setClipRegion(changed);
            painter.drawPixmap(QPointF(), backdrop->picture());
        }
        EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32), alone.convertToFormat(QImage::Format_RGB32));
    }
}

// The lines on and over the table and the hand numbers are painted by the
// surface, in no widget of their own, and a screen reader reads each among
// the surface's items: the lines by their words, a cut table name whole, a
// hand number as one phrase, the previous hand's as a button.
TEST_F(TableSurfaceTest, TheTablesLinesAndHandNumbersArePaintedByTheSurfaceAndRead)
{
    GameViewController* controller = open(812, 6, 3);
    controller->view()->window()->resize(1000, 760);
    QCoreApplication::processEvents();
    MacGameContainerView* surface = controller->gameContainerView();
    controller->table()->info->previousHandID = 6;
    controller->updateHandIDViews();
    controller->setHandStrength(QStringLiteral("Pair of Aces"));
    settle();
    ASSERT_EQ(surface->pos(), QPoint()) << "the items' places are the window's";
    TextItem* line = surface->blindAndNameLabel();
    ASSERT_FALSE(line->text().isEmpty()) << "the window wrote the table's game and blinds";

    struct Case {
        const char* what;
        const PaintedItem* item;
        QString read;
        QAccessible::Role role;
    };
    const Case cases[] = {
        {"the game and blinds", line, line->text(), QAccessible::StaticText},
        // A reader does its own bidi: the name without the marks round it.
        {"the table's name", controller->tableNameLabel(), QStringLiteral("Birch"), QAccessible::StaticText},
        {"the hand's strength", controller->handStrengthLabel(), QStringLiteral("Pair of Aces"),
         QAccessible::StaticText},
        {"the hand's number", controller->currentHandIDView(), QStringLiteral("Hand ID 7"), QAccessible::StaticText},
        {"the previous hand's number", controller->previousHandIDView(), QStringLiteral("Previous 6"),
         QAccessible::Button},
    };
    const QImage shown = surface->grab().toImage();
    const QImage felt = surface->backdrop().picture().toImage();
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(surface);
    ASSERT_NE(reader, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.item->isVisible());
        ASSERT_FALSE(c.item->rect().isEmpty());

        // In the surface's own picture, which a label of the window would
        // not be in, and in no label of the surface's either.
        const QRect place = c.item->rect().toRect() & shown.rect();
        int written = 0;
        for (int y = place.top(); y <= place.bottom(); ++y)
            for (int x = place.left(); x <= place.right(); ++x)
                written += shown.pixel(x, y) != felt.pixel(x, y);
        EXPECT_GT(written, 20);
        for (const QWidget* child : surface->findChildren<QWidget*>())
            EXPECT_FALSE(child->isVisible() && child->geometry().contains(c.item->rect().center().toPoint()) &&
                         qobject_cast<const QLabel*>(child))
                << "a label over it: " << child->objectName().toStdString();

        // Read among the surface's items.
        QAccessibleInterface* read = nullptr;
        for (int i = 0; i < reader->childCount(); ++i)
            if (QAccessibleInterface* child = reader->child(i); child && child->text(QAccessible::Name) == c.read)
                read = child;
        ASSERT_NE(read, nullptr) << "not read as " << c.read.toStdString();
        EXPECT_EQ(read->role(), c.role);
        const QRect where = c.item->rect().toAlignedRect();
        EXPECT_EQ(read->rect(), QRect(surface->mapToGlobal(where.topLeft()), where.size()));
    }
}

// A new hand renumbers both badges, and a new hand strength rewrites its
// line: each repaints its places, where it stood and where it stands, and
// nothing else of the table.
TEST_F(TableSurfaceTest, ANewHandNumberOrStrengthRepaintsOnlyItsOwnPlaces)
{
    GameViewController* controller = open(817, 6, 3);
    controller->view()->window()->resize(1000, 760);
    const auto table = controller->table();
    table->info->previousHandID = 6;
    controller->updateHandIDViews();
    controller->setHandStrength(QStringLiteral("Pair of Aces"));
    settle();
    MacGameContainerView* surface = controller->gameContainerView();
    HandView* number = controller->currentHandIDView();
    HandView* previous = controller->previousHandIDView();
    TextItem* strength = controller->handStrengthLabel();
    struct Shown {
        const PaintedItem* item;
        std::function<QString()> text;
        QString after;
    };
    struct Case {
        const char* what;
        std::function<void()> change;
        std::vector<Shown> changed;
    };
    const Case cases[] = {
        {"a new hand",
         [&] {
             table->info->setHandNumber(8);
             controller->updateHandIDViews();
         },
         {{number, [&] { return number->text(); }, QStringLiteral("Hand ID\n8")},
          {previous, [&] { return previous->text(); }, QStringLiteral("Previous\n7")}}},
        {"a new hand strength", [&] { controller->setHandStrength(QStringLiteral("Two Pair, Aces and Kings")); },
         {{strength, [&] { return strength->text(); }, QStringLiteral("Two Pair, Aces and Kings")}}},
    };
    // An item's paint reaches the pixel round its place.
    const auto around = [](const PaintedItem* item) {
        return QRegion(item->rect().toAlignedRect().adjusted(-1, -1, 1, 1));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QRegion places;
        QList<QImage> drawn;
        for (const Shown& shown : c.changed) {
            ASSERT_TRUE(shown.item->isVisible());
            places += around(shown.item);
            drawn << surface->grab(shown.item->rect().toAlignedRect()).toImage();
        }
        PaintRecorder regions(surface);
        c.change();
        ASSERT_TRUE(QTest::qWaitFor([&] { return regions.paints > 0; }, 5000));
        settle();
        for (qsizetype i = 0; i < qsizetype(c.changed.size()); ++i) {
            const Shown& shown = c.changed[size_t(i)];
            ASSERT_EQ(shown.text(), shown.after);
            places += around(shown.item);
            EXPECT_NE(surface->grab(shown.item->rect().toAlignedRect()).toImage(), drawn[i]) << "the new words drawn";
        }
        EXPECT_TRUE((regions.painted - places).isEmpty())
            << "painted " << regions.painted.boundingRect().x() << ", " << regions.painted.boundingRect().y() << " "
            << regions.painted.boundingRect().width() << " x " << regions.painted.boundingRect().height();
    }
}

// A tournament's details box is painted by the surface, no widget over it:
// a screen reader reads its lines, in their order, among the surface's
// items. Its second's update that leaves every line as it read repaints
// nothing, and one that changes a line repaints that line's place alone.
TEST_F(TableSurfaceTest, TheTournamentDetailsAreReadLineByLineAndASecondRepaintsOnlyWhatItChanged)
{
    GameViewController* controller = openTournament(816);
    const auto table = controller->table();
    table->summary->nbPlayerRegistered = 120;
    controller->reloadTableControls();
    settle();
    MacGameContainerView* surface = controller->gameContainerView();
    TableExtraDetailView* details = controller->actionControls()->extraDetail();
    ASSERT_TRUE(details->isVisible());
    const QList<TextItem*> lines{details->myPositionLabel(), details->playersInLabel(), details->blindIncreaseLabel(),
                                 details->gameBreakLabel(), details->firstPrizeLabel()};
    EXPECT_EQ(controller->view()->childAt(details->geometry().center()), surface) << "nothing over the box";
    // Painted over the table, the box darker than what lies under it.
    const QImage shown = surface->grab().toImage();
    const QPoint inBox = details->geometry().bottomLeft() + QPoint(8, -4);
    EXPECT_LT(qGray(shown.pixel(inBox)), qGray(surface->backdrop().picture().toImage().pixel(inBox)));

    const QStringList read = readTexts(surface);
    qsizetype previous = -1;
    for (const TextItem* line : lines) {
        ASSERT_FALSE(line->text().isEmpty());
        const qsizetype at = read.indexOf(line->text());
        EXPECT_GT(at, previous) << line->text().toStdString();
        previous = at;
    }

    struct Second {
        const char* name;
        std::function<void()> change;
        const TextItem* changed;
    };
    const Second seconds[] = {
        {"a second that changes no line", [] {}, nullptr},
        {"a player out", [&] { table->summary->nbPlayerRegistered = 119; }, details->playersInLabel()},
        {"a break announced", [&] { table->summary->breakEndsIn = -1; }, details->gameBreakLabel()},
    };
    const QFont font = details->myPositionLabel()->font();
    for (const Second& second : seconds) {
        const QString before = second.changed ? second.changed->text() : QString();
        second.change();
        testing::PaintedArea whole(surface);
        std::optional<testing::PaintedArea> inLine;
        // The line's place and the pixel round it, which its repaint takes in.
        if (second.changed)
            inLine.emplace(surface, second.changed->rect().toAlignedRect().adjusted(-1, -1, 1, 1));
        table->tickSecond(1);
        settle();
        ASSERT_EQ(details->myPositionLabel()->font(), font) << second.name << ": the lines keep their size";
        if (!second.changed) {
            EXPECT_EQ(whole.area, 0) << second.name;
            continue;
        }
        EXPECT_NE(second.changed->text(), before) << second.name;
        EXPECT_GT(whole.area, 0) << second.name;
        EXPECT_EQ(whole.area, inLine->area) << second.name << ": painted past the line's place";
    }
}

// A tournament's wait is painted by the surface, no widget over it: the
// table dimmed under the notice, which a screen reader reads. A second of
// the countdown repaints the box alone, a tick that changes no text nothing,
// and the end of the wait leaves nothing of the notice behind.
TEST_F(TableSurfaceTest, TheBreakNoticeDimsTheTableAndItsSecondsRepaintOnlyItsBox)
{
    GameViewController* controller = openTournament(817);
    const auto table = controller->table();
    table->summary->gameStartsIn = 65;
    settle();
    MacGameContainerView* surface = controller->gameContainerView();
    const QImage undimmed = surface->grab().toImage();
    controller->tableEvents()->breakStateChanged(817);
    settle();
    PauseView* notice = controller->chrome()->breakView();
    ASSERT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->countdown(), QStringLiteral("Game starts in\n01:05"));
    const QRect box = notice->box()->rect().toAlignedRect();
    EXPECT_EQ(controller->view()->childAt(box.center()), surface) << "nothing over the notice";
    // The felt under the veil darker than without it.
    const QPoint felt = surface->tableRect().center().toPoint() + QPoint(0, 60);
    EXPECT_LT(qGray(surface->grab().toImage().pixel(felt)), qGray(undimmed.pixel(felt)));

    const QStringList read = readTexts(surface);
    EXPECT_TRUE(read.contains(tessaly::LocalizationKeys::tournamentBreak()));
    EXPECT_TRUE(read.contains(notice->countdown()));

    struct Tick {
        const char* name;
        std::function<void()> tick;
        bool changesText;
    };
    const Tick ticks[] = {
        {"a second", [&] { table->tickSecond(1); }, true},
        {"the break's state told again", [&] { controller->tableEvents()->breakStateChanged(817); }, false},
        {"another table's second", [&] {
             tessaly::postNotification(tessaly::NotificationNames::tickSecond, QVariant::fromValue(qint64(999)));
         }, false},
    };
    for (const Tick& tick : ticks) {
        const QString before = notice->countdown();
        testing::PaintedArea whole(surface);
        // The box's place and the pixel round it, which its repaint takes in.
        testing::PaintedArea inBox(surface, box.adjusted(-1, -1, 1, 1));
        tick.tick();
        settle();
        EXPECT_EQ(notice->countdown() != before, tick.changesText) << tick.name;
        if (!tick.changesText) {
            EXPECT_EQ(whole.area, 0) << tick.name;
            continue;
        }
        EXPECT_GT(whole.area, 0) << tick.name;
        EXPECT_EQ(whole.area, inBox.area) << tick.name << ": painted past the box";
    }

    table->summary->gameStartsIn = 0;
    controller->tableEvents()->breakStateChanged(817);
    settle();
    EXPECT_FALSE(notice->isVisible());
    EXPECT_EQ(surface->grab().toImage().pixel(felt), undimmed.pixel(felt)) << "the veil's place painted again";
    EXPECT_EQ(surface->itemAt(box.center()), nullptr);
}

TEST_F(TableSurfaceTest, ASeatsChangeRepaintsOnlyThatSeatsPlaces)
{
    GameViewController* controller = open(813, 6, 4);
    controller->view()->window()->resize(1000, 760);
    settle();
    MacGameContainerView* surface = controller->gameContainerView();
    const auto table = controller->table();
    PokerPlayerCell* bo = nullptr;
    for (PokerPlayerCell* cell : surface->playerCells())
        if (!cell->isEmpty() && cell->content().playerID == 102)
            bo = cell;
    ASSERT_NE(bo, nullptr);
    ASSERT_TRUE(bo->isVisible());
    // What a seat's paint may reach: its place and the pixel round it.
    const auto around = [](const QRect& place) { return QRegion(place.adjusted(-1, -1, 1, 1)); };

    // Bo's stack changes: his seat is painted again, no other.
    PaintRecorder regions(surface);
    for (tessaly::Player& player : table->info->players)
        if (player.id == 102)
            player.money -= 2500;
    const QString before = bo->content().detail;
    surface->updateSeats();
    ASSERT_NE(bo->content().detail, before);
    ASSERT_TRUE(QTest::qWaitFor([&] { return regions.paints > 0; }, 5000));
    settle();
    EXPECT_TRUE(around(bo->geometry()).contains(regions.painted.boundingRect()))
        << "painted " << regions.painted.boundingRect().x() << ", " << regions.painted.boundingRect().y() << " "
        << regions.painted.boundingRect().width() << " x " << regions.painted.boundingRect().height();
    for (PokerPlayerCell* other : surface->playerCells())
        if (other != bo && other->isVisible())
            EXPECT_FALSE(regions.painted.intersects(other->geometry().adjusted(2, 2, -2, -2))) << other->tag();

    // His time bar runs down: only the bar's place, not his name or stack.
    bo->setTotalTimebankTime(10);
    bo->setSecondsToPlay(10);
    bo->updateTimeBankLine();
    settle();
    const QRectF full = bo->parts().timeBank.translated(bo->pos());
    ASSERT_FALSE(full.isEmpty());
    const QImage fullBar = surface->grab().toImage();
    regions.clear();
    bo->setSecondsToPlay(4);
    bo->updateTimeBankLine();
    ASSERT_TRUE(QTest::qWaitFor([&] { return regions.paints > 0; }, 5000));
    EXPECT_LT(bo->parts().timeBank.width(), full.width());
    EXPECT_TRUE(around(full.toAlignedRect()).contains(regions.painted.boundingRect()));
    // The bar shown is the bar drawn: what stays of it stays, the rest is
    // gone.
    const QImage shown = surface->grab().toImage();
    const QRectF now = bo->parts().timeBank.translated(bo->pos());
    const qreal middle = full.center().y();
    const QPoint inBar = QPointF(now.center().x(), middle).toPoint();
    const QPoint pastBar = QPointF(now.left() - full.left() > full.right() - now.right() ? full.left() + 2 : full.right() - 2,
                                   middle).toPoint();
    EXPECT_EQ(shown.pixel(inBar), fullBar.pixel(inBar));
    EXPECT_NE(shown.pixel(pastBar), fullBar.pixel(pastBar));
}

TEST_F(TableSurfaceTest, AClickOnASeatReachesItsActionThroughTheSurfacesHitTesting)
{
    GameViewController* controller = open(814, 6, watched());
    controller->view()->window()->resize(1000, 760);
    settle();
    MacGameContainerView* surface = controller->gameContainerView();
    QList<int> pressed;
    for (PokerPlayerCell* cell : surface->playerCells()) {
        ASSERT_TRUE(cell->onClick) << "the window gives every seat its action";
        cell->onClick = [&pressed, cell, action = cell->onClick] {
            pressed << cell->tag();
            action();
        };
    }
    PokerPlayerCell* free = surface->playerCell(4);
    PokerPlayerCell* bo = surface->playerCell(1);
    ASSERT_TRUE(free && free->isEmpty() && free->isVisible());
    ASSERT_TRUE(bo && !bo->isEmpty());

    // The seat under the pointer, wherever on it: its avatar, its frame's
    // end, and under the dealer button, which takes no click of its own.
    for (const QPoint at : {free->avatarGeometry().center(), QPoint(free->geometry().left() + 3, free->geometry().center().y())}) {
        SCOPED_TRACE(::testing::Message() << at.x() << ", " << at.y());
        pressed.clear();
        EXPECT_EQ(surface->itemAt(at), free);
        QTest::mouseClick(surface, Qt::LeftButton, {}, at);
        EXPECT_EQ(pressed, QList<int>{free->tag()});
    }
    ASSERT_TRUE(bo->dealerButton()->isVisible());
    const QPoint underButton = bo->dealerButton()->rect().toAlignedRect().intersected(bo->geometry()).center();
    pressed.clear();
    QTest::mouseClick(surface, Qt::LeftButton, {}, underButton);
    EXPECT_EQ(pressed, QList<int>{bo->tag()});
    // Bo's note came over the table and keeps the pointer from the seats
    // until the player closes it.
    PlayerNotePopupView* note = controller->sideViews()->playerPopup();
    ASSERT_TRUE(note->isShowing());
    EXPECT_EQ(surface->itemAt(free->avatarGeometry().center()), nullptr);
    QTest::keyClick(surface, Qt::Key_Escape);
    ASSERT_FALSE(note->isShowing());
    clock().advance(CanvasPopup::fadeMs);
    settle();
    // A press that leaves the seat before its release presses nothing.
    pressed.clear();
    QTest::mousePress(surface, Qt::LeftButton, {}, free->geometry().center());
    QTest::mouseRelease(surface, Qt::LeftButton, {}, surface->tableRect().center().toPoint());
    EXPECT_TRUE(pressed.isEmpty());

    // Hovered, a free seat shows the lit frame; the pointer gone, the plain one.
    const auto seatShown = [&] { return surface->grab(free->geometry()).toImage(); };
    const QImage plain = seatShown();
    // Straight to the surface: another window may lie under the pointer.
    const auto moveTo = [surface](const QPoint& at) {
        QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(surface->mapToGlobal(at)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(surface, &move);
    };
    moveTo(free->avatarGeometry().center());
    EXPECT_TRUE(free->isHovered());
    EXPECT_EQ(surface->hoveredItem(), free);
    EXPECT_NE(seatShown(), plain);
    moveTo(surface->tableRect().center().toPoint());
    EXPECT_FALSE(free->isHovered());
    EXPECT_EQ(seatShown(), plain);
    // A pointer already resting on the seat when the surface comes under it
    // (its window opened there) lights it without a move, as a seat widget's
    // enter event did.
    const QPointF resting(free->avatarGeometry().center());
    QEnterEvent enter(resting, resting, surface->mapToGlobal(resting));
    QCoreApplication::sendEvent(surface, &enter);
    EXPECT_TRUE(free->isHovered());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(surface, &leave);
    EXPECT_FALSE(free->isHovered());

    // A hidden seat takes no click: at a table of six, four of the ten
    // places are laid out and hidden.
    QList<PokerPlayerCell*> unused;
    for (PokerPlayerCell* cell : surface->playerCells())
        if (!cell->isVisible() && !cell->geometry().isEmpty())
            unused << cell;
    ASSERT_EQ(unused.size(), 4);
    for (PokerPlayerCell* hidden : std::as_const(unused)) {
        SCOPED_TRACE(::testing::Message() << "position " << tessaly::rawValue(*hidden->cellPosition()));
        EXPECT_EQ(hidden->tag(), MacGameContainerView::noSeatTag);
        EXPECT_NE(surface->itemAt(hidden->geometry().center()), hidden);
        pressed.clear();
        QTest::mouseClick(surface, Qt::LeftButton, {}, hidden->geometry().center());
        EXPECT_FALSE(pressed.contains(MacGameContainerView::noSeatTag));
    }
}

TEST_F(TableSurfaceTest, AScreenReaderListsTheSeatsWithTheirNamesAndPressesThem)
{
    GameViewController* controller = open(815, 6, watched());
    controller->view()->window()->resize(1000, 760);
    settle();
    MacGameContainerView* surface = controller->gameContainerView();
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(surface);
    ASSERT_NE(reader, nullptr);
    QList<QAccessibleInterface*> buttons;
    for (int i = 0; i < reader->childCount(); ++i)
        if (QAccessibleInterface* child = reader->child(i); child && child->role() == QAccessible::Button)
            buttons << child;
    // The button a screen reader finds in the seat's place.
    const auto buttonOf = [&](PokerPlayerCell* cell) -> QAccessibleInterface* {
        for (QAccessibleInterface* button : std::as_const(buttons))
            if (button->rect() == QRect(surface->mapToGlobal(cell->pos()), cell->size()))
                return button;
        return nullptr;
    };

    // What a screen reader reads for each shown seat, by its player; a
    // free one says which it is, so that no two read alike.
    const QMap<qint64, QString> expected{
        {200, QStringLiteral("Ada Lovelace, 2,237.65 $")},
        {201, QStringLiteral("Bo, 3,225.30 $, dealer")},
        {202, QStringLiteral("Cyrano de Bergerac, 4,212.95 $")},
    };
    int seats = 0;
    QStringList read;
    for (PokerPlayerCell* cell : surface->playerCells()) {
        if (!cell->isVisible()) {
            EXPECT_EQ(buttonOf(cell), nullptr) << "a hidden seat is not listed";
            continue;
        }
        ++seats;
        SCOPED_TRACE(cell->accessibleName().toStdString());
        QAccessibleInterface* seat = buttonOf(cell);
        ASSERT_NE(seat, nullptr) << "listed as a button in its place";
        EXPECT_EQ(seat->text(QAccessible::Name),
                  cell->content().playerID == 0 ? QStringLiteral("Seat %1: Take a seat").arg(cell->tag() + 1)
                                                : expected.value(cell->content().playerID));
        read << seat->text(QAccessible::Name);
        ASSERT_NE(seat->actionInterface(), nullptr);
        EXPECT_EQ(seat->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    }
    EXPECT_EQ(seats, 6);
    EXPECT_EQ(read.filter(QStringLiteral(": Take a seat")).size(), 3);
    EXPECT_EQ(QSet<QString>(read.begin(), read.end()).size(), read.size()) << "each seat named apart";
    EXPECT_TRUE(surface->playerCell(0)->accessibleName().startsWith(QStringLiteral("Ada")));

    // Its press is the seat's click.
    PokerPlayerCell* free = surface->playerCell(5);
    ASSERT_TRUE(free->isEmpty());
    int pressed = 0;
    free->onClick = [&pressed] { ++pressed; };
    ASSERT_NE(buttonOf(free), nullptr);
    buttonOf(free)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(pressed, 1);
}

TEST_F(TableSurfaceTest, TheFreeSeatsFrameIsScaledOnceAndSharedByTheWindowsOfOneSizeClass)
{
    // Watched: every free seat shows the take-a-seat frame.
    GameViewController* first = open(816, 6, watched());
    GameViewController* second = open(817, 6, watched());
    const auto resize = [](GameViewController* controller, QSize size) {
        controller->view()->window()->resize(size);
        settle();
        controller->gameContainerView()->grab();
    };
    resize(first, QSize(1000, 760));
    resize(second, QSize(1000, 760));
    const auto freeSeat = [](GameViewController* controller) {
        for (PokerPlayerCell* cell : controller->gameContainerView()->playerCells())
            if (cell->isEmpty() && cell->isVisible())
                return cell;
        return static_cast<PokerPlayerCell*>(nullptr);
    };
    PokerPlayerCell* a = freeSeat(first);
    PokerPlayerCell* b = freeSeat(second);
    ASSERT_TRUE(a && b);
    const SeatFrame* frame = a->frame();
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(frame->picture().isNull());
    EXPECT_EQ(frame->key().size, MacGameSize::medium);
    EXPECT_EQ(b->frame(), frame) << "one picture for the free seats of both windows";
    for (GameViewController* window : {first, second})
        for (PokerPlayerCell* cell : window->gameContainerView()->playerCells())
            if (cell->isEmpty() && cell->isVisible())
                EXPECT_EQ(cell->frame(), frame) << cell->tag();
    // Painted again, nothing is scaled again.
    const int held = SeatFrame::held();
    const qint64 picture = frame->picture().cacheKey();
    first->gameContainerView()->grab();
    EXPECT_EQ(a->frame(), frame);
    EXPECT_EQ(a->frame()->picture().cacheKey(), picture);
    EXPECT_EQ(SeatFrame::held(), held);

    // Another class scales its own; the medium one stays while a window
    // draws it, and goes with the last.
    resize(second, QSize(800, 600));
    ASSERT_EQ(second->gameSize(), MacGameSize::small);
    ASSERT_NE(b->frame(), nullptr);
    EXPECT_NE(b->frame(), frame);
    EXPECT_EQ(b->frame()->key().size, MacGameSize::small);
    EXPECT_EQ(a->frame(), frame);
    resize(first, QSize(800, 600));
    EXPECT_EQ(a->frame(), b->frame());
    EXPECT_LT(SeatFrame::held(), held + 1) << "the medium frames let go";
}

// The user's five cards of a draw game, picked for discarding on the
// surface: found under the pointer by the surface's hit-testing, pressed with
// Space when focused, or by a screen reader, and heard by the window.
TEST_F(TableSurfaceTest, ADrawGamesCardIsPickedByAClickOnTheSurfaceBySpaceAndByAScreenReader)
{
    GameViewController* controller = openMedium(820);
    MacGameContainerView* surface = controller->gameContainerView();
    tessaly::CardList five;
    for (int rank = 2; rank <= 6; ++rank)
        five.append(std::make_shared<tessaly::Card>(tessaly::CardType::hearts, tessaly::CardNumberType(rank), false, false));
    controller->table()->info->getPlayerById(seatedUserID)->cards = five;
    surface->updateSeats();
    PokerPlayerCell* mine = surface->myPlayerCell();
    ASSERT_NE(mine, nullptr);
    ASSERT_TRUE(mine->cardsView()->isVisible());
    const QList<SingleCardView*> cards = mine->cardsView()->cardViews();
    ASSERT_EQ(cards.size(), 5);
    QStringList heard;
    mine->setCardSelection(true, [&](const QList<int>& selection) { heard << listed(selection); });

    // What shows of the second card above the seat: no widget lies there.
    const QRectF second = cards.at(1)->rect();
    const QPoint onSecond = (second.topLeft() + QPointF(second.width() / 4, second.height() / 6)).toPoint();
    ASSERT_EQ(surface->childAt(onSecond), nullptr);
    EXPECT_EQ(surface->itemAt(onSecond), cards.at(1));
    QTest::mouseClick(surface, Qt::LeftButton, {}, onSecond);
    EXPECT_EQ(heard, QStringList{"[1]"});
    EXPECT_TRUE(cards.at(1)->isVeiled());

    // Space on the focused fourth card.
    surface->setFocusedItem(cards.at(3));
    QTest::keyClick(surface, Qt::Key_Space);
    EXPECT_EQ(heard, (QStringList{"[1]", "[1,3]"}));

    // A screen reader reads each card by its name and presses it.
    QAccessibleInterface* reader = surface->accessibleItem(cards.at(3));
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->text(QAccessible::Name), QStringLiteral("Your card: 5 of hearts, picked"));
    EXPECT_TRUE(reader->state().checked);
    EXPECT_EQ(reader->role(), QAccessible::CheckBox) << "picked or not, as a check box";
    ASSERT_NE(reader->actionInterface(), nullptr);
    reader->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(heard.last(), QStringLiteral("[1]"));

    // Selection off: the cards take no click, and the window hears it cleared.
    mine->setCardSelection(false, nullptr);
    EXPECT_EQ(surface->itemAt(onSecond), nullptr);
    EXPECT_EQ(heard.last(), QStringLiteral("[]"));
    QTest::mouseClick(surface, Qt::LeftButton, {}, onSecond);
    EXPECT_EQ(heard.size(), 4) << "a click on a card not to be picked picks nothing";
}

// A card rising as it is picked repaints the places it leaves and takes,
// never the surface round it.
TEST_F(TableSurfaceTest, ACardsMoveRepaintsOnlyItsPlaces)
{
    GameViewController* controller = open(821, 6, 4);
    QWidget* window = controller->view()->window();
    window->resize(1000, 760);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    MacGameContainerView* surface = controller->gameContainerView();
    controller->table()->info->getPlayerById(seatedUserID)->cards = tessaly::CardList{
        std::make_shared<tessaly::Card>(tessaly::CardType::spades, tessaly::CardNumberType(9), false, false),
        std::make_shared<tessaly::Card>(tessaly::CardType::clubs, tessaly::CardNumberType(9), false, false)};
    surface->updateSeats();
    PokerPlayerCell* mine = surface->myPlayerCell();
    ASSERT_TRUE(mine && mine->cardsView()->isVisible());
    mine->setCardSelection(true, [](const QList<int>&) {});
    SingleCardView* first = mine->cardsView()->cardViews().at(0);
    // Everything drawn first.
    PaintRecorder recorder(surface);
    surface->repaint();
    ASSERT_GT(recorder.paints, 0);

    recorder.painted = QRegion();
    const QRect before = first->rect().toAlignedRect();
    mine->cardsView()->setSelectedIndexes({0});
    clock().advance(PlayerCardContainer::moveMs);
    const QRect after = first->rect().toAlignedRect();
    ASSERT_LT(after.top(), before.top()) << "the picked card rose";
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.painted.contains(after); }));
    QCoreApplication::processEvents();
    // The card's way up, with the antialiased pixel round it.
    const QRegion way = QRegion(before.united(after).adjusted(-1, -1, 1, 1));
    EXPECT_TRUE(recorder.painted.contains(before)) << "the place it left";
    EXPECT_TRUE((recorder.painted - way).isEmpty()) << "painted past the card's places";
}

// The bubble is painted by the surface over every other thing painted on it
// (a neighbour's cards here), and its place shows what lies under it again
// once it goes with its player.
TEST_F(TableSurfaceTest, ABubbleIsPaintedOverWhatLiesUnderItAndLeavesNothingBehind)
{
    GameViewController* controller = openMedium(822);
    MacGameContainerView* surface = controller->gameContainerView();
    const auto table = controller->table();
    PokerPlayerCell* ada = seatOf(surface, 101);
    PokerPlayerCell* bo = seatOf(surface, 102);
    ASSERT_TRUE(ada && bo);
    table->info->getPlayerById(102)->cards = tessaly::CardList{nullptr, nullptr};
    surface->updateSeats();
    ASSERT_TRUE(bo->cardsView()->isVisible());

    controller->tableEvents()->chatMessageReceived(chatLine(822, 101, QStringLiteral("hello all")));
    ChatBubble* bubble = ada->chatBubble();
    ASSERT_TRUE(bubble->isVisible());
    // Over every seat's cards and bets, whatever was added later.
    EXPECT_EQ(bubble->z(), SurfaceLayer::bubbles);
    EXPECT_GT(bubble->z(), SurfaceLayer::bets);
    for (int position = 0; position < PokerCustomLayout::cellCount; ++position)
        EXPECT_GT(bubble->z(), SurfaceLayer::holeCards(position));

    // A point of the bubble's white margin no widget covers.
    const QRect place = bubble->rect().toAlignedRect();
    std::optional<QPoint> margin;
    for (int y = place.center().y() - 4; !margin && y <= place.center().y() + 4; ++y)
        for (int x = place.left() + 4; !margin && x <= place.left() + 12; ++x)
            if (!surface->childAt(QPoint(x, y)))
                margin = QPoint(x, y);
    ASSERT_TRUE(margin) << "the bubble lies wholly under widgets";
    // Bo's first card brought under it.
    bo->cardsView()->setCardArea(QRectF(place.left(), margin->y() - 30, 60, 45));
    const QRectF card = bo->cardsView()->cardViews().at(0)->rect();
    ASSERT_TRUE(card.contains(*margin));
    EXPECT_EQ(surface->grab().toImage().pixelColor(*margin), QColor(Qt::white)) << "the bubble over the card";
    bubble->setVisible(false);
    const QColor cardThere = surface->grab().toImage().pixelColor(*margin);
    EXPECT_NE(cardThere, QColor(Qt::white)) << "the card's back under the bubble";
    bubble->setVisible(true);

    // Ada leaves: her bubble goes and the card shows where it lay.
    qsizetype entry = 0;
    while (table->info->players.at(entry).id != 101)
        ++entry;
    table->info->players[entry] = tessaly::Player(tessaly::JsonReader(QJsonObject{{"Id", 0}}));
    surface->updateSeats();
    EXPECT_FALSE(bubble->isVisible());
    bo->cardsView()->setCardArea(QRectF(place.left(), margin->y() - 30, 60, 45));
    EXPECT_EQ(surface->grab().toImage().pixelColor(*margin), cardThere);
}

// The pot label and a draw game's status line are painted by the surface
// under the bubbles' layer: a bubble put over either shows whole, and they
// show again where it lay once it goes.
TEST_F(TableSurfaceTest, RulingABubbleLiesOverThePotLabelAndTheDrawGamesStatusLine)
{
    GameViewController* controller = openMedium(823);
    MacGameContainerView* surface = controller->gameContainerView();
    controller->table()->info->potDetails = {tessaly::PotDetail::ofAmount(60000)};
    surface->updatePotAmountLabel();
    surface->potAmountLabel()->setVisible(true);
    surface->tableTextDetailLabel()->setText(QStringLiteral("Draw 1"));
    surface->tableTextDetailLabel()->setVisible(true);
    PokerPlayerCell* ada = seatOf(surface, 101);
    ASSERT_NE(ada, nullptr);
    controller->tableEvents()->chatMessageReceived(chatLine(823, 101, QStringLiteral("hello all")));
    ChatBubble* bubble = ada->chatBubble();
    ASSERT_TRUE(bubble->isVisible());

    for (TextItem* line : {surface->potAmountLabel(), surface->tableTextDetailLabel()}) {
        SCOPED_TRACE(line->text().toStdString());
        ASSERT_FALSE(line->text().isEmpty());
        EXPECT_EQ(line->z(), SurfaceLayer::labels);
        EXPECT_GT(line->z(), SurfaceLayer::bets);
        EXPECT_LT(line->z(), SurfaceLayer::bubbles);
        const QRectF place = line->rect();
        // No widget over it: the surface paints it.
        EXPECT_EQ(surface->childAt(place.center().toPoint()), nullptr);
        // The bubble's white margin (4 to 12 in from its left) over the
        // line's box.
        const QSizeF size = bubble->rect().size();
        bubble->setRect(QRectF(QPointF(place.left() + 2, place.center().y() - size.height() / 2), size));
        const QPoint margin(int(place.left()) + 8, int(place.center().y()));
        EXPECT_EQ(surface->grab().toImage().pixelColor(margin), QColor(Qt::white)) << "the bubble over the line";
        if (const QByteArray dir = qgetenv("VARNEL_SCREENSHOT_DIR"); !dir.isEmpty() && line == surface->potAmountLabel())
            surface->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/table-bubble-over-pot-label.png"));
        bubble->setVisible(false);
        const QColor box = surface->grab().toImage().pixelColor(margin);
        EXPECT_NE(box, QColor(Qt::white)) << "the line's box where the bubble lay";
        line->setVisible(false);
        EXPECT_NE(surface->grab().toImage().pixelColor(margin), box) << "the box is the line's own";
        line->setVisible(true);
        bubble->setVisible(true);
    }
}

// The user's folded hand is painted by the surface in the window's lower
// right corner, under no widget: its cards and its badge over what lies
// there. A new hand, or the hand going, paints only its place again, and a
// screen reader reads it as the folded hand, card by card.
TEST_F(TableSurfaceTest, TheFoldedHandIsPaintedInItsPlaceAndReadCardByCard)
{
    GameViewController* controller = open(824, 6, 4);
    QWidget* window = controller->view()->window();
    window->resize(1000, 760);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    settle();
    MacGameContainerView* surface = controller->gameContainerView();
    FoldCardsCV* folded = controller->foldedCV();
    const QRect place = folded->place();
    ASSERT_EQ(place.size(), QSize(220, 100));
    ASSERT_FALSE(folded->isVisible());
    const QImage bare = surface->grab(place).toImage();
    const auto read = [&] {
        QStringList names;
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(surface);
        for (int i = 0; reader && i < reader->childCount(); ++i)
            if (QAccessibleInterface* child = reader->child(i))
                names << child->text(QAccessible::Name);
        return names;
    };
    EXPECT_FALSE(read().contains(QStringLiteral("Folded hand")));

    const auto table = controller->table();
    tessaly::Player* me = table->info->getPlayerById(seatedUserID);
    me->cards = tessaly::CardList{
        std::make_shared<tessaly::Card>(tessaly::CardType::spades, tessaly::CardNumberType::Ace, false, false), nullptr,
        std::make_shared<tessaly::Card>(tessaly::CardType::hearts, tessaly::CardNumberType::King, true, false)};
    me->hasFolded = true;
    controller->reloadTable();
    settle();
    ASSERT_TRUE(folded->isVisible());
    const QRect inWindow = place.translated(surface->pos());
    for (QWidget* child : controller->view()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        EXPECT_FALSE(child != surface && child->isVisible() && child->geometry().intersects(inWindow))
            << "a widget over the hand: " << child->metaObject()->className();

    // Each card shows where the next leaves it uncovered, and the badge
    // over them.
    const QImage shown = surface->grab(place).toImage();
    const auto differing = [&](const QRectF& part) {
        const QRect pixels = part.toAlignedRect().translated(-place.topLeft()) & shown.rect();
        int count = 0;
        for (int y = pixels.top(); y <= pixels.bottom(); ++y)
            for (int x = pixels.left(); x <= pixels.right(); ++x)
                count += shown.pixel(x, y) != bare.pixel(x, y);
        return count;
    };
    const QList<PaintedItem*> cards = folded->cardItems();
    ASSERT_EQ(cards.size(), 3);
    for (int i = 0; i < cards.size(); ++i) {
        QRectF uncovered = cards.at(i)->rect();
        if (i + 1 < cards.size())
            uncovered.setRight(cards.at(i + 1)->rect().left());
        uncovered.setTop(folded->label()->rect().bottom());
        EXPECT_GT(differing(uncovered), uncovered.width() * uncovered.height() / 3) << "card " << i;
    }
    EXPECT_GT(differing(folded->label()->rect()), 70 * 30 / 2) << "the badge";
    const QStringList names = read();
    for (const char* name : {"Folded hand", "Ace of spades", "Card face down", "King of hearts"})
        EXPECT_TRUE(names.contains(QString::fromLatin1(name))) << name;

    // The window's reload may have moved the table's players.
    me = table->info->getPlayerById(seatedUserID);
    ASSERT_NE(me, nullptr);
    // Its place and the pixel round it, which the surface repaints with any
    // item for antialiased edges.
    const QRect reach = place.adjusted(-1, -1, 1, 1);
    PaintRecorder recorder(surface);
    const auto paintsOnlyItsPlace = [&](const char* change) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.paints > 0; }, 5000)) << change;
        settle();
        EXPECT_TRUE((recorder.painted - QRegion(reach)).isEmpty()) << change;
        recorder.clear();
    };
    (*me->cards)[1] =
        std::make_shared<tessaly::Card>(tessaly::CardType::clubs, tessaly::CardNumberType(10), false, false);
    folded->update(table.get());
    paintsOnlyItsPlace("a card turned");
    EXPECT_TRUE(read().contains(QStringLiteral("10 of clubs")));
    me->hasFolded = false;
    folded->update(table.get());
    paintsOnlyItsPlace("the hand going");
    EXPECT_EQ(surface->grab(place).toImage(), bare) << "nothing of it left";
    EXPECT_FALSE(read().contains(QStringLiteral("Folded hand")));
}

} // namespace
} // namespace varnel::testing
