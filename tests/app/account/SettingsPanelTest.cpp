// The settings tab and the preferences window against the scripted server:
// what each switch stores, sends and announces, and how the two screens
// follow each other; the password page.
#include "AccountFixture.h"

#include "app/account/ChangeLanguageView.h"
#include "app/account/ChangePasswordView.h"
#include "app/account/PreferencesController.h"
#include "app/account/PreferencesGameSettingsController.h"
#include "app/controls/CoolEditableTextField.h"
#include "app/controls/LabelText.h"
#include "app/controls/OstrelMessagePopup.h"
#include "app/controls/PaddedButton.h"
#include "app/controls/PopupButton.h"
#include "app/controls/SectionTitleView.h"
#include "app/controls/SwitchControl.h"
#include "app/controls/ToggleView.h"
#include "app/shell/ContentWindow.h"
#include "app/shell/PokerRootController.h"
#include "engine/account/UserManager.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/Colors.h"
#include "engine/foundation/Settings.h"
#include "tests/support/widgets/FocusChecks.h"
#include "tests/support/widgets/ReaderEvents.h"
#include "tests/support/widgets/ReaderTree.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QTest>

namespace varnel::testing {
namespace {

using Keys = tessaly::LocalizationKeys;
using N = tessaly::NotificationNames;

// The texts come from the localisation tables of an engine.
class PasswordChecks : public tessaly::testing::EngineFixture {};

// Each case passes the typed current password, the new one, its confirmation and the saved
// password, and expects the first failure or none. Four characters are too short and five are
// enough: \"abcd\" fails where \"abcde\" passes.
TEST_F(PasswordChecks, RunInOrderAndStopAtTheFirst)
{
    const QString tooShort = QStringLiteral("Password too short.");
    struct Case {
        const char* current;
        const char* next;
        const char* confirmed;
        // An empty value here means that no password is saved, and an empty failure below means
        // that every check passed.
        std::optional<QString> saved;
        std::optional<QString> failure;
    };
    const Case cases[] = {
        // A wrong current password is reported before a short new one.
        {"wrong", "abcd", "abcd", QStringLiteral("right"), Keys::wrongPassword()},
        {"right", "abcd", "abcd", QStringLiteral("right"), tooShort},
        {"right", "abcde", "abcdf", QStringLiteral("right"), Keys::invalidPassword()},
        {"right", "abcde", "abcde", QStringLiteral("right"), std::nullopt},
        // Nothing saved to compare with: the server judges the typed one.
        {"anything", "abcde", "abcde", std::nullopt, std::nullopt},
        {"anything", "abc", "abc", std::nullopt, tooShort},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChangePasswordView::failedCheck(c.current, c.next, c.confirmed, c.saved), c.failure)
            << c.current << " " << c.next;
    }
}

// Gives the tests the settings tab's own view from a known start: the warning before folding and
// the winning animation are stored as off before the view is handed out. Tests that need another
// start have to change the settings after calling panel().
class SettingsPanelTest : public AccountFixture {
protected:
    // The two switches a first run turns on start off here, as the player
    // left them.
    SettingView* panel() const
    {
        tessaly::Settings::shared().saveWarnWhenFoldingTo(false);
        tessaly::Settings::shared().saveShowWinningAnimationTo(false);
        return settingsController()->setting();
    }
};

TEST_F(SettingsPanelTest, EachSwitchStoresSendsAndAnnouncesInItsOrder)
{
    // A row whose skin switch is off is disabled and ignores clicks, so run it twice has to be
    // allowed before its switch can be tried.
    tessaly::Skin::shared().config().r2tEnabled = true;
    SettingView* view = panel();
    ASSERT_NE(view, nullptr);
    tessaly::Settings& settings = tessaly::Settings::shared();
    // Never stored: off (auto-muck comes with the server's preferences).
    EXPECT_FALSE(view->muteToggleView()->onSwitch()->isOn());
    EXPECT_EQ(view->autoMuckToggleView()->onSwitch()->isOn(), settings.autoMuck());
    EXPECT_EQ(view->neverRabbitHuntingToggleView()->label()->text(), "NEVER RABBIT HUNTING");
    record({N::updatedGameSetting, N::reloadActiveTable});

    const qint64 id = tessaly::UserManager::shared().currentUser()->id;
    const QString player = QString::number(id);
    // What one click on a row must cause. The stored value is a function because it has to be read
    // after the click, while the two lists are compared whole, so an extra or reordered entry
    // fails as well.
    struct Row {
        ToggleView* row;
        std::function<bool()> stored;
        QStringList sent;
        QStringList posted;
    };
    // The number after updatedGameSetting tells who made the change, and the panel posts 1. Empty
    // seats also reload the table, and that post comes first. Never rabbit hunting posts neither
    // of the recorded notifications and sends nothing of its own.
    const std::vector<Row> rows{
        {view->muteToggleView(), [&] { return settings.isMuted(); }, {}, {"updatedGameSetting 1"}},
        {view->r2tToggleView(), [&] { return settings.R2T(); },
         {"{type : 16, IdPlayer : '" + player + "', Value : 1}"}, {"updatedGameSetting 1"}},
        {view->jump2TableToggleView(), [&] { return settings.jumpToTableTurnedOn(); }, {}, {"updatedGameSetting 1"}},
        {view->showEmptySeatsToggleView(), [&] { return settings.showEmptySeat(); }, {},
         {"reloadActiveTable", "updatedGameSetting 1"}},
        {view->warnWhenFoldingToggleView(), [&] { return settings.warnWhenFolding(); }, {}, {"updatedGameSetting 1"}},
        {view->showWinningAnimationToggleView(), [&] { return settings.showWinningAnimation(); }, {},
         {"updatedGameSetting 1"}},
        {view->neverRabbitHuntingToggleView(), [&] { return settings.neverRabbitHunting(); }, {}, {}},
    };
    for (const Row& row : rows) {
        const QString name = row.row->label()->text();
        posts.clear();
        // The expectation is relative to the state found, so a row may start on or off.
        const bool wasOn = row.row->onSwitch()->isOn();
        QTest::mouseClick(row.row->onSwitch(), Qt::LeftButton);
        EXPECT_EQ(row.row->onSwitch()->isOn(), !wasOn) << name.toStdString();
        // Run it twice is stored only when the server's preferences come back.
        EXPECT_EQ(row.stored(), row.row != view->r2tToggleView() ? !wasOn : wasOn) << name.toStdString();
        // The posts are compared straight after the click, without waiting, so they have to be
        // made while the click is handled.
        EXPECT_EQ(posts, row.posted) << name.toStdString();
        if (!row.sent.isEmpty()) {
            // The message reaches the scripted server some time after the click, so the test waits
            // for it before reading the list. That list has one entry, so the flip may send its
            // message just once.
            ASSERT_TRUE(server.waitForType(16));
            EXPECT_EQ(sentOfType(16), row.sent) << name.toStdString();
        }
    }

    // Auto-muck: sent, then stored.
    posts.clear();
    // The start value comes from the server's preferences, so the expected message is worked out
    // from it: going from on to off sends Value 0, from off to on sends Value 1.
    const bool autoMuck = settings.autoMuck();
    QTest::mouseClick(view->autoMuckToggleView()->onSwitch(), Qt::LeftButton);
    EXPECT_EQ(settings.autoMuck(), !autoMuck);
    ASSERT_TRUE(server.waitForType(601));
    EXPECT_EQ(sentOfType(601),
              QStringList{"{type : 601, IdPlayer : '" + player + "', Value : " + (autoMuck ? "0" : "1") + "}"});
    EXPECT_EQ(posts, QStringList{"updatedGameSetting 1"});

    // The panel's own change and the engine's report reload nothing; the
    // preferences window's change does.
    settings.saveMuteSettingsTo(false);
    // The loop left the mute switch on, and storing off behind its back makes switch and store
    // differ. The switch staying on after the posts with 1 and with no number shows that neither
    // made the panel read the store; the post with 2 turns it off.
    tessaly::postNotification(N::updatedGameSetting, 1);
    tessaly::postNotification(N::updatedGameSetting);
    EXPECT_TRUE(view->muteToggleView()->onSwitch()->isOn());
    tessaly::postNotification(N::updatedGameSetting, 2);
    EXPECT_FALSE(view->muteToggleView()->onSwitch()->isOn());
}

// A reader names a drop-down by its choice (the language's own name) and may
// come to a switch apart from the words beside it: the language drop-down
// and each switch are labelled by their titles, in the language shown.
TEST_F(SettingsPanelTest, RulingTheLanguageDropDownAndEachSwitchAreLabelledByTheirTitles)
{
    SettingView* view = panel();
    ASSERT_NE(view, nullptr);
    // Returns the name of the one label tied to a control. A control without an accessible
    // interface, or with no label or several, yields a text in angle brackets instead, so the
    // comparison fails and says why.
    const auto labelOf = [](QWidget* control) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
        if (!accessible)
            return QStringLiteral("<no interface>");
        // Each relation is a pair of the related interface and the kind of relation, hence
        // first().first for the label itself.
        const auto labelledBy = accessible->relations(QAccessible::Label);
        return labelledBy.size() == 1 ? labelledBy.first().first->text(QAccessible::Name)
                                      : QStringLiteral("<%1 labels>").arg(labelledBy.size());
    };
    // The second language shows that the labels follow a change made while the view exists, and
    // were not just right when it was built.
    for (const char* language : {"en", "de"}) {
        tessaly::Settings::shared().setLanguage(QString::fromLatin1(language));
        tessaly::postNotification(N::languageChange);
        ChangeLanguageView* languageView = view->changeLanguageView();
        EXPECT_EQ(labelOf(languageView->changeButton()), Keys::language()) << language;
        EXPECT_EQ(languageView->label()->text(), Keys::language()) << language;
        for (ToggleView* row : {view->muteToggleView(), view->r2tToggleView(), view->autoMuckToggleView(),
                                view->jump2TableToggleView(), view->showEmptySeatsToggleView(),
                                view->warnWhenFoldingToggleView(), view->showWinningAnimationToggleView(),
                                view->neverRabbitHuntingToggleView()}) {
            // Two empty texts would be equal, so the comparisons that follow need a title that is
            // really there.
            EXPECT_FALSE(row->label()->text().isEmpty()) << language;
            EXPECT_EQ(labelOf(row->onSwitch()), row->label()->text()) << language;
            // The title is drawn in capitals while the accessible name keeps its normal case, so
            // the name is raised to capitals before the two are compared.
            EXPECT_EQ(row->onSwitch()->accessibleName().toUpper(), row->label()->text()) << language;
        }
    }
    // The language lives in the shared settings, so it is put back to English, and the
    // notification makes the views read it again.
    tessaly::Settings::shared().setLanguage(QStringLiteral("en"));
    tessaly::postNotification(N::languageChange);
}

