// The lobby tab against the demo scenario: the list after login, tabs,
// column sorts, search, selection with its live-details subscription, live
// updates, filters and the opening of windows.
#include "tests/app/lobby/LobbyFixture.h"

#include "app/controls/DunmorTextField.h"
#include "app/controls/GameModeButton.h"
#include "app/controls/LabelText.h"
#include "app/controls/PokerTextField.h"
#include "app/controls/PopupButton.h"
#include "app/game/GameViewController.h"
#include "app/lobby/LobbyCellContentView.h"
#include "app/lobby/LobbyGameSettingsView.h"
#include "app/lobby/LobbyListModel.h"
#include "app/lobby/LobbyListSorting.h"
#include "app/lobby/LobbyTableView.h"
#include "app/lobby/LobbyViewController.h"
#include "app/tournament/TournamentViewController.h"
#include "engine/foundation/NotificationCenter.h"
#include "engine/foundation/Skin.h"
#include "engine/lobby/LobbyList.h"
#include "engine/lobby/PokerFilters.h"
#include "engine/table/TableManager.h"
#include "tests/support/AllSent.h"
#include "tests/support/QtWarningRecorder.h"
#include "tests/support/widgets/ModelChecks.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QHeaderView>
#include <QLabel>
#include <QSignalSpy>
#include <QTableView>

namespace varnel::testing {
namespace {

using tessaly::FilterType;

// These tests log in against the demo server and then drive the real widgets with clicks and keys,
// reading the outcome from the controller, the model, the shared filters or the messages the
// server received. Replies come over a connection, so whatever depends on one is waited for, while
// timers move only when a test advances the clock. A failed login returns null, which each test
// asserts on before it uses the lobby.
class LobbyScreenTest : public LobbyFixture {
protected:
    // Keeps the order of the filtered list, so one comparison with a list of names checks both
    // which tables are shown and how they are sorted.
    static QStringList names(const LobbyViewController& lobby)
    {
        QStringList shown;
        for (const auto& entry : lobby.filteredTables())
            shown << entry->name();
        return shown;
    }

    // Clicks the title widget itself instead of calling the sorting object, so the way from the
    // header to the sort is tested as well.
    static void clickTitle(LobbyViewController& lobby, int column)
    {
        QTest::mouseClick(lobby.tableView()->headerView()->title(column), Qt::LeftButton);
    }

    // Asks the view's own selection and maps its first row back to an entry through the model, so
    // it shows whether the highlight on screen followed the table. The controller's
    // selectedTableId() is a separate record. With nothing selected the name is empty.
    static QString selectedName(const LobbyViewController& lobby)
    {
        const QModelIndexList rows = lobby.tableView()->table()->selectionModel()->selectedRows();
        return rows.isEmpty() ? QString() : lobby.model()->entryAt(rows.first().row())->name();
    }

