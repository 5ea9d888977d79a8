// The lobby's side panels without a server: the mini table's seat map, the
// section tabs, the menu items, the chat rows, the mixed-game rows, the
// players-online line and the banner clicks.
#include "tests/app/shell/ShellFixture.h"

#include "app/controls/Button.h"
#include "app/controls/DunmorButton.h"
#include "app/controls/GameModeButton.h"
#include "app/controls/LabelText.h"
#include "app/controls/ViewAnimation.h"
#include "app/lobby/ChatCell.h"
#include "app/lobby/LobbyBanners.h"
#include "app/lobby/LobbyChatDelegate.h"
#include "app/lobby/LobbyChatModel.h"
#include "app/lobby/LobbyListModel.h"
#include "app/lobby/LobbyOptionsAndSettingsDataSource.h"
#include "app/lobby/LobbyPreviewSeats.h"
#include "app/lobby/LobbyPreviewTableView.h"
#include "app/lobby/LobbyProfileView.h"
#include "app/lobby/LobbySectionContainerView.h"
#include "app/lobby/LobbyStatusFooterView.h"
#include "app/lobby/LobbyWaitingView.h"
#include "app/lobby/MiniGameContainerView.h"
#include "app/lobby/MiniPlayerCell.h"
#include "app/lobby/MixTablePreviewView.h"
#include "app/lobby/PanelRowsModel.h"
#include "app/lobby/MiniChipView.h"
#include "engine/account/User.h"
#include "engine/account/UserManager.h"
#include "engine/connection/Message.h"
#include "engine/foundation/Colors.h"
#include "engine/foundation/LinkOpener.h"
#include "engine/foundation/NotificationCenter.h"
#include "engine/foundation/Settings.h"
#include "engine/foundation/ServerText.h"
#include "engine/lobby/BannerManager.h"
#include "engine/lobby/LiveLobbyRingSelected.h"
#include "engine/lobby/MixTableRotation.h"
#include "engine/lobby/PokerFilters.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/LookAlikeNames.h"
#include "tests/support/ShownText.h"
#include "tests/support/widgets/ModelChecks.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>

#include <ctime>

namespace varnel::testing {
namespace {

using tessaly::CellPosition;

// Stands in for the opener that would start a browser: it notes each address in order and reports
// success, so a test can tell what would have been opened without leaving the process.
class Links : public tessaly::LinkOpener {
public:
    bool open(const QUrl& url) override
    {
        opened << url;
        return true;
    }
    QList<QUrl> opened;
};

// The helpers build entries, players and messages in memory, most of them through the same JSON
// reader the engine uses, so a panel can be given any state without a connection.
class LobbySidePanelsTest : public ShellFixture {
protected:
    static tessaly::LobbyTablePtr entry(QJsonObject json)
    {
        return std::make_shared<tessaly::LobbyTable>(tessaly::JsonReader(json));
    }

    // The tests vary two things here. Players equal to seats makes a full table, which gains a
    // waiting-list tab, and variant 100 makes a mixed one, which gains a mix tab.
    static tessaly::LobbyTablePtr cashTable(qint64 id, int players, int seats, int variant = 1)
    {
        return entry({{"Id", id}, {"Name", "T"}, {"Type", 1}, {"Variant2", variant}, {"MaxPlayers", seats},
                      {"PlayerCount", players}, {"Currency", 1}});
    }

    // The default fakeIndex of -1 means that the player claims no seat.
    static tessaly::Player seated(qint64 id, const QString& name, qint64 fakeIndex = -1)
    {
        tessaly::Player player;
        player.id = id;
        player.name = name;
        player.fakeIndex = fakeIndex;
        return player;
    }