// A reader hears a switch flip as it hears a check box flip: its checked
// state changes, told as it changes, by Space as by a click, off and on.
TEST_F(SettingsPanelTest, EachSwitchFlippedIsHeardAsACheckBox)
{
    VARNEL_ON_THE_ACCESSIBILITY_BUS();
    // Both skin switches have to be on, or the rows for run it twice and for jumping to a table
    // would be disabled and could not be flipped.
    tessaly::Skin::shared().config().r2tEnabled = true;
    tessaly::Skin::shared().config().jumpToTables = true;
    SettingView* view = panel();
    ASSERT_NE(view, nullptr);
    view->window()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
    ReaderEvents reader(true);
    for (ToggleView* row : {view->muteToggleView(), view->r2tToggleView(), view->autoMuckToggleView(),
                            view->jump2TableToggleView(), view->showEmptySeatsToggleView(),
                            view->warnWhenFoldingToggleView(), view->showWinningAnimationToggleView(),
                            view->neverRabbitHuntingToggleView()}) {
        SwitchControl* control = row->onSwitch();
        // Each switch is flipped twice, first by key and then by mouse. That covers both
        // directions, off and on, and leaves the switch as it was found.
        for (const bool byKey : {true, false}) {
            SCOPED_TRACE(row->label()->text().toStdString() + (byKey ? " by Space" : " by a click"));
            // Events of the previous flip must not count towards this one.
            reader.clear();
            const bool wasOn = control->isOn();
            if (byKey) {
                control->setFocus(Qt::TabFocusReason);
                QTest::keyClick(control, Qt::Key_Space);
            } else {
                QTest::mouseClick(control, Qt::LeftButton);
            }
            // Run it twice and auto-muck flip once the server's answer comes.
            ASSERT_TRUE(QTest::qWaitFor([&] { return control->isOn() != wasOn; }, 5000));
            QAccessibleInterface* item = QAccessible::queryAccessibleInterface(control);
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->role(), QAccessible::CheckBox);
            EXPECT_EQ(bool(item->state().checked), control->isOn());
            // Counts just the events in which the checked state of this very control changed, so
            // the focus change made for the key press does not disturb the count. Exactly one is
            // wanted: none would leave the flip unheard, and two would announce it twice.
            int told = 0;
            for (const ReaderEvents::Heard& heard : reader.heard)
                told += heard.type == QAccessible::StateChanged && heard.changed.checked && heard.object == control;
            EXPECT_EQ(told, 1) << reader.all().join(u'\n').toStdString();
        }
    }
}