    // Runs the event loop until the model has exactly this many rows and gives false after five
    // seconds. A count that already fits returns at once, so after a tab click the wait means a
    // new list only because the click empties the old one first.
    bool waitForRows(LobbyViewController& lobby, int count)
    {
        return QTest::qWaitFor([&] { return lobby.model()->rowCount() == count; }, 5000);
    }
};

TEST_F(LobbyScreenTest, LoggingInShowsTheDemosCashTablesInTheDefaultOrder)
{
    LobbyViewController* lobby = logIn();
    ASSERT_NE(lobby, nullptr);
    const auto tester = checkModel(lobby->model());
    // Most players below the maximum first (ties in the server's order), the
    // full table, the one with a single player last.
    EXPECT_EQ(names(*lobby), (QStringList{"Heath", "Amber", "Fern", "Esker", "Cedar", "Grove", "Birch", "Dune"}));
    // The label is the text for an empty list, so it has to stay hidden while there are rows; the
    // tab switch and the search below check the opposite.
    EXPECT_TRUE(lobby->tableView()->resultsLabel()->isHidden());
    EXPECT_TRUE(lobby->gameModeButtons().at(0)->isSelectedLook());
    EXPECT_FALSE(lobby->gameModeButtons().at(1)->isSelectedLook());
    EXPECT_EQ(lobby->tableView()->headerView()->title(3)->text(), QStringLiteral("Avg. pot"));
    // The first column's title is blank on screen although a screen reader is given "Players" for
    // it, as a later test checks.
    EXPECT_TRUE(lobby->tableView()->headerView()->title(0)->text().isEmpty());
}

TEST_F(LobbyScreenTest, SwitchingTheModelEmptiesTheListDropsTheSortAndAsksOnce)
{
    LobbyViewController* lobby = logIn();
    ASSERT_NE(lobby, nullptr);
    // A sort is set first so that the switch has one to drop; without it the check for
    // FilterType::None below would pass even if the switch left sorting alone.
    clickTitle(*lobby, 1);
    ASSERT_EQ(lobby->sorting()->sortedBy(), FilterType::Name);

    // Marks how much the server had received before the click, so that sentSince() leaves out the
    // messages of the login.
    const qsizetype before = server.received().size();
    QTest::mouseClick(lobby->gameModeButtons().at(2), Qt::LeftButton);
    // Nothing has run the event loop since the click, so these checks see what the click does by
    // itself: the old tab's rows are gone before the reply with the new ones can arrive.
    EXPECT_EQ(lobby->model()->rowCount(), 0);
    EXPECT_EQ(lobby->sorting()->sortedBy(), FilterType::None);
    EXPECT_FALSE(lobby->sorting()->activeLabelTag());
    EXPECT_FALSE(lobby->tableView()->resultsLabel()->isHidden());
    EXPECT_TRUE(lobby->gameModeButtons().at(2)->isSelectedLook());
    EXPECT_FALSE(lobby->gameModeButtons().at(0)->isSelectedLook());
    EXPECT_EQ(lobby->tableView()->headerView()->title(6)->text(), QStringLiteral("Scheduler"));

    ASSERT_TRUE(waitForRows(*lobby, 2));
    // Type 100 is the request for a list. Counting them after the rows have come shows that the
    // switch, with its reset of the sort, led to one request and not one for each change.
    const QStringList lists = ofType(sentSince(before), 100);
    ASSERT_EQ(lists.size(), 1) << lists.join(u'\n').toStdString();
    // The request carries a table type of its own and not the tab's index: the tab at index 2 asks
    // for type 4.
    EXPECT_TRUE(lists.at(0).contains(QStringLiteral("TableType: 4"))) << lists.at(0).toStdString();
    EXPECT_EQ(names(*lobby), (QStringList{"Evening Classic", "Sunday Freeroll"}));

    // Every tab of the demo has something to show.
    for (const auto& [tab, rows] : {std::pair{1, 2}, std::pair{3, 2}, std::pair{0, 8}}) {
        // Tabs 1 and 3 both hold two rows, so the second wait proves something only because each
        // click empties the model before the reply.
        QTest::mouseClick(lobby->gameModeButtons().at(tab), Qt::LeftButton);
        EXPECT_TRUE(waitForRows(*lobby, rows)) << tab;
    }
}

// The engine and the screen each keep an idea of the chosen tab. If they disagreed on opening, the
// lobby would show one tab's look over another's list, so both are checked, and neither may cost a
// request of its own.
TEST_F(LobbyScreenTest, TheFirstAppearanceAsksForNoListOfItsOwn)
{
    // A skin whose first tab is one it hides opens on the first tab shown,
    // in the engine as on the screen.
    tessaly::Skin::shared().config().defaultLobbyField = 1;
    // The default tab and the hidden tab are the same one, index 1, which forces the choice of
    // another. Both settings must be in place before logIn(), because the tab is chosen while the
    // lobby opens.
    tessaly::Skin::shared().config().hideSNG = true;
    LobbyViewController* lobby = logIn();
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(tessaly::PokerFilters::shared().selectedGameModel(), tessaly::LobbyGameModel::ring);
    EXPECT_TRUE(lobby->gameModeButtons().at(0)->isSelectedLook());
    // A check that something was not sent passes too early if the message is still on its way.
    // This lets the earlier requests arrive before the list of received messages is searched.
    waitForEarlierRequests();
    EXPECT_TRUE(ofType(server.received(), 100).isEmpty()) << ofType(server.received(), 100).join(u'\n').toStdString();
}

// Ruled so: a hidden tab gives up its gap too, so its visible neighbours
// stand 10 apart like any two tabs.
TEST_F(LobbyScreenTest, RulingAHiddenTabLeavesNeitherWidthNorGap)
{
    tessaly::Skin::shared().config().hideSNG = true;
    LobbyViewController* lobby = logIn();
    ASSERT_NE(lobby, nullptr);
    // The hidden tab gives up its width but keeps the height of 46, so the size reported for it is
    // not an empty QSize.
    EXPECT_EQ(lobby->gameModeButtonSize(1), QSize(0, 46));
    EXPECT_EQ(lobby->gameModeButtonSize(2), QSize(140, 46));
    const QList<GameModeButton*> tabs = lobby->gameModeButtons();
    EXPECT_EQ(tabs.at(0)->geometry(), QRect(0, 0, 140, 46));
    EXPECT_TRUE(tabs.at(1)->isHidden());
    // The first tab ends at 140 and one gap of 10 follows, which gives 150. Had the hidden tab
    // kept its gap, this one would stand at 160. The next follows at 150 + 140 + 10 = 300.
    EXPECT_EQ(tabs.at(2)->geometry(), QRect(150, 0, 140, 46));
    EXPECT_EQ(tabs.at(3)->geometry(), QRect(300, 0, 140, 46));
}

// Each case replays a string of title clicks from the unsorted state, then compares the sort, the
// highlighted title and, where no sort is left, the order of the rows.
TEST_F(LobbyScreenTest, ColumnSortCyclesAndTheHeaderMarksTheActiveTitle)
{
    LobbyViewController* lobby = logIn();
    ASSERT_NE(lobby, nullptr);
    const QStringList defaultOrder = names(*lobby);
    // Columns: 1 name, 4 waiting list.
    struct Case {
        // One letter is one click: A is the name column, any other letter the waiting list.
        const char* clicks;
        FilterType sortedBy;
        std::optional<int> marked; // column of the highlighted title
    };
    // Clicks on one title go from sorted to reversed to no sort. A click on another title takes
    // over from a plain sort, as in AB, but after a reversed one it only clears, as in AAB: the
    // waiting list is not sorted until it is clicked again.
    const Case cases[] = {
        {"A", FilterType::Name, 1},
        {"AA", FilterType::NameReversed, 1},
        {"AAA", FilterType::None, std::nullopt},
        {"AB", FilterType::Wait, 4},
        {"AAB", FilterType::None, std::nullopt},
    };
    const QColor accent = tessaly::Skin::shared().config().colors.accentColor2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clicks);
        // The sort would otherwise carry over from the case before, and the first click would
        // continue that cycle instead of starting a new one.
        lobby->sorting()->resetSorting(true);
        for (const char* click = c.clicks; *click; ++click)
            clickTitle(*lobby, *click == 'A' ? 1 : 4);
        EXPECT_EQ(lobby->sorting()->sortedBy(), c.sortedBy);
        for (int column : {1, 4}) {
            const bool highlighted =
                lobby->tableView()->headerView()->title(column)->palette().color(QPalette::WindowText) == accent;
            // An optional without a value equals no column number, so for the unsorted cases this
            // requires both titles to be plain.
            EXPECT_EQ(highlighted, c.marked == column) << column;
        }
        // Ending the cycle must bring back the default order; leaving the rows as the last sort
        // put them would not be enough.
        if (c.sortedBy == FilterType::None)
            EXPECT_EQ(names(*lobby), defaultOrder);
    }
    lobby->sorting()->resetSorting(true);
    clickTitle(*lobby, 1);
    // The first click sorts names from Z to A and the second from A to Z, so FilterType::Name is
    // the descending order and NameReversed the ascending one.
    EXPECT_EQ(names(*lobby), (QStringList{"Heath", "Grove", "Fern", "Esker", "Dune", "Cedar", "Birch", "Amber"}));
    clickTitle(*lobby, 1);
    EXPECT_EQ(names(*lobby), (QStringList{"Amber", "Birch", "Cedar", "Dune", "Esker", "Fern", "Grove", "Heath"}));
}

