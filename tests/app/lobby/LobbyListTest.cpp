// The lobby list without a server: column widths and titles, the seats
// circle, the list model (search, id look-ups, re-sorts, live rows) under
// the model tester, and the painting of every kind of row.
#include "app/controls/ColumnText.h"
#include "app/controls/ViewLayer.h"
#include "app/lobby/LobbyCellContentView.h"
#include "app/lobby/LobbyColumns.h"
#include "app/lobby/LobbyItemDelegate.h"
#include "app/lobby/LobbyListModel.h"
#include "app/lobby/LobbyStatusFooterView.h"
#include "app/lobby/LobbyTableView.h"
#include "app/lobby/PlayersCircle.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/JsonReader.h"
#include "engine/foundation/Skin.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ShownText.h"
#include "tests/support/widgets/ModelChecks.h"

#include <QImage>
#include <QJsonObject>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleOptionViewItem>
#include <QTest>

namespace varnel::testing {
namespace {

using tessaly::FilterType;
using tessaly::LobbyGameModel;

tessaly::LobbyTablePtr entry(qint64 id, const QString& name, int type = 1, QJsonObject extra = {})
{
    extra.insert(QStringLiteral("Id"), id);
    extra.insert(QStringLiteral("Name"), name);
    extra.insert(QStringLiteral("Type"), type);
    if (!extra.contains(QStringLiteral("Variant2")))
        extra.insert(QStringLiteral("Variant2"), 1);
    extra.insert(QStringLiteral("Currency"), 1);
    if (!extra.contains(QStringLiteral("MaxPlayers")))
        extra.insert(QStringLiteral("MaxPlayers"), 6);
    return std::make_shared<tessaly::LobbyTable>(tessaly::JsonReader(extra));
}

class LobbyListTest : public tessaly::testing::EngineFixture {};

TEST_F(LobbyListTest, ColumnWidthsAtSevenHundredAndTheirSpans)
{
    // (700 - 64) shared 25.5, 17, 12, 17, 15.5 and 13 in a hundred.
    const std::array<double, 7> expected{46, 162.18, 108.12, 76.32, 108.12, 98.58, 82.68};
    const auto widths = LobbyColumns::widths(700);
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(widths[i], expected[i], 1e-9) << i;

    // Inset 2 at both ends; the 14 points the widths leave are spread evenly
    // over the six gaps.
    const std::array<double, 7> lefts{2, 50.3333, 214.8467, 325.3, 403.9533, 514.4067, 615.32};
    const auto spans = LobbyColumns::spans(700);
    for (size_t i = 0; i < spans.size(); ++i) {
        EXPECT_NEAR(spans[i].first, lefts[i], 1e-4) << i;
        EXPECT_NEAR(spans[i].second, expected[i], 1e-9) << i;
    }
    EXPECT_NEAR(spans[6].first + spans[6].second, 698, 1e-9);
    // Too narrow a row never gives negative widths.
    for (double w : LobbyColumns::widths(10))
        EXPECT_GE(w, 0);
}

TEST_F(LobbyListTest, ATextTakesItsColumnsWholeWidthInTheLobbysRow)
{
    // The lobby's list is 660 wide: 46, then 151.98, 101.32, 71.52, 101.32,
    // 92.38 and 77.48, the columns 2.33 apart. A cell also holds the gap to
    // the next column; the first one the row's inset as well.
    EXPECT_EQ(LobbyItemDelegate::textRect(0, QRect(0, 50, 50, 50), 660), QRect(2, 50, 46, 50));
    EXPECT_EQ(LobbyItemDelegate::textRect(1, QRect(50, 50, 154, 50), 660), QRect(50, 50, 151, 50));
    EXPECT_EQ(LobbyItemDelegate::textRect(6, QRect(580, 0, 80, 50), 660), QRect(580, 0, 77, 50));
    EXPECT_EQ(LobbyItemDelegate::textRect(6, QRect(580, 0, 80, 50), 0), QRect(582, 0, 76, 50));

    // The schedule under a tournament's date: "Late registration" is wider
    // than the last column's 77 in any sans-serif of 11 points, and takes two
    // lines there rather than being cut.
    const QFont detail = tessaly::Fonts::customFont(11);
    EXPECT_EQ(ColumnText::lines(QStringLiteral("Late registration"), detail, 77),
              (QStringList{"Late", "registration"}));
    EXPECT_EQ(ColumnText::lines(QStringLiteral("Running"), detail, 77), QStringList{"Running"});
    const QStringList longWord = ColumnText::lines(QString(40, u'x'), detail, 77);
    ASSERT_EQ(longWord.size(), 1);
    EXPECT_TRUE(longWord.at(0).endsWith(QChar(0x2026)));
}

TEST_F(LobbyListTest, TypeSizesOfTheTitlesTheCellsAndTheSeatCount)
{
    using tessaly::Fonts;
    LobbyCellContentView header;
    header.setGameMode(LobbyGameModel::tournament);
    for (int column = 1; column < LobbyColumns::count; ++column)
        EXPECT_EQ(header.title(column)->font(), Fonts::customFont(12.5)) << column;

    const auto ring = entry(1, "Amber", 1, {{"Limit", 2}});
    const auto mine = entry(2, "Birch", 1);
    mine->isImSitOnTheTable = true;
    const auto sng = entry(3, "Six", 2, {{"Limit", 1}});
    const auto tourney = entry(4, "Classic", 4, {{"Limit", 1}});
    struct Case {
        tessaly::LobbyTablePtr entry;
        int column;
        QFont font;
    };
    const Case cases[] = {
        {ring, 1, Fonts::customFont(12.5)},   {ring, 2, Fonts::customFont(12.5)},   {ring, 3, Fonts::customFont(12.5)},
        {ring, 4, Fonts::customFont(12.5)},   {ring, 5, Fonts::customFont(10)},     {sng, 1, Fonts::customFont(12.5)},
        {sng, 3, Fonts::customFont(12.5)},    {sng, 4, Fonts::customFont(12)},      {sng, 6, Fonts::customFont(12.5)},
        {tourney, 2, Fonts::customFont(12.5)}, {tourney, 3, Fonts::customFont(12)}, {tourney, 4, Fonts::customFont(12)},
        {tourney, 5, Fonts::customFont(12.5)}, {tourney, 6, Fonts::customFont(12.5)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LobbyListModel::font(*c.entry, c.column), c.font) << c.entry->name().toStdString() << " " << c.column;
    EXPECT_EQ(LobbyListModel::font(*mine, 1), Fonts::customBoldFont(12.5));

    EXPECT_EQ(PlayersCircle::countFont(), Fonts::customFont(13));
    EXPECT_EQ(PlayersCircle::waitingFont(), Fonts::customFont(8));
}

TEST_F(LobbyListTest, ScrolledToTheEndTheLastRowStandsClearOfTheStatusStrip)
{
    tessaly::Skin::shared().config().hasCornerRadius = true;
    LobbyListModel model;
    tessaly::LobbyTableList tables;
    for (qint64 id = 1; id <= 20; ++id)
        tables.push_back(entry(id, QStringLiteral("T%1").arg(id)));
    model.setEntries(tables);
    LobbyTableView list(&model);
    list.resize(660, 400);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));