// A reader keeps the name it last read of each thing it met: a change of
// language made by keyboard in the Language box renames the box's value and
// the menus' items, and each rename is told, in the language chosen.
TEST_F(SettingsPanelTest, EveryNameALanguageSwitchChangesIsToldToAReader)
{
    VARNEL_ON_THE_ACCESSIBILITY_BUS();
    SettingsController* settings = settingsController();
    ASSERT_NE(settings, nullptr);
    PokerRootController* root = delegate->rootController();
    // The tab is found by its controller and not by a fixed number, so the order of the tabs may
    // change.
    root->setSelectedIndex(int(root->tabControllers().indexOf(settings)));
    root->showSelectedTab();
    QWidget* window = delegate->mainWindow();
    // Keyboard focus belongs to the active window, so the window has to be active before the box
    // is given focus.
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    PopupButton* box = settings->setting()->changeLanguageView()->changeButton();
    ASSERT_TRUE(box->isVisible());
    box->setFocus(Qt::TabFocusReason);

    // The names a reader meets in the box and the menu bar with its menus'
    // items, by the item a reader knows.
    const auto names = [&] {
        // Keyed by the accessible id, so that the names taken before and after a switch can be
        // matched item by item although the texts themselves change.
        QHash<QAccessible::Id, QString> out;
        QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(delegate->mainWindow()->menuBar());
        QList<QAccessibleInterface*> all = readerDescendants(bar);
        all << bar << QAccessible::queryAccessibleInterface(box);
        for (QAccessibleInterface* item : std::as_const(all))
            if (item && item->isValid())
                out.insert(QAccessible::uniqueId(item), item->text(QAccessible::Name));
        return out;
    };
    // The keys walk the list from English: Down to Spanish, Down to German, Up to Spanish again,
    // and Home to the first entry. The walk ends on English, so the language is left as it
    // started.
    const struct {
        Qt::Key key;
        const char* language;
        const char* box;
    } steps[] = {{Qt::Key_Down, "es", "Español"}, {Qt::Key_Down, "de", "Deutsch"}, {Qt::Key_Up, "es", "Español"},
                 {Qt::Key_Home, "en", "English"}};
    int renamed = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.language);
        // The old names have to be taken before the key is pressed, and the new ones after the
        // pending events have run; otherwise a rename could be missed or seen half done.
        const QHash<QAccessible::Id, QString> before = names();
        ReaderEvents reader(true);
        QTest::keyClick(box, step.key);
        ASSERT_EQ(tessaly::Settings::shared().currentLanguage(), QString::fromLatin1(step.language));
        QCoreApplication::processEvents();
        const QHash<QAccessible::Id, QString> after = names();
        // A later event for the same item replaces the earlier one, so what counts is the last
        // name a reader was told.
        QHash<QAccessible::Id, QString> told;
        for (const ReaderEvents::Heard& heard : reader.heard)
            if (heard.type == QAccessible::NameChanged && heard.id)
                told.insert(heard.id, heard.name);
        QStringList untold;
        // Goes over the items that exist now. One that is new since the switch, or whose name
        // stayed the same, owes the reader nothing and is skipped; each other one must have been
        // told with exactly its present name.
        for (auto it = after.cbegin(); it != after.cend(); ++it) {
            const auto was = before.constFind(it.key());
            if (was == before.cend() || *was == it.value())
                continue;
            ++renamed;
            // The fallback text stands for an item never mentioned. An item told with an outdated
            // name lands in the same list, together with what was heard.
            if (told.value(it.key(), QStringLiteral("<untold>")) != it.value())
                untold << *was + QStringLiteral(" -> ") + it.value() + QStringLiteral(" (heard: ") +
                              told.value(it.key(), QStringLiteral("nothing")) + u')';
        }
        EXPECT_TRUE(untold.isEmpty()) << untold.join(u'\n').toStdString();
        QAccessibleInterface* item = QAccessible::queryAccessibleInterface(box);
        EXPECT_EQ(item->text(QAccessible::Name), QString::fromUtf8(step.box));
        EXPECT_EQ(told.value(QAccessible::uniqueId(item)), QString::fromUtf8(step.box)) << "the box's new value";
        // The Preferences item is found by its menu role, because its text is the very thing that
        // changes with the language.
        const QAction* preferences = nullptr;
        for (QAction* action : delegate->mainWindow()->menuBar()->actions())
            if (action->menuRole() == QAction::PreferencesRole)
                preferences = action;
        ASSERT_NE(preferences, nullptr);
        EXPECT_EQ(preferences->text(), Keys::preferences());
    }
    // Four switches with at least four renames each make 16. Without this bound the loop would
    // also pass if no name had changed at all.
    EXPECT_GE(renamed, 4 * 4) << "the box and the menus' items, at each switch";
}