TEST_F(LobbyScreenTest, SearchNarrowsTheRowsAndTheSelectionStaysOnItsTable)
{
    LobbyViewController* lobby = logIn();
    ASSERT_NE(lobby, nullptr);
    // Cedar is selected before the search begins, so the checks below can follow its selection
    // while rows are taken away and put back.
    lobby->selectRow(rowOf(*lobby, "Cedar"));
    QTest::keyClicks(lobby->searchTextField()->textField(), QStringLiteral("CE"));
    EXPECT_EQ(tessaly::PokerFilters::shared().tableSearchText, QStringLiteral("CE"));
    // Capital letters were typed and Cedar still matches, so the search ignores case.
    EXPECT_EQ(names(*lobby), QStringList{"Cedar"});
    EXPECT_EQ(selectedName(*lobby), QStringLiteral("Cedar"));
    // The search narrows what is shown and leaves the loaded list whole. That is why the rows can
    // come back below without another request.
    EXPECT_EQ(lobby->loadedDataSource().size(), 8u);
    QTest::keyClicks(lobby->searchTextField()->textField(), QStringLiteral("x"));
    // The field now reads "CEx", which no name contains, so the last row goes and the empty-list
    // label appears.
    EXPECT_EQ(lobby->model()->rowCount(), 0);
    EXPECT_FALSE(lobby->tableView()->resultsLabel()->isHidden());
    lobby->searchTextField()->textField()->clear();
    // There is no wait here: the eight rows are rebuilt from the loaded list as soon as the text
    // is cleared. The selection returns too, although Cedar had no row for a while, so it must be
    // remembered apart from the rows.
    EXPECT_EQ(lobby->model()->rowCount(), 8);
    EXPECT_EQ(selectedName(*lobby), QStringLiteral("Cedar"));

    // The placeholder is white until the language changes, then in the
    // skin's text colour.
    PokerTextField* field = lobby->searchTextField()->textField();
    EXPECT_EQ(field->placeholderText(), QStringLiteral("Search"));
    EXPECT_EQ(field->palette().color(QPalette::PlaceholderText), QColor(Qt::white));
    // Changing the skin's colour does not reach the field by itself; the field takes it up when
    // the language notification is posted. The language is still the same, so the placeholder's
    // text must not change.
    tessaly::Skin::shared().config().colors.textColor = QColor(0x12, 0x34, 0x56);
    tessaly::postNotification(tessaly::NotificationNames::languageChange);
    EXPECT_EQ(field->palette().color(QPalette::PlaceholderText), QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(field->placeholderText(), QStringLiteral("Search"));
}

TEST_F(LobbyScreenTest, SelectionSubscribesToLiveDetailsAndTheStopNamesTheTableSubscribed)
{
    LobbyViewController* lobby = logIn();
    ASSERT_NE(lobby, nullptr);
    qsizetype before = server.received().size();
    lobby->selectRow(rowOf(*lobby, "Amber"));
    // Selecting the same table again must not subscribe again: three selections give two messages,
    // for 101 and 102.
    lobby->selectRow(rowOf(*lobby, "Amber"));
    lobby->selectRow(rowOf(*lobby, "Birch"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ofType(sentSince(before), 126).size() == 2; }, 5000));
    EXPECT_EQ(ofType(sentSince(before), 126),
              (QStringList{"{type : 126, Value : 1, IdTable: 101}", "{type : 126, Value : 1, IdTable: 102}"}));
    EXPECT_EQ(lobby->sectionTable()->id, 102);

    QTest::mouseClick(lobby->gameModeButtons().at(2), Qt::LeftButton);
    // The click alone clears the section, before the new tab's rows arrive, so the panel does not
    // go on showing a cash table beside a tournament list.
    EXPECT_EQ(lobby->sectionTable(), nullptr);
    ASSERT_TRUE(waitForRows(*lobby, 2));
    before = server.received().size();
    lobby->selectRow(0);
    lobby->selectRow(1);
    // By now two tournament rows have been selected since table 102 was subscribed. The single
    // stop must still name 102, so the id has to come from the remembered subscription and not
    // from the current selection.
    lobby->selectRow(-1);
    EXPECT_EQ(lobby->sectionTable(), nullptr);
    // Wait for this stop itself: an earlier 126 would satisfy a wait by type.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ofType(sentSince(before), 126).isEmpty(); }, 5000));
    // The wait above ends with the first stop. Letting the rest arrive as well means a second
    // message of this type would be counted by the comparison that follows.
    ASSERT_TRUE(tessaly::testing::allSentArrived(server));
    EXPECT_EQ(ofType(sentSince(before), 126), QStringList{"{type : 126, Value : 0, IdTable: 102}"});
    EXPECT_FALSE(lobby->subscribedTableId());
}