    QTableView* table = list.table();
    table->verticalScrollBar()->setValue(table->verticalScrollBar()->maximum());
    const QRect last = table->visualRect(model.index(19, 1));
    const int lastBottom = table->viewport()->mapTo(&list, last.bottomLeft()).y() + 1;
    // Rows of 50 under the 32-point titles; the rows scroll 30 past the
    // last one, and the strip over them is 22 high.
    EXPECT_EQ(lastBottom, 400 - 30);
    EXPECT_EQ(list.footer()->geometry(), QRect(0, 400 - 22, 660, 22));
    EXPECT_EQ(list.footer()->y() - lastBottom, 8);

    // A list that fits with the room to spare does not scroll.
    model.setEntries({tables[0], tables[1]});
    EXPECT_TRUE(QTest::qWaitFor([&] { return table->verticalScrollBar()->maximum() == 0; }, 2000))
        << table->verticalScrollBar()->maximum();

    // A longer list arriving while shown scrolls as far, and stays there
    // when the list lays itself out again (its scroll bar came, a column
    // changed).
    model.setEntries(tables);
    QCoreApplication::processEvents();
    table->scrollToBottom();
    const auto lastRowBottom = [&] {
        return table->viewport()->mapTo(&list, table->visualRect(model.index(19, 1)).bottomLeft()).y() + 1;
    };
    EXPECT_EQ(lastRowBottom(), 400 - 30);
    table->setColumnWidth(6, table->columnWidth(6) + 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(lastRowBottom(), 400 - 30);

    // The list rounds its own corners, by 10 where the skin rounds them.
    EXPECT_EQ(ViewLayer::of(&list).cornerRadius(), 10);
}

TEST_F(LobbyListTest, ColumnTitlesAndTheirOrdersPerGameModel)
{
    struct Case {
        LobbyGameModel model;
        std::array<std::optional<FilterType>, 7> sorts;
    };
    const std::optional<FilterType> none;
    const Case cases[] = {
        {LobbyGameModel::ring, {none, FilterType::Name, FilterType::Speed, FilterType::AvgPot, FilterType::Wait, FilterType::Stakes, none}},
        {LobbyGameModel::sng, {none, FilterType::Name, FilterType::Players, FilterType::Players, FilterType::BuyIn, FilterType::Status, FilterType::Limit}},
        {LobbyGameModel::spingngo, {none, FilterType::Name, FilterType::Players, FilterType::Players, FilterType::BuyIn, FilterType::Status, FilterType::Limit}},
        {LobbyGameModel::tournament, {none, FilterType::Name, FilterType::Players, FilterType::BuyIn, FilterType::Gtd, FilterType::Limit, FilterType::Scheduler}},
    };
    for (const Case& c : cases) {
        const auto titles = LobbyColumns::titles(c.model);
        for (size_t i = 0; i < titles.size(); ++i) {
            SCOPED_TRACE(::testing::Message() << int(c.model) << " column " << i);
            EXPECT_EQ(titles[i].sort, c.sorts[i]);
            EXPECT_EQ(titles[i].key.isEmpty(), !c.sorts[i].has_value());
        }
    }
    EXPECT_EQ(LobbyColumns::titles(LobbyGameModel::ring)[3].key, QStringLiteral("LABEL.AVGPOT"));
    EXPECT_EQ(LobbyColumns::titles(LobbyGameModel::sng)[2].key, QStringLiteral("LABEL.VARIANT"));
}

TEST_F(LobbyListTest, PlayersCircleCountsArcsAndTexts)
{
    struct Case {
        qint64 players, seats, waiting;
        QString label, waitingText;
        int seatArcs, activeArcs, waitingArcs;
    };
    const Case cases[] = {
        {4, 6, 2, "4/6", "+2", 6, 4, 2},
        {4, 6, 0, "4/6", "", 6, 4, 0},   // nobody waiting: no red ring
        {1, 6, 5, "1/6", "+5", 6, 1, 1}, // the red ring never passes the players
        {0, 2, 0, "0/2", "", 2, 0, 0},
        {9, 9, 3, "9/9", "+3", 9, 9, 3},
        {7, 6, 0, "7/6", "", 6, 6, 0},       // more players than seats lights every seat
        {3, 40, 0, "3/40", "", 10, 3, 0},    // huge tables draw at most ten arcs
        {-1, -5, -2, "-1/-5", "", 0, 0, 0},  // nonsense draws nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label.toStdString());
        const PlayersCircle circle(c.players, c.seats, c.waiting);
        EXPECT_EQ(circle.label(), c.label);
        EXPECT_EQ(circle.waitingText(), c.waitingText);
        EXPECT_EQ(circle.seatArcs(), c.seatArcs);
        EXPECT_EQ(circle.activeArcs(), c.activeArcs);
        EXPECT_EQ(circle.waitingArcs(), c.waitingArcs);
    }
    // The first arc starts at twelve o'clock and runs clockwise.
    const auto [start, span] = PlayersCircle::arc(0, 6);
    EXPECT_NEAR(start, 86, 1e-9);
    EXPECT_NEAR(span, -52, 1e-9);
    EXPECT_DOUBLE_EQ(PlayersCircle::arc(0, 1).second, -360);
}

TEST_F(LobbyListTest, SearchIgnoresCaseKeepsOrderAndIndexesByShownRow)
{
    LobbyListModel model;
    const auto tester = checkModel(&model);
    model.setEntries({entry(1, "Amber"), entry(2, "birch"), entry(3, "AMBERLAND"), entry(4, "Cedar")});
    EXPECT_EQ(model.rowCount(), 4);

    model.setSearchText(QStringLiteral("amBER"));
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.entryAt(0)->id, 1);
    EXPECT_EQ(model.entryAt(1)->id, 3);
    EXPECT_EQ(model.rowOfId(3), 1);
    EXPECT_EQ(model.rowOfId(2), -1) << "a hidden entry has no row";
    EXPECT_EQ(model.entries().size(), 4u) << "the loaded list is untouched";