// The skin treats its rows in two ways: a forbidden game setting stays in view but disabled, while
// sections the skin does not have are hidden.
TEST_F(SettingsPanelTest, SkinSwitchesDisableRowsAndHideSections)
{
    tessaly::SkinConfiguration& skin = tessaly::Skin::shared().config();
    skin.r2tEnabled = false;
    skin.jumpToTables = false;
    skin.hasExclusion = false;
    skin.mobileVerificationEnabled = false;
    skin.governmentIDVerificationEnabled = false;
    // A view of the test's own is built after the skin is set, so it comes up with these values in
    // place.
    SettingView view;
    // isVisible() is false for every child of a window not yet shown, so without this the checks
    // for hidden sections would prove nothing.
    view.show();
    EXPECT_FALSE(view.r2tToggleView()->onSwitch()->isEnabled());
    EXPECT_FALSE(view.jump2TableToggleView()->onSwitch()->isEnabled());
    EXPECT_TRUE(view.muteToggleView()->onSwitch()->isEnabled());
    EXPECT_FALSE(view.exclusionButton()->isVisible());
    EXPECT_FALSE(view.verificationTitle()->isVisible());
    // A click on the disabled switch must leave it off.
    QTest::mouseClick(view.r2tToggleView()->onSwitch(), Qt::LeftButton);
    EXPECT_FALSE(view.r2tToggleView()->onSwitch()->isOn());
}