TEST_F(LobbyScreenTest, ALiveRingUpdateMovesItsRowAndKeepsTheSelection)
{
    LobbyViewController* lobby = logIn();
    ASSERT_NE(lobby, nullptr);
    lobby->selectRow(rowOf(*lobby, "Birch"));
    ASSERT_EQ(rowOf(*lobby, "Birch"), 6);
    // A model reset makes Qt's selection model drop its selection, so updates have to arrive as
    // changed and moved rows. The spy is set up before the first record to count any reset during
    // the test.
    QSignalSpy resets(lobby->model(), &QAbstractItemModel::modelReset);
    const auto playersOf = [](qint64 id) { return tessaly::LobbyList::shared().find(id)->playerCount; };

    // A record that changes no place, and one for a table the list lacks.
    server.sendResponse(QStringLiteral("LiveLobbyRing"),
                        QJsonObject{{"IdTable", 104}, {"NbPlayers", 1}, {"AveragePot", 90}, {"WaitingList", 0}});
    server.sendResponse(QStringLiteral("LiveLobbyRing"),
                        QJsonObject{{"IdTable", 999}, {"NbPlayers", 9}, {"AveragePot", 1}, {"WaitingList", 0}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return playersOf(104) == 1; }, 5000));
    // The wait ended when the engine's list had the new count. Moving the clock by hand lets
    // through what the lobby has left to a timer before the rows are read.
    clock().advance(1);
    EXPECT_EQ(names(*lobby), (QStringList{"Heath", "Amber", "Fern", "Esker", "Cedar", "Grove", "Birch", "Dune"}));
    // Dune, in the last row, now has one player of two seats. A table with a single player belongs
    // last, so its row changes its text but not its place.
    EXPECT_EQ(lobby->model()->data(lobby->model()->index(7, 0)).toString(), QStringLiteral("1/2"));

    // Two players leave Birch: it is no longer full and moves up.
    server.sendResponse(QStringLiteral("LiveLobbyRing"),
                        QJsonObject{{"IdTable", 102}, {"NbPlayers", 4}, {"AveragePot", 90}, {"WaitingList", 3}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return playersOf(102) == 4; }, 5000));
    clock().advance(1);
    // With 4 of 6 seats taken Birch goes from row 6 to row 4, ahead of Cedar and Grove, while the
    // other tables keep their order among themselves.
    EXPECT_EQ(names(*lobby), (QStringList{"Heath", "Amber", "Fern", "Esker", "Birch", "Cedar", "Grove", "Dune"}));
    EXPECT_EQ(selectedName(*lobby), QStringLiteral("Birch"));
    EXPECT_EQ(lobby->selectedTableId(), 102);
    EXPECT_EQ(lobby->model()->data(lobby->model()->index(4, 0)).toString(), QStringLiteral("4/6"));
    EXPECT_EQ(lobby->model()->data(lobby->model()->index(4, 4)).toString(), QStringLiteral("3"));
    EXPECT_EQ(resets.count(), 0) << "live updates never rebuild the list";
}