    model.setSearchText(QStringLiteral("BIRCH"));
    EXPECT_EQ(model.rowCount(), 1);
    model.setSearchText(QStringLiteral("nothing"));
    EXPECT_EQ(model.rowCount(), 0);
    model.setSearchText({});
    EXPECT_EQ(model.rowCount(), 4);
    EXPECT_EQ(model.entryAt(4), nullptr);
    EXPECT_EQ(model.entryAt(-1), nullptr);
}

TEST_F(LobbyListTest, ReorderMovesRowsWithoutResetAndALiveRowRepaintsAlone)
{
    LobbyListModel model;
    const auto tester = checkModel(&model);
    const auto a = entry(1, "A"), b = entry(2, "B"), c = entry(3, "C");
    model.setEntries({a, b, c});
    const QPersistentModelIndex held = model.index(2, 1);

    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy layouts(&model, &QAbstractItemModel::layoutChanged);
    model.reorder({c, a, b});
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(layouts.count(), 1);
    EXPECT_EQ(held.row(), 0) << "a persistent index follows its entry";
    EXPECT_EQ(model.rowOfId(3), 0);
    EXPECT_EQ(model.rowOfId(2), 2);

    // Another set of entries is a new list.
    model.reorder({c, a});
    EXPECT_EQ(resets.count(), 1);

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.entryChanged(1);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toModelIndex().row(), 1);
    EXPECT_EQ(changed.at(0).at(1).toModelIndex().row(), 1);
    model.entryChanged(99);
    EXPECT_EQ(changed.count(), 1) << "an unknown table changes nothing";