// Both screens work on the same shared settings and tell each other by updatedGameSetting, whose
// number names the sender: 1 for the panel, 2 for the preferences window. Each one takes over the
// other's changes.
TEST_F(SettingsPanelTest, PreferencesWindowAndPanelFollowEachOther)
{
    tessaly::Skin::shared().config().r2tEnabled = true;
    SettingView* view = panel();
    delegate->showPreferences();
    ContentWindow* window = delegate->preferencesWindow();
    ASSERT_NE(window, nullptr);
    auto* preferences = qobject_cast<PreferencesController*>(window->contentController());
    ASSERT_NE(preferences, nullptr);
    PreferencesGameSettingsController* page = preferences->gameSettings();
    EXPECT_EQ(window->windowTitle(), "Preferences");
    EXPECT_EQ(page->autoMuckBtn()->isChecked(), tessaly::Settings::shared().autoMuck());
    EXPECT_FALSE(page->runTwiceBtn()->isChecked());
    record({N::updatedGameSetting, N::reloadActiveTable});

    const QString player = QString::number(tessaly::UserManager::shared().currentUser()->id);
    // Unlike the panel's switch, this box stores run it twice at once, without waiting for the
    // server's preferences, and sends the same message.
    page->runTwiceBtn()->click();
    EXPECT_TRUE(tessaly::Settings::shared().R2T());
    ASSERT_TRUE(server.waitForType(16));
    EXPECT_EQ(sentOfType(16), QStringList{"{type : 16, IdPlayer : '" + player + "', Value : 1}"});
    EXPECT_TRUE(view->r2tToggleView()->onSwitch()->isOn());

    page->showEmptySeatsBtn()->click();
    // The list was not cleared after the run-twice click, so its first entry belongs to that one.
    // The empty-seats click adds the other two, again with the table reload ahead of the update.
    EXPECT_EQ(posts, (QStringList{"updatedGameSetting 2", "reloadActiveTable", "updatedGameSetting 2"}));
    EXPECT_TRUE(view->showEmptySeatsToggleView()->onSwitch()->isOn());

    // The panel's change shows in the window; the engine's report does not.
    QTest::mouseClick(view->muteToggleView()->onSwitch(), Qt::LeftButton);
    EXPECT_TRUE(page->muteButton()->isChecked());
    // The setting is changed in the store alone and then reported without a number, so the box
    // staying unchecked shows that the window did not read it again.
    tessaly::Settings::shared().saveWarnWhenFoldingTo(true);
    tessaly::postNotification(N::updatedGameSetting);
    EXPECT_FALSE(page->warnWhenFoldingBtn()->isChecked());

    // A second command raises the same window.
    delegate->showPreferences();
    EXPECT_EQ(delegate->preferencesWindow(), window);
}