TEST_F(LobbyScreenTest, FilterPicksSendOneRequestEachUnderTheBaseLanguageName)
{
    LobbyViewController* lobby = logIn();
    ASSERT_NE(lobby, nullptr);
    // Finds a drop-down by its type, so the cases do not depend on the order of the views. A type
    // without a view gives null, which the loop asserts on.
    auto dropdown = [&](DropdownType type) {
        for (LobbyGameSettingsView* view : lobby->filterViews())
            if (view->type() == type)
                return view;
        return static_cast<LobbyGameSettingsView*>(nullptr);
    };
    LobbyGameSettingsView* stakes = dropdown(DropdownType::stakes);
    ASSERT_NE(stakes, nullptr);
    EXPECT_EQ(stakes->dropdownButton()->currentText(), QStringLiteral("Any"));

    struct Case {
        DropdownType type;
        int index;
        QString sent;
    };
    // The index is the place in the drop-down, not the value sent: limit 1 sends 2, speed 0 sends
    // 2 and game type 4 sends 10. Picks are not undone between the cases, so each request is
    // searched for its own part instead of being compared whole.
    const Case cases[] = {
        {DropdownType::stakes, 0, QStringLiteral("Stakes: [1]")},
        {DropdownType::limit, 1, QStringLiteral("Limits: [2]")},
        {DropdownType::speed, 0, QStringLiteral("Speeds: [2]")},
        {DropdownType::tableOptions, 0, QStringLiteral("ShowPrivate: true")},
        {DropdownType::gameTypes, 4, QStringLiteral("Variants: [10]")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sent.toStdString());
        const qsizetype before = server.received().size();
        LobbyGameSettingsView* view = dropdown(c.type);
        ASSERT_NE(view, nullptr);
        view->dropdownButton()->setCurrentIndex(c.index);
        // Qt emits activated only when a user picks an entry, not when setCurrentIndex() is
        // called, so the signal is sent by hand to stand for the pick.
        emit view->dropdownButton()->activated(c.index);
        ASSERT_TRUE(server.waitForReceived(int(before) + 1));
        // One message has come; this waits for whatever else was sent, so that a second list
        // request for the same pick would make the count below two.
        ASSERT_TRUE(tessaly::testing::allSentArrived(server));
        const QStringList lists = ofType(sentSince(before), 100);
        ASSERT_EQ(lists.size(), 1);
        EXPECT_TRUE(lists.at(0).contains(c.sent)) << lists.at(0).toStdString();
    }
    EXPECT_EQ(tessaly::PokerFilters::shared().getFilters().value(tessaly::PokerFilters::variants), QStringLiteral("Omaha"));

    // A tab click puts every drop-down but the currency back to its default.
    QTest::mouseClick(lobby->gameModeButtons().at(1), Qt::LeftButton);
    EXPECT_EQ(dropdown(DropdownType::gameTypes)->dropdownButton()->currentIndex(), 0);
    EXPECT_EQ(stakes->dropdownButton()->currentText(), QStringLiteral("Any"));
}

// A reader names a drop-down by its choice, and three of them read "Any":
// each is labelled by its title, in the language shown.
TEST_F(LobbyScreenTest, RulingEachFilterIsLabelledByItsTitleForAReader)
{
    LobbyViewController* lobby = logIn();
    ASSERT_NE(lobby, nullptr);
    QStringList labels;
    for (LobbyGameSettingsView* view : lobby->filterViews()) {
        QAccessibleInterface* combo = QAccessible::queryAccessibleInterface(view->dropdownButton());
        ASSERT_NE(combo, nullptr);
        // Qt gives the related objects as pairs of interface and relation. Exactly one label is
        // expected, and its text must be the name the drop-down itself reports.
        const auto labelledBy = combo->relations(QAccessible::Label);
        ASSERT_EQ(labelledBy.size(), 1) << view->dropdownButton()->accessibleName().toStdString();
        EXPECT_EQ(labelledBy.first().first->text(QAccessible::Name), view->dropdownButton()->accessibleName());
        EXPECT_FALSE(view->dropdownButton()->accessibleName().isEmpty());
        labels << view->dropdownButton()->accessibleName();
    }
    EXPECT_TRUE(labels.contains(QStringLiteral("Stakes"))) << labels.join(u',').toStdString();
    // A set drops duplicates, so equal sizes mean that no two drop-downs share a name.
    EXPECT_EQ(labels.size(), QSet<QString>(labels.begin(), labels.end()).size()) << labels.join(u',').toStdString();
}