    changed.clear();
    model.countdownsChanged(-3, 10);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toModelIndex(), model.index(0, LobbyListModel::countdownColumn));
    EXPECT_EQ(changed.at(0).at(1).toModelIndex(), model.index(1, LobbyListModel::countdownColumn));
}

TEST_F(LobbyListTest, ABatchOfLiveRowsRepaintsEachRunOnceAndAResortKeepsEveryHeldIndex)
{
    LobbyListModel model;
    const auto tester = checkModel(&model);
    tessaly::LobbyTableList tables;
    for (qint64 id = 1; id <= 40; ++id)
        tables.push_back(entry(id, QStringLiteral("T%1").arg(id)));
    model.setEntries(tables);

    // Rows 1-2, 5 and 39 changed; the last one is no entry of the list.
    const auto stranger = entry(2, "T2");
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.entriesChanged({tables[1].get(), tables[2].get(), tables[5].get(), tables[39].get(), stranger.get()});
    ASSERT_EQ(changed.count(), 3);
    const auto rowsOf = [&](int signal) {
        return std::pair(changed.at(signal).at(0).toModelIndex().row(), changed.at(signal).at(1).toModelIndex().row());
    };
    EXPECT_EQ(rowsOf(0), std::pair(1, 2));
    EXPECT_EQ(rowsOf(1), std::pair(5, 5));
    EXPECT_EQ(rowsOf(2), std::pair(39, 39));
    EXPECT_EQ(changed.at(0).at(1).toModelIndex().column(), LobbyColumns::count - 1) << "whole rows";
    EXPECT_TRUE(model.hasLoaded({stranger.get(), tables[6].get()}));
    EXPECT_FALSE(model.hasLoaded({stranger.get()})) << "the same id in another entry is not loaded";
    EXPECT_FALSE(model.hasLoaded({}));

    // A search hides table 7: it is still loaded, and has no row to repaint.
    model.setSearchText(QStringLiteral("T1"));
    EXPECT_TRUE(model.hasLoaded({tables[6].get()}));
    changed.clear();
    model.entriesChanged({tables[6].get()});
    EXPECT_EQ(changed.count(), 0);
    model.setSearchText({});

    // Reversed, with few and with many held indexes: each follows its entry.
    const auto reversed = [](const tessaly::LobbyTableList& list) { return tessaly::LobbyTableList(list.rbegin(), list.rend()); };
    for (const int held : {2, 30}) {
        std::vector<QPersistentModelIndex> indexes;
        for (int row = 0; row < held; ++row)
            indexes.emplace_back(model.index(row, row % LobbyColumns::count));
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        const qint64 firstId = model.entryAt(0)->id;
        model.resort(reversed);
        EXPECT_EQ(resets.count(), 0);
        EXPECT_EQ(model.entryAt(39)->id, firstId);
        for (int row = 0; row < held; ++row) {
            EXPECT_EQ(indexes[size_t(row)].row(), 39 - row) << held << " held, row " << row;
            EXPECT_EQ(indexes[size_t(row)].column(), row % LobbyColumns::count);
        }
    }
}