TEST_F(SettingsPanelTest, RulingThePreferencesWindowOffersEveryGameSettingOfThePanel)
{
    SettingView* view = panel();
    delegate->showPreferences();
    ContentWindow* window = delegate->preferencesWindow();
    ASSERT_NE(window, nullptr);
    PreferencesGameSettingsController* page =
        qobject_cast<PreferencesController*>(window->contentController())->gameSettings();
    QStringList shown;
    // boxes() is walked in its own order, so the list compared below fixes the order of the
    // settings as well as their wording. Boxes hidden within the window are left out.
    for (QCheckBox* box : page->boxes())
        if (box->isVisibleTo(window))
            shown << box->text();
    EXPECT_EQ(shown, (QStringList{"Mute sounds", "Run twice", "Muck cards", "Jump to the table that needs my action",
                                  "Show empty seat", "Warn when folding", "Show winning animation",
                                  "Never Rabbit Hunting"}));

    // The two the window lacked store their setting and tell the panel.
    record({N::updatedGameSetting});
    // panel() stored the winning animation as off, so this click turns it on.
    page->showWinningAnimationBtn()->click();
    EXPECT_TRUE(tessaly::Settings::shared().showWinningAnimation());
    EXPECT_TRUE(view->showWinningAnimationToggleView()->onSwitch()->isOn());
    page->neverRabbitHuntingBtn()->click();
    EXPECT_TRUE(tessaly::Settings::shared().neverRabbitHunting());
    EXPECT_TRUE(view->neverRabbitHuntingToggleView()->onSwitch()->isOn());
    // Each of the two clicks posts once, with the window's number 2. The panel's own row for never
    // rabbit hunting posts nothing when clicked there.
    EXPECT_EQ(posts, (QStringList{"updatedGameSetting 2", "updatedGameSetting 2"}));
    // And follow the panel's changes.
    QTest::mouseClick(view->showWinningAnimationToggleView()->onSwitch(), Qt::LeftButton);
    EXPECT_FALSE(page->showWinningAnimationBtn()->isChecked());
}