// Without a mouse: Return on the list's current row opens its table, once
// however long it is held, and Tab leaves the list for the next control
// instead of walking its cells for good.
TEST_F(LobbyScreenTest, RulingReturnOpensTheCurrentRowsTableAndTabLeavesTheList)
{
    LobbyViewController* lobby = logIn();
    ASSERT_NE(lobby, nullptr);
    QTableView* table = lobby->tableView()->table();
    // Qt gives keyboard focus only to a widget in the active window, so without this the wait for
    // hasFocus() could run out.
    QApplication::setActiveWindow(table->window());
    table->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return table->hasFocus(); }));
    table->setCurrentIndex(lobby->model()->index(rowOf(*lobby, "Cedar"), 1));
    QTest::keyClick(table, Qt::Key_Tab);
    EXPECT_FALSE(table->hasFocus()) << "Tab leaves the list";
    table->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < 10; ++i) {
        // The first event is a fresh key press and the nine after it are marked as auto-repeat, as
        // when the key is held down. Opening on each of them would ask for the same table ten
        // times.
        QKeyEvent held(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), i > 0);
        QApplication::sendEvent(table, &held);
    }
    ASSERT_EQ(delegate->windows().pokerControllers().size(), 1);
    EXPECT_EQ(delegate->windows().pokerControllers().at(0)->currentTableID(), 103);
    // Opening a table also schedules a delayed pass for tables without a window. Moving the clock
    // beyond it shows that the pass adds no second one.
    clock().advance(600);
    EXPECT_EQ(delegate->windows().pokerControllers().size(), 1);
}

TEST_F(LobbyScreenTest, DoubleClickOpensTheTableWindowAndASecondRaisesIt)
{
    LobbyViewController* lobby = logIn();
    ASSERT_NE(lobby, nullptr);
    QTableView* table = lobby->tableView()->table();
    const int row = rowOf(*lobby, "Cedar");
    const QRect cell = table->visualRect(lobby->model()->index(row, 1));
    // visualRect() is in the viewport's coordinates, which is why the clicks go to the viewport. A
    // cell scrolled out of view would let them miss, so the test stops here in that case.
    ASSERT_TRUE(cell.isValid() && table->viewport()->rect().contains(cell.center()));
    // A double click is a click followed by the double-click event.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_EQ(delegate->windows().pokerControllers().size(), 1);
    EXPECT_EQ(delegate->windows().pokerControllers().at(0)->currentTableID(), 103);
    EXPECT_TRUE(tessaly::TableManager::shared().activeTableWithId(103));

    lobby->lobbyTableDoubleClicked(row);
    EXPECT_EQ(delegate->windows().pokerControllers().size(), 1) << "the open window comes forward";
    // The delayed opening the new table scheduled finds its window there.
    clock().advance(600);
    EXPECT_EQ(delegate->windows().pokerControllers().size(), 1);

    // On the other tabs the tournament lobby opens, once.
    QTest::mouseClick(lobby->gameModeButtons().at(2), Qt::LeftButton);
    ASSERT_TRUE(waitForRows(*lobby, 2));
    lobby->lobbyTableDoubleClicked(0);
    lobby->lobbyTableDoubleClicked(0);
    ASSERT_EQ(delegate->windows().tournamentControllers().size(), 1);
    EXPECT_EQ(delegate->windows().tournamentControllers().at(0)->tournamentID(), lobby->filteredTables().at(0)->id);
    // Rows outside the list must be ignored: the tab has two rows, so both -1 and 7 name no
    // tournament, and the count stays at one.
    lobby->lobbyTableDoubleClicked(-1);
    lobby->lobbyTableDoubleClicked(7);
    EXPECT_EQ(delegate->windows().tournamentControllers().size(), 1);
}

TEST_F(LobbyScreenTest, AScreenReaderOpensATableThroughARowCellsPressAction)
{
    LobbyViewController* lobby = logIn();
    ASSERT_NE(lobby, nullptr);
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(lobby->tableView()->table());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::Table);
    EXPECT_EQ(list->text(QAccessible::Name), QStringLiteral("Lobby tables"));
    ASSERT_NE(list->tableInterface(), nullptr);
    const int row = rowOf(*lobby, "Cedar");
    QAccessibleInterface* cell = list->tableInterface()->cellAt(row, 1);
    ASSERT_NE(cell, nullptr);
    // The cell reached by row and column must be the same object as the child reached by number,
    // since a reader may use either way.
    EXPECT_EQ(list->child(list->indexOfChild(cell)), cell);
    ASSERT_NE(cell->actionInterface(), nullptr);
    EXPECT_EQ(cell->actionInterface()->actionNames(),
              (QStringList{QAccessibleActionInterface::pressAction(), QAccessibleActionInterface::toggleAction()}));

    // Toggle and press are kept apart: toggling selects the row and opens nothing, and pressing
    // opens the table, so a reader can move a selection without opening windows.
    cell->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(lobby->tableView()->table()->selectionModel()->isRowSelected(row)) << "toggle still selects";
    EXPECT_TRUE(delegate->windows().pokerControllers().isEmpty());

    cell->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_EQ(delegate->windows().pokerControllers().size(), 1);
    EXPECT_EQ(delegate->windows().pokerControllers().at(0)->currentTableID(), 103);
}