TEST_F(LobbyListTest, RowsShowWhatTheirKindCallsFor)
{
    const auto ring = entry(1, "Amber", 1, {{"PlayerCount", 4}, {"WaitingList", 2}, {"Limit", 2}, {"IsFast", true}});
    const auto sng = entry(2, "Six", 2, {{"NbPlayersActive", 3}, {"Limit", 1}, {"TournamentStartupChips", 1500}});
    const auto tourney = entry(3, "Classic", 4,
                               {{"NbPlayerRegistered", 48}, {"MaxPlayers", 500}, {"TournamentStartupChips", 5000}, {"StartIn", 3600}});
    const auto mixed = entry(4, "Mix", 1, {{"Variant2", 100}, {"Limit", 1}});

    EXPECT_EQ(LobbyListModel::text(*ring, 0), QStringLiteral("4/6"));
    EXPECT_EQ(LobbyListModel::text(*ring, 4), QStringLiteral("2"));
    EXPECT_TRUE(LobbyListModel::detail(*ring, 1).endsWith(QStringLiteral(", PL")));
    EXPECT_FALSE(LobbyListModel::detail(*mixed, 1).contains(QLatin1Char(','))) << "mixed games name no limit";
    EXPECT_EQ(LobbyListModel::text(*sng, 3), QStringLiteral("3 / 6"));
    EXPECT_EQ(LobbyListModel::text(*sng, 5), QStringLiteral("Open"));
    EXPECT_EQ(LobbyListModel::text(*sng, 6), QStringLiteral("NL"));
    EXPECT_EQ(LobbyListModel::text(*tourney, 2), QStringLiteral("48 / 500"));
    EXPECT_FALSE(LobbyListModel::detail(*tourney, LobbyListModel::countdownColumn).isEmpty());
    // A name cannot be made to read as another: its overrides show as marks,
    // and it stands apart from what the row puts beside it.
    EXPECT_EQ(LobbyListModel::text(*ring, 1), tessaly::testing::shown("Amber"));
    const auto spoofed = entry(5, "abc\u202Egnp.exe\u202C", 1, {});
    EXPECT_EQ(LobbyListModel::text(*spoofed, 1), tessaly::testing::shown("abc\u25CCgnp.exe\u25CC"));

    // Every kind paints without complaint, selected or not.
    LobbyListModel model;
    model.setEntries({ring, sng, tourney, mixed});
    LobbyItemDelegate delegate;
    QImage image(700, 50, QImage::Format_ARGB32);
    QPainter painter(&image);
    for (int row = 0; row < model.rowCount(); ++row)
        for (int column = 0; column < model.columnCount(); ++column) {
            QStyleOptionViewItem option;
            option.rect = QRect(column * 100, 0, 100, 50);
            option.state = row == 1 ? QStyle::State_Selected : QStyle::State_None;
            delegate.paint(&painter, option, model.index(row, column));
            EXPECT_EQ(delegate.sizeHint(option, model.index(row, column)).height(), LobbyColumns::rowHeight);
        }
    EXPECT_FALSE(model.data(model.index(0, 1), Qt::AccessibleTextRole).toString().isEmpty());

    // Assistive tools get the name as it reads, without the isolate's marks:
    // a search for it finds it, a braille line shows no marks.
    model.setEntries({spoofed});
    const QString spoken = model.data(model.index(0, 1), Qt::AccessibleTextRole).toString();
    EXPECT_TRUE(spoken.startsWith(QStringLiteral("abc\u25CCgnp.exe\u25CC"))) << qPrintable(spoken);
    EXPECT_FALSE(spoken.contains(QChar(0x2068)) || spoken.contains(QChar(0x2069))) << qPrintable(spoken);
}

} // namespace
} // namespace varnel::testing
