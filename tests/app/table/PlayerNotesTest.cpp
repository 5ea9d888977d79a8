// The player-notes popup: the note from the preferences, the colour choice
// and "Clear all", each sent to the server.
#include "app/controls/ButtonItem.h"
#include "app/controls/TextItem.h"
#include "app/table/ColorNotesCell.h"
#include "app/table/PlayerNotePopupView.h"
#include "engine/connection/Preferences.h"
#include "engine/foundation/NotificationCenter.h"
#include "tests/app/table/TablesideFixture.h"
#include "tests/support/ShownText.h"
#include "tests/support/widgets/ItemClicks.h"

namespace varnel::testing {
namespace {

// Drives the popup by clicks on its items and checks what it shows, what it sends and what the
// preferences then hold. The fixture gives the popup player 42, so the notes and colours that
// concern it are stored under the key "42". Tests that need stored preferences replace the current
// user through useNotes before they show the popup. The popup's own selected index is set apart
// from those preferences, so both are prepared and both are checked afterwards.
class PlayerNotesTest : public TablesideViewFixture<PlayerNotePopupView> {
protected:
    void SetUp() override
    {
        // The base fixture has to run first: the popup used on the next line is not this class's
        // own.
        TablesideViewFixture::SetUp();
        popup->setPlayer(tessaly::Player(tessaly::JsonReader(QJsonObject{{"Id", 42}, {"Name", "Ada"}, {"RealName", "Ada L."}})));
    }

    static void useNotes(const QJsonObject& notes, const QJsonObject& colours = {})
    {
        // Replaces the whole current user, so notes and colours from an earlier call are gone.
        // Both objects are keyed by the player id as text, as in {"42", "calls too much"}.
        tessaly::UserManager::shared().setCurrentUser(tessaly::User(tessaly::JsonReader(QJsonObject{
            {"Id", me}, {"Preferences", QJsonObject{{"PlayerNotes", notes}, {"PlayerColor", colours}}}})));
    }

    // The index counts visible swatches, not colours. value() gives a null pointer when it is out
    // of range, so the tests assert the number of swatches before they rely on it.
    ColorNotesCell* swatch(int index) { return popup->visibleSwatches().value(index); }

};

TEST_F(PlayerNotesTest, ShowsTheNamesAndTheNoteOfThePreferences)
{
    popup->show();
    ASSERT_TRUE(popup->isShowing());
    EXPECT_EQ(popup->playerNameLabel()->text(), tessaly::testing::shown("Ada"));
    EXPECT_EQ(popup->playerRealName()->text(), tessaly::testing::shown("Ada L."));
    // Read without the marks that keep a name's direction apart.
    EXPECT_EQ(popup->playerNameLabel()->accessibleName(), QStringLiteral("Ada"));
    EXPECT_EQ(popup->playerNoteDescription()->text(), QStringLiteral("No player note."));
    EXPECT_EQ(popup->playerColorNotesLabel()->text(), QStringLiteral("Color"));
    EXPECT_EQ(popup->playerNoteAboveName()->text(), QStringLiteral("Note:"));

    // An edited note shows at once: the note is read again on the bus.
    useNotes({{"42", "<i>tight</i> player"}});
    tessaly::postNotification(tessaly::NotificationNames::skinSettingChange);
    // Drawn as it is typed: a text item draws plain text.
    EXPECT_EQ(popup->playerNoteDescription()->text(), QStringLiteral("<i>tight</i> player"));
}

TEST_F(PlayerNotesTest, WithoutAPlayerNothingShows)
{
    // A second popup on the same canvas that never gets a player: show() must leave it hidden.
    PlayerNotePopupView empty(*canvas, popupLayer);
    empty.show();
    EXPECT_FALSE(empty.isShowing());
    EXPECT_TRUE(empty.noteText().isEmpty());
}

TEST_F(PlayerNotesTest, PickingAColourSendsItAndKeepsTheChoiceOpen)
{
    useNotes({});
    // Starts from colour 0, so the later 3 can only come from the click.
    popup->setSelectedIndex(0);
    popup->show();
    ASSERT_EQ(popup->visibleSwatches().size(), 1);
    EXPECT_EQ(swatch(0)->colorIndex(), 0);
    EXPECT_TRUE(popup->playerNoteDescription()->isVisible());

    clickItem(*popup->editCollectionViewButton());
    ASSERT_TRUE(popup->isEditingColors());
    ASSERT_EQ(popup->visibleSwatches().size(), PlayerNotePopupView::colorCount);
    EXPECT_FALSE(popup->playerNoteDescription()->isVisible()) << "the grid lies over the note";

    int themeChanges = 0;
    // The lambda counts into a local by reference, so the observer must be removed before the test
    // ends. Removing it right after the click also keeps later notifications out of the count.
    const auto observer = tessaly::NotificationCenter::shared().addObserver(
        tessaly::NotificationNames::skinSettingChange, [&](const tessaly::Notification&) { ++themeChanges; });
    clickItem(*swatch(3));
    tessaly::NotificationCenter::shared().removeObserver(observer);

    const QList<QJsonObject> sent = requestsOfType(608);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.first().value("Value").toInteger(), 42);
    // The colour travels as "#" followed by its entry in Preferences::colors(), here entry 3, and
    // not as an index.
    EXPECT_EQ(sent.first().value("Str1").toString(), QStringLiteral("#") + tessaly::Preferences::colors().at(3));
    EXPECT_EQ(themeChanges, 1);
    // The server confirms a tag with nothing: the seats read it at once.
    EXPECT_EQ(tessaly::UserManager::shared().currentUser()->preferences.getColorIndexForPlayer(42), 3);
    EXPECT_EQ(popup->selectedIndex(), 3);
    EXPECT_TRUE(popup->isEditingColors());
    for (int index = 0; index < PlayerNotePopupView::colorCount; ++index)
        EXPECT_EQ(swatch(index)->selectedColor(), index == 3) << index;