// Arrowing a list, a reader hears each cell with its column's title (the
// seats taken named too), the cell it was handed stays the one it reads
// through the lobby's live updates, the keyboard never stands on the empty
// icon column, and Home and End go to the first and last row.
TEST_F(LobbyScreenTest, RulingAReaderHearsEachCellWithItsTitleThroughLiveUpdates)
{
    LobbyViewController* lobby = logIn();
    ASSERT_NE(lobby, nullptr);
    QTableView* view = lobby->tableView()->table();
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(view);
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->tableInterface(), nullptr);
    const int row = rowOf(*lobby, "Cedar");
    // Gives a marker text for a missing cell or for anything but one header, so a failure shows up
    // as a readable mismatch instead of an index out of range.
    const auto titleOf = [&](int column) {
        QAccessibleInterface* cell = list->tableInterface()->cellAt(row, column);
        const QList<QAccessibleInterface*> titles = cell ? cell->tableCellInterface()->columnHeaderCells()
                                                         : QList<QAccessibleInterface*>{};
        return titles.size() == 1 ? titles.at(0)->text(QAccessible::Name) : QStringLiteral("<none>");
    };
    EXPECT_EQ(titleOf(0), QStringLiteral("Players"));
    EXPECT_EQ(titleOf(1), QStringLiteral("Name"));

    QAccessibleInterface* cell = list->tableInterface()->cellAt(row, 1);
    // Asking for the id registers the interface with Qt's accessibility cache, so the lookup after
    // the update can tell whether the same object is still alive under that number.
    const QAccessible::Id id = QAccessible::uniqueId(cell);
    // The event is made by hand and passed straight to the table interface, standing for the
    // change a live update reports. Rebuilding the cells on it would leave a reader holding one
    // that no longer exists.
    QAccessibleTableModelChangeEvent update(view, QAccessibleTableModelChangeEvent::DataChanged);
    list->tableInterface()->modelChange(&update);
    EXPECT_EQ(QAccessible::accessibleInterface(id), cell) << "a live update took the cell from under the reader";
    EXPECT_EQ(list->tableInterface()->cellAt(row, 1), cell);

    for (const int tab : {1, 2}) {
        SCOPED_TRACE(tab);
        QTest::mouseClick(lobby->gameModeButtons().at(tab), Qt::LeftButton);
        ASSERT_TRUE(waitForRows(*lobby, 2));
        // Column 0 is asked for on purpose. The view has to keep row 1 but move to a column with
        // text, so the check is on the row and on the cell's text, not on a certain column.
        view->setCurrentIndex(view->model()->index(1, 0));
        EXPECT_EQ(view->currentIndex().row(), 1);
        EXPECT_FALSE(view->currentIndex().data().toString().isEmpty())
            << "the current cell shows nothing: column " << view->currentIndex().column();
    }
    QTest::mouseClick(lobby->gameModeButtons().at(0), Qt::LeftButton);
    ASSERT_TRUE(waitForRows(*lobby, 8));
    view->setCurrentIndex(view->model()->index(3, 1));
    QTest::keyClick(view, Qt::Key_End);
    // Home and End change the row and keep the column: from row 3 the current cell goes to row 7
    // and then to row 0, still in column 1.
    EXPECT_EQ(view->currentIndex(), view->model()->index(7, 1));
    QTest::keyClick(view, Qt::Key_Home);
    EXPECT_EQ(view->currentIndex(), view->model()->index(0, 1));
}