TEST_F(SettingsPanelTest, RulingThePreferencesWindowWearsTheApplicationsColoursAndClosesWithoutAWindowManager)
{
    delegate->showPreferences();
    // The guarded pointer turns null when the window is destroyed, which is how the closing is
    // observed further down.
    QPointer<ContentWindow> window = delegate->preferencesWindow();
    ASSERT_NE(window, nullptr);
    auto* preferences = qobject_cast<PreferencesController*>(window->contentController());
    PreferencesGameSettingsController* page = preferences->gameSettings();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // The page's margin is the application's dark blue, not a white sheet;
    // the boxes' words are light on their dark rows.
    const QImage picture = window->grab().toImage();
    const QPoint margin = page->view()->mapTo(window, QPoint(4, 4));
    // The picture is measured in device pixels and the margin in window points, so the point is
    // scaled: at a ratio of 2, point (10, 20) is read at pixel (20, 40). Comparing names leaves
    // transparency out of it.
    EXPECT_EQ(picture.pixelColor(margin * picture.devicePixelRatio()).name(),
              tessaly::Colors::navigationSolid().name());
    // Lightness runs from 0 to 255, so more than 200 means nearly white words.
    EXPECT_GT(page->muteButton()->palette().color(QPalette::WindowText).lightness(), 200);

    // Every stop of the window shows where the keyboard is.
    EXPECT_EQ(tessaly::testing::stopsWithoutVisibleFocus(window).join(u'\n').toStdString(), "");

    // Its own close button, and Escape, close it.
    ASSERT_NE(preferences->closeButton(), nullptr);
    EXPECT_TRUE(preferences->closeButton()->isVisibleTo(window));
    EXPECT_EQ(preferences->closeButton()->accessibleName(), "Close");
    QTest::mouseClick(preferences->closeButton(), Qt::LeftButton);
    // The window may be destroyed after the click has returned, so its end is waited for.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }, 5000));

    // The first window is gone, so the command has to make a new one, and the pointer is taken
    // afresh.
    delegate->showPreferences();
    window = delegate->preferencesWindow();
    ASSERT_NE(window, nullptr);
    // The key goes to the widget that has focus, as it would from a keyboard, or to the window
    // itself when none has.
    QTest::keyClick(window->focusWidget() ? window->focusWidget() : window.data(), Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }, 5000));
}

// Runs the password page twice. First the current password is wrong and the new one too short: the
// wrong one is reported and nothing is sent. Then all is in order, and the change goes to the
// server and the new password into the settings' memory, but not into their file.
TEST_F(SettingsPanelTest, PasswordChangeSendsTheTypedCurrentPasswordAndKeepsTheNewOneInMemory)
{
    ChangePasswordView* page = panel()->changePassView();
    for (CoolEditableTextField* field : {page->currentPass(), page->newPass(), page->confirmPass()})
        EXPECT_EQ(field->echoMode(), QLineEdit::Password);
    QTest::keyClicks(page->currentPass(), QStringLiteral("not it"));
    QTest::keyClicks(page->newPass(), QStringLiteral("abc"));
    QTest::keyClicks(page->confirmPass(), QStringLiteral("abc"));
    QTest::mouseClick(page->submitButton(), Qt::LeftButton);
    auto* popup = delegate->rootController()->view()->findChild<OstrelMessagePopup*>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->mainLabel()->text(), OstrelMessagePopup::messageMarkup(Keys::error(), Keys::wrongPassword()));
    // A check that fails on the page has to stop the request before it leaves.
    EXPECT_TRUE(sentOfType(203).isEmpty());

    // setText replaces what was typed in the first attempt, where further key clicks would be
    // added to it.
    page->currentPass()->setText(QStringLiteral("demo pw"));
    // The messages put their text values in single quotes, so a password with quotes and a space
    // shows that it arrives whole.
    page->newPass()->setText(QStringLiteral("n3w 'pw'"));
    page->confirmPass()->setText(QStringLiteral("n3w 'pw'"));
    QTest::mouseClick(page->submitButton(), Qt::LeftButton);
    ASSERT_TRUE(server.waitForType(203));
    QJsonObject change;
    // Keeps the fields of the last request of type 203. If there were none, the object would stay
    // empty and the comparisons below would fail.
    for (const auto& request : server.receivedRequests()) {
        if (request.fields.value("type").toInteger() == 203)
            change = request.fields;
    }
    // The order is easily mistaken: Str2 carries the current password and Str1 the new one.
    EXPECT_EQ(change.value("Str2").toString(), "demo pw");
    EXPECT_EQ(change.value("Str1").toString(), "n3w 'pw'");
    EXPECT_EQ(tessaly::Settings::shared().tempPassword(), "n3w 'pw'");
    QFile file(settingsPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Just the start of the password is looked for, so quotes written in an escaped form could not
    // hide it.
    EXPECT_FALSE(file.readAll().contains("n3w"));
}

} // namespace
} // namespace varnel::testing