    static tessaly::Message message(const QJsonObject& json) { return tessaly::Message(tessaly::JsonReader(json)); }
};

// The two functions are inverses. positions() lists the cell of each seat, and cellTags() gives
// the seat of each cell. For two seats the cells are a and f, so a is tagged 0, f is tagged 1 and
// the other eight are unused.
TEST_F(LobbySidePanelsTest, SeatCountsPickTheirCellsAndTheRestStayUnused)
{
    using enum CellPosition;
    struct Case {
        qint64 seats;
        QList<CellPosition> cells;
    };
    // The order within a list matters, because the place in it is the seat number: at six seats,
    // seat 0 is in cell j and seat 1 in cell a.
    const Case cases[] = {
        {2, {a, f}},
        {6, {j, a, b, e, f, g}},
        {7, {a, b, c, d, e, f, g}},
        {8, {b, c, d, e, g, h, i, j}},
        {9, {j, b, c, d, e, f, g, h, i}},
        {10, {a, b, c, d, e, f, g, h, i, j}},
        // More seats than cells: the first ten are shown.
        {12, {a, b, c, d, e, f, g, h, i, j}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seats);
        EXPECT_EQ(LobbyPreviewSeats::positions(c.seats), c.cells);
        const auto tags = LobbyPreviewSeats::cellTags(c.seats);
        for (int cell = 0; cell < LobbyPreviewSeats::cellCount; ++cell) {
            // indexOf() gives -1 for a cell that is not in the list, which is how the expected tag
            // becomes the unused one.
            const int seat = int(c.cells.indexOf(CellPosition(cell)));
            EXPECT_EQ(tags[size_t(cell)], seat < 0 ? LobbyPreviewSeats::unusedTag : seat) << cell;
        }
    }
    // Every cell has a place of its own inside the mini table.
    const auto rects = LobbyPreviewSeats::cellRects(QSizeF(318, 200));
    for (int one = 0; one < LobbyPreviewSeats::cellCount; ++one) {
        EXPECT_TRUE(QRectF(0, 0, 318, 200).contains(rects[size_t(one)])) << one;
        // Starts after the first cell, so each pair is compared once and no cell is compared with
        // itself.
        for (int other = one + 1; other < LobbyPreviewSeats::cellCount; ++other)
            EXPECT_NE(rects[size_t(one)].center(), rects[size_t(other)].center()) << one << " " << other;
    }
}

TEST_F(LobbySidePanelsTest, ASeatShowsThePlayerWhoseFakeIndexClaimsIt)
{
    // Ada claims seat 2 and Cy seat 0, against their order in the list. Bo claims none and is
    // found in seat 1, which neither of the others takes.
    const QList<tessaly::Player> players{seated(1, "Ada", 2), seated(2, "Bo"), seated(3, "Cy", 0)};
    EXPECT_EQ(LobbyPreviewSeats::playerForSeat(players, 0)->name, QStringLiteral("Cy"));
    EXPECT_EQ(LobbyPreviewSeats::playerForSeat(players, 1)->name, QStringLiteral("Bo"));
    EXPECT_EQ(LobbyPreviewSeats::playerForSeat(players, 2)->name, QStringLiteral("Ada"));
    EXPECT_FALSE(LobbyPreviewSeats::playerForSeat(players, 3));
    // Bo's fakeIndex is -1 as well, so a plain comparison of numbers would seat him here. A
    // negative seat must give nobody.
    EXPECT_FALSE(LobbyPreviewSeats::playerForSeat(players, -1));
}

TEST_F(LobbySidePanelsTest, TheMiniTableShowsSeatsInTheirCellsAndEmptySeatsAsEmpty)
{
    tessaly::Skin::shared().config().skinName = 113;
    tessaly::Currency demoChips;
    demoChips.id = 1;
    demoChips.code = QStringLiteral("DMO");
    // Amounts are held in hundredths: Finn's bid of 2500 is shown below as 25.00.
    demoChips.multiplier = 100;
    demoChips.decimalsVisible = 2;
    tessaly::Skin::shared().config().currencies = {demoChips};
    tessaly::Skin::shared().setCurrency(demoChips);
    LobbyPreviewTableView preview;
    preview.resize(330, 260);
    ASSERT_TRUE(preview.hasMiniTable());
    auto table = cashTable(7, 2, 6);
    QJsonArray seats;
    // Three kinds of seat are mixed: Finn with a bet, Gus without one, and four seats with player
    // id 0 that still carry a bid of 700. That bid must not be shown, since nobody sits there.
    for (int seat = 0; seat < 6; ++seat)
        seats.append(seat == 1   ? QJsonObject{{"Id", 55}, {"Name", "<b>Finn</b>"}, {"Money", 150000}, {"MoneyBid", 2500}}
                     : seat == 2 ? QJsonObject{{"Id", 56}, {"Name", "Gus"}, {"Money", 9000}}
                                 : QJsonObject{{"Id", 0}, {"MoneyBid", 700}});
    // The details hang on the lobby entry itself. An entry without them counts as still loading,
    // as the second table at the end of the test shows.
    table->liveLobbySelectedItem = std::make_shared<tessaly::LiveLobbyRingSelected>(
        tessaly::JsonReader(QJsonObject{{"IdTable", 7}, {"Players", seats}}));
    preview.setTable(table);
    const QList<MiniPlayerCell*>& cells = preview.miniContainer()->playerCells();
    // Six seats: j, a, b, e, f, g.
    for (int cell = 0; cell < 10; ++cell) {
        // The cells used at six seats as indexes, counting from a as 0: j is 9, then come 0, 1, 4,
        // 5 and 6.
        const bool used = QList<int>{9, 0, 1, 4, 5, 6}.contains(cell);
        // The preview has not been shown yet, so isVisible() would be false for each cell.
        // isVisibleTo() tells whether the cell would appear once its parent does.
        EXPECT_EQ(cells.at(cell)->isVisibleTo(&preview), used) << cell;
    }
    // Seat 1 is cell a: the name stays text, never markup.
    EXPECT_TRUE(cells.at(0)->mainLabel()->text().contains(QStringLiteral("&lt;b&gt;Finn&lt;/b&gt;")));
    // The label escapes the name because it shows rich text, while a screen reader gets plain
    // text. The accessible name therefore keeps the brackets as they were sent.
    EXPECT_TRUE(cells.at(0)->accessibleName().startsWith(QStringLiteral("<b>Finn</b>, ")));
    // Cell j holds seat 0, whose player id is 0, so it is in use but reads as empty; it is not
    // hidden like a cell without a seat.
    EXPECT_EQ(cells.at(9)->mainLabel()->text(), QStringLiteral("Empty"));
    // The text runs 1 inside the seat's top and sides and ends 10 above its
    // bottom.
    MiniPlayerCell seat;
    seat.resize(80, 70);
    seat.show();
    // For a seat of 80 by 70 the width is 80 - 1 - 1 = 78 and the height 70 - 1 - 10 = 59.
    EXPECT_EQ(seat.mainLabel()->geometry(), QRect(1, 1, 78, 59));
    // The table window's chips, under their seats: Finn's bet in front of
    // cell a, nothing for a seat without a bet or without a player.
    preview.show();
    // Showing the preview queues layout work. It is run here so that the chip and seat positions
    // read below are the final ones.
    QCoreApplication::processEvents();
    const QList<MiniChipView*>& chips = preview.miniContainer()->chips();
    ASSERT_EQ(chips.size(), 10);
    EXPECT_TRUE(chips.at(0)->text().startsWith(QStringLiteral("25.00"))) << chips.at(0)->text().toStdString();
    EXPECT_TRUE(chips.at(0)->isVisibleTo(&preview));
    EXPECT_TRUE(QRect(QPoint(), preview.miniContainer()->size()).contains(chips.at(0)->geometry()));
    EXPECT_NE(chips.at(0)->geometry().center(), cells.at(0)->geometry().center());
    // Qt draws sibling widgets in the order of the child list, later ones on top. The chip must
    // come before its seat in that list for the seat to cover it.
    EXPECT_LT(preview.miniContainer()->children().indexOf(chips.at(0)), preview.miniContainer()->children().indexOf(cells.at(0)))
        << "the seat lies over its chips";
    // Cell b is seat 2, where Gus sits without a bet; cell j is an empty seat whose bid is
    // ignored. Both leave the chip's text blank, for different reasons.
    EXPECT_TRUE(chips.at(1)->text().isEmpty());
    EXPECT_TRUE(chips.at(9)->text().isEmpty()) << "an empty seat has no bet";
    EXPECT_TRUE(preview.centerLabel()->text().isEmpty());
    EXPECT_TRUE(preview.joinButton()->isEnabled());
    EXPECT_TRUE(preview.openButton()->isEnabled());

    // A new table whose details are on their way keeps the old seats shown.
    preview.setTable(cashTable(8, 1, 9));
    // The new entry has no details yet, so the centre says so. The cells from the first table stay
    // visible meanwhile instead of the mini table going blank between two selections.
    EXPECT_EQ(preview.centerLabel()->text(), QStringLiteral("Loading…"));
    EXPECT_TRUE(cells.at(0)->isVisibleTo(&preview));
}

TEST_F(LobbySidePanelsTest, SectionTabsFollowTheEntryAndASameEntryKeepsItsTab)
{
    // The chosen game model is shared by the whole process, so it is set before the container is
    // built and does not depend on what an earlier test left.
    tessaly::PokerFilters::shared().setSelectedGameModel(tessaly::LobbyGameModel::ring);
    LobbySectionContainerView container;
    container.resize(330, 300);
    auto titles = [&] {
        QStringList shown;
        for (GameModeButton* button : container.segmentButtons())
            shown << button->titleLabel()->text();
        return shown;
    };
    EXPECT_EQ(titles(), QStringList{"Preview"});

    // A full mixed table: three tabs, opening on the mix tab.
    auto mixed = cashTable(1, 6, 6, 100);
    container.setTable(mixed);
    EXPECT_EQ(titles(), (QStringList{"Preview", "Waiting list", "Mix Table"}));
    // A mixed table opens on its mix tab, index 2 here. That index depends on the waiting-list tab
    // standing before it, so it is 1 when the table is not full.
    EXPECT_EQ(container.selectedItem(), 2);
    EXPECT_TRUE(container.isSectionShown(container.mixTablePreview()));
    EXPECT_TRUE(container.segmentButtons().at(2)->isSelectedLook());

    // The same entry again, with the waiting list chosen: the choice stays.
    container.selectSegment(1);
    // This is a new object with the same id and the same figures. The chosen tab stays, so entries
    // are matched by what they hold and not by their pointer.
    container.setTable(cashTable(1, 6, 6, 100));
    EXPECT_EQ(container.selectedItem(), 1);
    EXPECT_TRUE(container.isSectionShown(container.waitingList()));
    // The table is no longer full: its waiting-list tab goes, the first tab is chosen.
    container.setTable(cashTable(1, 5, 6, 100));
    EXPECT_EQ(titles(), (QStringList{"Preview", "Mix Table"}));
    // Segment 1 is the mix tab now that the waiting list is gone. The next entry is the same table
    // without the mixed variant, so the chosen tab disappears and the choice must fall back to the
    // first one.
    container.selectSegment(1);
    container.setTable(cashTable(1, 5, 6, 1));
    EXPECT_EQ(container.selectedItem(), 0);
    EXPECT_TRUE(container.segmentButtons().at(0)->isSelectedLook());

    // Cleared: one tab, the preview shown with its no-table text.
    container.setTable(nullptr);
    EXPECT_EQ(titles(), QStringList{"Preview"});
    // With no table a single tab is left, so the selection has to return to index 0; a kept index
    // of 1 would name no button.
    EXPECT_EQ(container.selectedItem(), 0);
    EXPECT_TRUE(container.isSectionShown(container.previewRing()));
    EXPECT_EQ(container.previewRing()->centerLabel()->text(), QStringLiteral("No table selected"));
    EXPECT_FALSE(container.waitingList()->isVisibleTo(&container));
    for (GameModeButton* button : container.segmentButtons())
        EXPECT_EQ(button->geometry().size(), QSize(102, 34));
}

TEST_F(LobbySidePanelsTest, TheMenuListsItsSectionsCapitalised)
{
    for (bool hasCashier : {false, true}) {
        SCOPED_TRACE(hasCashier);
        // The items are asked for again after the setting changes, so the cashier entry, second
        // when present, follows the current skin.
        tessaly::Skin::shared().config().hasCashier = hasCashier;
        QStringList titles;
        for (const QString& item : LobbyOptionsAndSettingsDataSource::items())
            titles << LobbyOptionsAndSettingsDataSource::title(item);
        const QStringList expected = hasCashier ? QStringList{"Lobby", "Cashier", "Settings", "Table Theme"}
                                                : QStringList{"Lobby", "Settings", "Table Theme"};
        EXPECT_EQ(titles, expected);
    }
    // Only English is title-cased: the other tables keep their own casing.
    tessaly::Skin::shared().config().hasCashier = false;
    const struct {
        const char* language;
        QStringList titles;
    } cases[] = {
        {"fr", {"Lobby", "Paramètres", "Thème de la table"}},
        {"de", {"Lobby", "Einstellungen", "Tisch-Design"}},
        {"ru", {"Лобби", "Настройки", "Оформление стола"}},
        {"en", {"Lobby", "Settings", "Table Theme"}},
    };
    for (const auto& [language, expected] : cases) {
        // The language is a shared setting read when a title is made, so changing it between two
        // rounds is enough to get the other texts. English comes last and is what the setting
        // holds after the loop.
        tessaly::Settings::shared().setLanguage(QString::fromLatin1(language));
        QStringList titles;
        for (const QString& item : LobbyOptionsAndSettingsDataSource::items())
            titles << LobbyOptionsAndSettingsDataSource::title(item);
        EXPECT_EQ(titles, expected) << language;
    }
    EXPECT_EQ(LobbyOptionsAndSettingsDataSource::capitalised(QStringLiteral("LOBBY")), QStringLiteral("Lobby"));
    // Capitalising also lowers the rest of a word: "sKIN settings" becomes "Skin Settings", so a
    // text in capitals does not stay that way.
    EXPECT_EQ(LobbyOptionsAndSettingsDataSource::capitalised(QStringLiteral("sKIN settings")), QStringLiteral("Skin Settings"));
}

TEST_F(LobbySidePanelsTest, ChatRowsNamePlayersInRedAndTheOperatorInItsColour)
{
    const QColor admin = tessaly::Colors::adminChatColor();
    struct Case {
        QJsonObject json;
        QString sender;
        QColor senderColor;
        QColor textColor;
    };
    // What decides is whether a real player sent the line. Id 7 shows the name in red with white
    // text; an id of 0 or no player data makes it the operator's, and then the name sent along,
    // "Staff", gives way to "Admin".
    const Case cases[] = {
        {{{"Value", 1}, {"Text", "hi"}, {"PlayerData", QJsonObject{{"Id", 7}, {"Name", "Ada"}}}}, tessaly::testing::shown("Ada") + ": ", Qt::red, Qt::white},
        {{{"Value", 2}, {"Text", "news"}, {"PlayerData", QJsonObject{{"Id", 0}, {"Name", "Staff"}}}}, "Admin: ", admin, admin},
        {{{"Value", 3}, {"Text", "news"}}, "Admin: ", admin, admin},
    };
    for (const Case& c : cases) {
        const ChatCell::Style style = ChatCell::style(message(c.json));
        EXPECT_EQ(style.sender, c.sender);
        EXPECT_EQ(style.senderColor, c.senderColor);
        EXPECT_EQ(style.textColor, c.textColor);
    }
    // Older than a day: the date; within the day: the time; both in the
    // player's zone, 5 h 30 ahead of the server's UTC.
    qputenv("TZ", "Asia/Kolkata");
    // The C library keeps the zone it has read, so setting the variable takes a call to tzset() to
    // be sure it is used.
    tzset();
    // The moment is fixed and passed in, so the limit of one day can be tested to the second
    // without the real clock.
    const QDateTime now = QDateTime::fromString(QStringLiteral("2026-03-10T12:00:00Z"), Qt::ISODate);
    const auto at = [](const char* date) { return message({{"Value", 1}, {"Date", date}}); };
    // 09:30 in UTC is 15:00 in the player's zone, 5 hours 30 later.
    EXPECT_EQ(LobbyChatModel::dateText(at("2026-03-10T09:30:00Z"), now), QStringLiteral("15:00"));
    EXPECT_EQ(LobbyChatModel::dateText(at("2026-03-09T12:00:01Z"), now), QStringLiteral("17:30"));
    // Exactly 24 hours old already counts as older and gets the date, while the line one second
    // younger, just above, still shows the time alone.
    EXPECT_EQ(LobbyChatModel::dateText(at("2026-03-09T12:00:00Z"), now), QStringLiteral("03/09/2026, 17:30"));
    // The shift crosses midnight: 20:30 on the first of March is 02:00 on the second, so the date
    // too must be taken after the conversion.
    EXPECT_EQ(LobbyChatModel::dateText(at("2026-03-01T20:30:00Z"), now), QStringLiteral("03/02/2026, 02:00"));
    qunsetenv("TZ");
    // The zone is read again, so the rest of the process does not go on in the one set above.
    tzset();
    EXPECT_EQ(LobbyChatModel::dateText(at("yesterday"), now), QStringLiteral("Invalid date"));
    // Open rows: a line's height and 48, at least 50; a long text wraps to
    // its measured height.
    const int shortRow = LobbyChatDelegate::openRowHeight(QStringLiteral("hi"), 300);
    EXPECT_GE(shortRow, 50);
    EXPECT_LT(shortRow, 80);
    EXPECT_EQ(LobbyChatDelegate::openRowHeight(QString(), 300), qMax(50, shortRow));
    // The hundred letters are each replaced by a word and a space, which gives breaks to wrap at.
    // At a width of 300 that takes many lines, hence well over three times the height of one.
    EXPECT_GT(LobbyChatDelegate::openRowHeight(QString(100, u'x').replace(u'x', QStringLiteral("word ")), 300), shortRow * 3);
}

// The model is given whole lists and has to find out what changed, matching lines by id. A view
// then keeps its place and its selection, which a reset would throw away.
TEST_F(LobbySidePanelsTest, ChatListsArriveAsInsertedRemovedAndChangedRowsNeverAReset)
{
    LobbyChatModel model;
    const auto checker = checkModel(&model);
    const auto lines = [](std::initializer_list<std::pair<int, const char*>> rows) {
        QList<tessaly::Message> list;
        for (const auto& [id, text] : rows)
            list.append(message({{"Value", id}, {"Text", text}}));
        return list;
    };
    const auto texts = [&model] {
        QStringList shown;
        for (const tessaly::Message& m : model.messages())
            shown << QString::number(m.id()) + QLatin1Char('=') + m.text.value_or(QString());
        return shown;
    };
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    model.setMessages(lines({{3, "c"}, {5, "e"}}));
    // A persistent index is moved along by the model's own insert and remove notices, so it shows
    // whether those notices were right and not just whether the final rows are.
    const QPersistentModelIndex five = model.index(1);
    // A new line at the end, an earlier page before the first.
    model.setMessages(lines({{3, "c"}, {5, "e"}, {6, "f"}}));
    model.setMessages(lines({{1, "a"}, {2, "b"}, {3, "c"}, {5, "e"}, {6, "f"}}));
    EXPECT_EQ(texts(), (QStringList{"1=a", "2=b", "3=c", "5=e", "6=f"}));
    EXPECT_EQ(five.row(), 3) << "a row follows its line";
    // A line between two others, a deleted line's text, and the oldest lines
    // dropped at the cap in the same list.
    model.setMessages(lines({{3, "c"}, {4, "d"}, {5, "Deleted"}, {6, "f"}, {7, "g"}}));
    EXPECT_EQ(texts(), (QStringList{"3=c", "4=d", "5=Deleted", "6=f", "7=g"}));
    EXPECT_EQ(five.row(), 2);
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.at(0).at(0).toModelIndex().row(), 2);
    EXPECT_EQ(removed.size(), 1) << "the dropped lines go as one run";
    EXPECT_EQ(inserted.size(), 5) << "the first list, 6, the page of 1 and 2, 4 and 7";
    EXPECT_EQ(resets.size(), 0);