// The table view tells a screen reader of the cell that took the focus or
// the selection by a number (Qt's own table interface numbers its children
// alike); that number names the same cell in the list's tree, on every tab
// (their column counts differ), and every number below the count names one.
TEST_F(LobbyScreenTest, AScreenReaderIsToldOfTheCellThatTookTheFocusOnEveryTab)
{
    LobbyViewController* lobby = logIn();
    ASSERT_NE(lobby, nullptr);
    tessaly::testing::QtWarningRecorder warnings;
    QTableView* view = lobby->tableView()->table();
    for (const auto& [tab, rows] : {std::pair{0, 8}, std::pair{1, 2}, std::pair{2, 2}, std::pair{3, 2}}) {
        SCOPED_TRACE(tab);
        QTest::mouseClick(lobby->gameModeButtons().at(tab), Qt::LeftButton);
        ASSERT_TRUE(waitForRows(*lobby, rows));
        // A plain table view over the same rows: the numbers Qt tells.
        QTableView told;
        // This second view has Qt's own accessible table over the same model, so it serves as the
        // reference for the numbers. It is made anew for each tab because the column count
        // differs.
        told.setModel(lobby->model());
        QAccessibleInterface* reference = QAccessible::queryAccessibleInterface(&told);
        ASSERT_NE(reference, nullptr);
        ASSERT_NE(reference->tableInterface(), nullptr);
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(view);
        ASSERT_NE(list, nullptr);
        const int columns = lobby->model()->columnCount();
        ASSERT_GT(columns, 1);
        EXPECT_EQ(list->childCount(), reference->childCount());
        for (int i = 0; i < list->childCount(); ++i) {
            QAccessibleInterface* child = list->child(i);
            ASSERT_NE(child, nullptr) << i;
            EXPECT_EQ(list->indexOfChild(child), i);
            EXPECT_EQ(child->parent(), list);
        }
        // The number just past the last child and a negative one must both give null, so that a
        // reader asking too far gets nothing instead of a wrong cell.
        EXPECT_EQ(list->child(list->childCount()), nullptr);
        EXPECT_EQ(list->child(-1), nullptr);

        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                // Qt counts header cells among a table's children, so a cell's number is not
                // simply row times columns plus column. It is taken from the reference view
                // instead of being worked out here.
                const int number = reference->indexOfChild(reference->tableInterface()->cellAt(row, column));
                QAccessibleInterface* cell = list->child(number);
                ASSERT_NE(cell, nullptr) << row << ' ' << column << " is told as " << number;
                ASSERT_NE(cell->tableCellInterface(), nullptr) << number;
                EXPECT_EQ(cell->tableCellInterface()->rowIndex(), row) << number;
                EXPECT_EQ(cell->tableCellInterface()->columnIndex(), column) << number;
                EXPECT_EQ(cell, list->tableInterface()->cellAt(row, column));
            }
        }
    }
    EXPECT_TRUE(warnings.containing(QStringLiteral("accessible")).isEmpty())
        << warnings.containing(QStringLiteral("accessible")).join(u'\n').toStdString();
}

TEST_F(LobbyScreenTest, TablesWithoutAWindowGetOneAfterTheDelayUnlessTheyClosed)
{
    LobbyViewController* lobby = logIn();
    ASSERT_NE(lobby, nullptr);
    registerTable(501);
    registerTable(502);
    tessaly::TableManager::shared().postActiveTablesChanged();
    clock().advance(1);
    EXPECT_TRUE(delegate->windows().pokerControllers().isEmpty()) << "nothing before the delay";
    // The table closes while its opening is still pending. What counts is therefore the state when
    // the delay ends, not when the change was posted: 501 gets a window and 502 gets none.
    tessaly::TableManager::shared().removeActiveTableWithID(502);
    clock().advance(500);
    ASSERT_EQ(delegate->windows().pokerControllers().size(), 1);
    EXPECT_EQ(delegate->windows().pokerControllers().at(0)->currentTableID(), 501);

    // With every table in a window nothing more opens.
    tessaly::TableManager::shared().postActiveTablesChanged();
    clock().advance(600);
    EXPECT_EQ(delegate->windows().pokerControllers().size(), 1);

    // A table-start for a table that is not open does nothing; a replay
    // without events neither.
    tessaly::postNotification(tessaly::NotificationNames::goToTournamentTable, QVariant::fromValue(qint64(777)));
    // The text is not a replay, so it holds no events to show. The clock is then moved beyond the
    // opening delay to catch a window that would come late.
    tessaly::postNotification(tessaly::NotificationNames::startReplayer, QVariant::fromValue(QString("junk")));
    clock().advance(600);
    EXPECT_EQ(delegate->windows().pokerControllers().size(), 1);
}

TEST_F(LobbyScreenTest, TheClockRepaintsOnlyTheCountdownsOfTheTournamentTab)
{
    LobbyViewController* lobby = logIn();
    ASSERT_NE(lobby, nullptr);
    QSignalSpy changed(lobby->model(), &QAbstractItemModel::dataChanged);
    clock().advance(1000);
    EXPECT_EQ(changed.count(), 0) << "the cash tab has no countdowns";

    QTest::mouseClick(lobby->gameModeButtons().at(2), Qt::LeftButton);
    ASSERT_TRUE(waitForRows(*lobby, 2));
    // Filling the new tab may itself report changed cells. Clearing the spy leaves those out, so
    // that what it holds afterwards comes from the clock.
    changed.clear();
    clock().advance(1000);
    ASSERT_GE(changed.count(), 1);
    for (const QList<QVariant>& signal : changed) {
        // The signal carries the first and the last cell of the changed range. With both in the
        // countdown column the range covers that column alone, so the tick does not repaint whole
        // rows.
        EXPECT_EQ(signal.at(0).toModelIndex().column(), LobbyListModel::countdownColumn);
        EXPECT_EQ(signal.at(1).toModelIndex().column(), LobbyListModel::countdownColumn);
    }
}

} // namespace
} // namespace varnel::testing