    // Closing the choice shows the one swatch in the new colour.
    clickItem(*popup->editCollectionViewButton());
    ASSERT_EQ(popup->visibleSwatches().size(), 1);
    // With the choice closed, visible swatch 0 carries colour 3: position and colour agree only
    // while the grid is open.
    EXPECT_EQ(swatch(0)->colorIndex(), 3);
}

TEST_F(PlayerNotesTest, ClearAllSendsAnEmptyNoteAndNoColour)
{
    useNotes({{"42", "calls too much"}}, {{"42", QStringLiteral("#") + tessaly::Preferences::colors().at(5)}});
    // The stored colour is entry 5 too, so the zeros checked below show that both the popup and
    // the preferences were reset.
    popup->setSelectedIndex(5);
    popup->show();
    int cleared = 0;
    popup->onClearTapped = [&] { ++cleared; };
    clickItem(*popup->resetButton());

    const QList<QJsonObject> notes = requestsOfType(603);
    const QList<QJsonObject> colours = requestsOfType(608);
    ASSERT_EQ(notes.size(), 1);
    ASSERT_EQ(colours.size(), 1);
    EXPECT_EQ(notes.first().value("Value").toInteger(), 42);
    // QString() compares equal to any empty string, null or not.
    EXPECT_EQ(notes.first().value("Str1").toString(), QString());
    EXPECT_EQ(colours.first().value("Str1").toString(), QString());
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(popup->selectedIndex(), 0);
    EXPECT_EQ(swatch(0)->colorIndex(), 0);
    // The server confirms a note with nothing: it reads as cleared at once.
    EXPECT_EQ(popup->playerNoteDescription()->text(), QStringLiteral("No player note."));
    EXPECT_EQ(tessaly::UserManager::shared().currentUser()->preferences.getColorIndexForPlayer(42), 0);
}

TEST_F(PlayerNotesTest, HidingClosesTheColourChoiceAndEditAsksTheOwner)
{
    int edits = 0;
    popup->onEditTapped = [&] { ++edits; };
    popup->show();
    clickItem(*popup->editBtn());
    EXPECT_EQ(edits, 1);
    // The choice is left open on purpose, so that closing the popup has to end it.
    clickItem(*popup->editCollectionViewButton());
    ASSERT_TRUE(popup->isEditingColors());
    clickItem(*popup->closeBtn());
    EXPECT_FALSE(popup->isShowing());
    EXPECT_FALSE(popup->isEditingColors());
    EXPECT_EQ(popup->visibleSwatches().size(), 1);
    // Swatches of the closed choice send nothing.
    popup->show();
    // With the choice closed, the swatch is visible but must not act. The request is looked for
    // after a quiet period, since one that is merely late would otherwise be missed.
    clickItem(*swatch(0));
    EXPECT_TRUE(requestsAfterQuietPeriod(608).isEmpty());
}

} // namespace
} // namespace varnel::testing