    // Emptying the list goes through removed rows as well; it is not a special case that resets
    // the model.
    model.setMessages({});
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(resets.size(), 0);
}

TEST_F(LobbySidePanelsTest, MixedGameRowsDivideByTheMultiplier)
{
    struct Case {
        qint64 blind, ante, bringIn;
        QString blinds, anteText, bringInText;
    };
    // Amounts are divided by the multiplier of 100 passed below, and the second blind is twice the
    // first: 50 gives 0.5/1. An ante or bring-in of zero shows a dash, and a whole ante keeps one
    // decimal, 1.0, where the blinds do not.
    const Case cases[] = {
        {50, 25, 0, "0.5/1", "0.25", "-"},
        {100, 100, 0, "1/2", "1.0", "-"},
        {100, 0, 150, "1/2", "-", "1.5"},
    };
    for (const Case& c : cases) {
        tessaly::MixTableRotation step;
        step.variant = 1;
        step.limit = 2;
        step.blind = c.blind;
        step.ante = c.ante;
        step.bringIn = c.bringIn;
        // The second argument is the row's index counted from zero, while the text starts with its
        // number counted from one, so index 0 reads "1.".
        const QStringList row = MixTablePreviewView::rowTexts(step, 0, 100);
        ASSERT_EQ(row.size(), 5);
        EXPECT_TRUE(row.at(0).startsWith(QStringLiteral("1."))) << row.at(0).toStdString();
        EXPECT_EQ(row.at(2), c.blinds);
        EXPECT_EQ(row.at(3), c.anteText);
        EXPECT_EQ(row.at(4), c.bringInText);
    }
}

TEST_F(LobbySidePanelsTest, TheFooterLineHasItsCaptionsAndNumbers)
{
    // The line is cut into runs of caption and number, so that the numbers can be styled apart.
    // Joining the texts must give the whole sentence, separators included.
    const QList<LobbyStatusFooterView::Run> runs = LobbyStatusFooterView::runs(1250, 300, 42);
    QStringList texts;
    for (const auto& run : runs)
        texts << run.text;
    EXPECT_EQ(texts.join(QString()), QStringLiteral("Players online: 1250 | Players at ring tables: 300 | Tournament: 42"));
    EXPECT_EQ(runs.at(1), (LobbyStatusFooterView::Run{"1250", true}));
    EXPECT_FALSE(runs.at(2).isNumber);

    // Set before the footer is built, to show that it reads the count on creation and does not
    // wait for the first notification.
    tessaly::TableManager::shared().totalOnlinePlayers = 9;
    LobbyStatusFooterView footer;
    EXPECT_TRUE(footer.textLabel()->accessibleName().contains(QStringLiteral(": 9 |")));
    tessaly::TableManager::shared().totalOnlinePlayers = 11;
    // Changing the count alone tells the footer nothing; the notification is what makes it read
    // the value again.
    tessaly::postNotification(tessaly::NotificationNames::statsPlayerOnline);
    EXPECT_TRUE(footer.textLabel()->accessibleName().contains(QStringLiteral(": 11 |")));
}

TEST_F(LobbySidePanelsTest, OnlyALinkBannerWithAWebAddressOpensAnything)
{
    auto opener = std::make_unique<Links>();
    // Ownership moves to the engine in the next step, so a plain pointer is kept for reading what
    // was opened. It may be used only while the engine holds the object.
    Links* links = opener.get();
    engine().provide<tessaly::LinkOpener>(std::move(opener));
    tessaly::testing::LogRecorder log;
    // A null action leaves the key out of the JSON altogether, which is a different input from an
    // action with some value.
    const auto banner = [](const char* action, const char* url) {
        QJsonObject json{{"Position", "Top"}, {"Url", url}, {"Img", "https://example.com/b.png"}};
        if (action)
            json.insert("Action", action);
        return tessaly::Banner(tessaly::JsonReader(json));
    };
    struct Case {
        const char* action;
        const char* url;
        bool opens;
        QString logged;
    };
    // Two things must both hold before anything opens: the action is a link and the address is a
    // web one. The file and script addresses fail on the second, and the cashier banner fails on
    // the first although its address is a web one.
    const Case cases[] = {
        {"Url", "https://example.com/promo", true, {}},
        {"Url", "file:///etc/passwd", false, LobbyBanners::topPrefix + "url"},
        {"Url", "javascript:alert(1)", false, LobbyBanners::topPrefix + "url"},
        {"Cashier", "https://example.com/promo", false, LobbyBanners::topPrefix + "cashier"},
        {"Tournament", "", false, LobbyBanners::topPrefix + "singleTournament"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action + std::string(" ") + c.url);
        links->opened.clear();
        // The log and the opened links gather over the whole test, so both are cleared for each
        // case; a line from an earlier case could otherwise satisfy the check.
        log.lines.clear();
        EXPECT_EQ(LobbyBanners::performBannerAction(banner(c.action, c.url), LobbyBanners::topPrefix), c.opens);
        EXPECT_EQ(links->opened.size(), c.opens ? 1 : 0);
        if (!c.logged.isEmpty())
            EXPECT_TRUE(log.lines.contains(c.logged)) << log.lines.join(u'\n').toStdString();
    }

    // Indexes outside the banners of a place give nothing.
    tessaly::BannerManager::shared().setBanners({banner("Url", "https://example.com/a"), banner(nullptr, "")});
    // Both banners belong to the top, so indexes 0 and 1 are valid there. The second counts
    // although it has no action, because a place is looked up by position and index and not by
    // what a click would do.
    EXPECT_TRUE(LobbyBanners::currentBanner(tessaly::BannerPosition::top, 1));
    EXPECT_FALSE(LobbyBanners::currentBanner(tessaly::BannerPosition::top, 2));
    EXPECT_FALSE(LobbyBanners::currentBanner(tessaly::BannerPosition::top, -1));
    EXPECT_FALSE(LobbyBanners::currentBanner(tessaly::BannerPosition::right, 0));
}

TEST_F(LobbySidePanelsTest, TheRankButtonStandsTwelveAfterTheName)
{
    tessaly::Skin::shared().config().skinName = 113;
    LobbyProfileView profile;
    profile.resize(330, 174);
    profile.show();
    ASSERT_FALSE(profile.rankButton()->isHidden());
    // QRect::right() is the last pixel inside the rectangle, so one is added to get the edge from
    // which the gap is measured.
    const auto gap = [&] { return profile.rankButton()->x() - (profile.nameLabel()->geometry().right() + 1); };
    EXPECT_EQ(profile.nameLabel()->x(), 20 + 32 + 12);
    // A short name makes the label as wide as its text and no wider. The rank button can then
    // stand right after the name instead of at a fixed place.
    EXPECT_EQ(profile.nameLabel()->width(), profile.nameLabel()->sizeHint().width());
    EXPECT_EQ(gap(), 12);
    EXPECT_EQ(profile.rankButton()->size(), QSize(70, 34));

    // A long name is cut short before the rank reaches the logout button.
    profile.nameLabel()->setText(QString(60, u'W'));
    // One pixel more is enough to bring a resize event, after which the positions are worked out
    // again for the long name.
    profile.resize(331, 174);
    EXPECT_EQ(gap(), 12);
    // The same gap of 12 is kept on the button's other side, so the label takes up the shortage
    // and neither button moves over the other.
    EXPECT_EQ(profile.rankButton()->geometry().right() + 1 + 12, profile.logoutButton()->x());
}

// Each raw name shows in the lobby's lists (a table's row, a player in the
// preview's seats, a line of the lobby's chat) and in the profile other than
// the plain name it could pass for, the same to a screen reader; the
// profile, as the table does, never lets a right-to-left override in the
// player's name turn it round.
TEST_F(LobbySidePanelsTest, RulingLookAlikeNamesShowDifferentlyInTheListsAndTheProfile)
{
    LobbyProfileView profile;
    MiniPlayerCell seat;
    // Each of these helpers returns two texts, first the one shown and then the one read out, so
    // the loop below can treat four very different places alike.
    const auto profileFor = [&](const QString& name) {
        tessaly::UserManager::shared().setCurrentUser(
            tessaly::User(tessaly::JsonReader(QJsonObject{{"Id", 7}, {"Username", name}})));
        // The profile already exists, so the new user alone does not change it; the notification
        // makes it take the name.
        tessaly::postNotification(tessaly::NotificationNames::availableChanged);
        return QStringList{profile.nameLabel()->text(), profile.nameLabel()->accessibleName()};
    };
    const auto seatFor = [&](const QString& name) {
        seat.setPlayer(seated(7, name), nullptr);
        return QStringList{seat.mainLabel()->text(), seat.accessibleName()};
    };
    const auto listRowFor = [](const QString& name) {
        const tessaly::LobbyTablePtr table = entry({{"Id", 5}, {"Name", name}, {"Type", 1}, {"Currency", 1}});
        const QString shown = LobbyListModel::text(*table, 1);
        // The list has no separate text for a reader here, so the second value is the shown one
        // without its isolate marks.
        return QStringList{shown, tessaly::withoutIsolates(shown)};
    };
    const auto chatLineFor = [this](const QString& name) {
        const tessaly::Message line = message({{"Value", 1}, {"Text", "hi"}, {"PlayerData", QJsonObject{{"Id", 7}, {"Name", name}}}});
        return QStringList{ChatCell::style(line).sender, ChatCell::senderName(line)};
    };
    const std::function<QStringList(const QString&)> surfaces[] = {profileFor, seatFor, listRowFor, chatLineFor};
    for (const tessaly::testing::LookAlikeName& name : tessaly::testing::lookAlikeNames()) {
        SCOPED_TRACE(name.what);
        for (const auto& surface : surfaces) {
            // The same place is asked for the name as sent and for the plain one it resembles.
            // Comparing within one place leaves the name as the only difference.
            const QStringList sent = surface(name.sent);
            const QStringList plain = surface(name.plain);
            EXPECT_NE(sent.at(0), plain.at(0)) << "shown: " << qPrintable(sent.at(0));
            EXPECT_NE(sent.at(1), plain.at(1)) << "read: " << qPrintable(sent.at(1));
            EXPECT_FALSE(sent.at(0).contains(QChar(0x202E))) << "an override left in what is shown";
        }
        // What the profile shows is what the table's seat shows.
        EXPECT_EQ(profileFor(name.sent).at(0), tessaly::isolatedServerText(name.sent));
        // For a reader the profile uses the plain form of the name, without the marks that isolate
        // its direction on screen.
        EXPECT_EQ(profileFor(name.sent).at(1), tessaly::plainServerText(name.sent));
    }
}

// Ruled: a right-to-left override in the player's name turned it round in
// the profile panel though the table shows it neutralised: it reads as the
// table's seat reads it.
TEST_F(LobbySidePanelsTest, RulingTheProfilesNameShowsADirectionOverrideAsTheTableDoes)
{
    // U+202E turns the text after it to run from right to left until U+202C ends it, so the second
    // half of this name would show reversed if the mark were passed on.
    const QString spoofed = QStringLiteral("nightowl\u202Eevil\u202C");
    // The user is set before the profile is built, so this covers the name taken on creation; the
    // test above covers a change to an existing profile.
    tessaly::UserManager::shared().setCurrentUser(
        tessaly::User(tessaly::JsonReader(QJsonObject{{"Id", 42}, {"Username", spoofed}})));
    LobbyProfileView profile;
    EXPECT_EQ(profile.nameLabel()->text(), tessaly::isolatedServerText(spoofed));
    EXPECT_FALSE(profile.nameLabel()->text().contains(QChar(0x202E)));
}

TEST_F(LobbySidePanelsTest, WaitingRowsShowTheirTexts)
{
    // The result holds the indexes of rows without a line under them: of five rows that is row 3
    // alone, and of three rows none.
    EXPECT_EQ(LobbyWaitingView::rowsWithoutSeparator(5), QSet<int>{3});
    EXPECT_TRUE(LobbyWaitingView::rowsWithoutSeparator(3).isEmpty());

    PanelRowsModel model;
    const auto tester = checkModel(&model);
    // The second argument is such a set of row indexes, so row 1 must report no separator below.
    // The first name carries isolate marks, which the accessible text has to leave out when it
    // joins the columns.
    model.setRows({{"1", tessaly::isolatedServerText(QStringLiteral("Ada")), "5.00"}, {"2", "Bo", ""}}, {1});
    // A name's isolate marks are the screen's; a reader does its own bidi.
    EXPECT_EQ(model.data(model.index(0), Qt::AccessibleTextRole).toString(), QStringLiteral("1, Ada, 5.00"));
    EXPECT_FALSE(model.data(model.index(1), PanelRowsModel::SeparatorRole).toBool());
}

} // namespace
} // namespace varnel::testing
