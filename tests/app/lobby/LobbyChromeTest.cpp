// The lobby's surroundings: the main window's header, the footer of support
// links, the currency switch, the feature and tab buttons, the section title
// and the balance row.
#include "tests/app/shell/ShellFixture.h"

#include "app/controls/Button.h"
#include "app/controls/ClickableAspectImage.h"
#include "app/controls/FittingImage.h"
#include "app/controls/GameModeButton.h"
#include "app/controls/LabelText.h"
#include "app/controls/LobbyFeatureButton.h"
#include "app/controls/SectionTitleView.h"
#include "app/lobby/CurrencyButton.h"
#include "app/lobby/LobbyCurrencyView.h"
#include "app/lobby/LobbyFooterView.h"
#include "app/lobby/LobbyOptionsSettingsCell.h"
#include "app/lobby/LobbyProfileViewCell.h"
#include "app/lobby/LobbySelectionDelegate.h"
#include "app/lobby/LobbyTopHeader.h"
#include "engine/foundation/Colors.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/Language.h"
#include "engine/foundation/Localization.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/NotificationCenter.h"
#include "engine/foundation/Settings.h"
#include "engine/foundation/LinkOpener.h"
#include "engine/lobby/PokerFilters.h"

#include <QAccessible>
#include <QComboBox>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace varnel::testing {
namespace {

// Stands in for the engine's link opener, so a click that would open an address adds it to a list
// instead. The tests compare the whole list, which makes both the order of the clicks and the
// absence of a refused address count.
class RecordingLinkOpener : public tessaly::LinkOpener {
public:
    bool open(const QUrl& url) override
    {
        opened << url;
        // No address is turned down here, so one that is missing from the list was held back by
        // the control before it reached the opener.
        return true;
    }
    QList<QUrl> opened;
};

// Serves as the header's delegate and keeps the reported indexes in order, so a test can tell a
// reported choice from a silent one. Showing the tab is left empty, since these tests need no
// pages behind the header.
class RecordingSelection : public LobbySelectionDelegate {
public:
    void setSelectedIndex(int index) override { chosen << index; }
    void showSelectedTab() override {}
    QList<int> chosen;
};

class LobbyChromeTest : public ShellFixture {
protected:
    // Hands the opener to the engine and returns a plain pointer for reading the list. The engine
    // owns the object from then on, so the pointer must not be deleted and holds only while the
    // engine keeps this opener.
    RecordingLinkOpener* installLinks()
    {
        auto opener = std::make_unique<RecordingLinkOpener>();
        // Taken before the move, because the unique_ptr is null once it has been handed over.
        RecordingLinkOpener* links = opener.get();
        engine().provide<tessaly::LinkOpener>(std::move(opener));
        return links;
    }

    // The press and release are delivered to the very widget passed in, at its centre. Which
    // widget a test names therefore matters: an icon and the label beside it are separate targets.
    static void click(QWidget* widget)
    {
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }

    // A shown header, with or without a cashier, telling the selection.
    static std::unique_ptr<LobbyTopHeader> shownHeader(bool hasCashier, RecordingSelection& selection)
    {
        // Set before the header is built, so that the header and a later call of the static
        // sectionKeys() see the same setting.
        tessaly::Skin::shared().config().hasCashier = hasCashier;
        auto header = std::make_unique<LobbyTopHeader>();
        header->resize(1024, 50);
        header->show();
        // Set after the header is built and shown, so a selection made while it starts up stays
        // out of the record and the tests can expect exactly their own clicks. The header gets a
        // bare pointer, so callers declare the selection before the header, to have it destroyed
        // after.
        header->setDelegate(&selection);
        return header;
    }
};

// Runs once without a cashier and once with one. Cells 0, 1 and 2 exist among three sections as
// well as among four, so the same steps serve both runs. A click must move the selection and tell
// the delegate, while selectItem() must only move it.
TEST_F(LobbyChromeTest, HeaderSectionsFollowTheCashierAndReportClicksOnly)
{
    for (bool hasCashier : {false, true}) {
        SCOPED_TRACE(hasCashier);
        RecordingSelection selection;
        const std::unique_ptr<LobbyTopHeader> shown = shownHeader(hasCashier, selection);
        LobbyTopHeader& header = *shown;
        const QStringList keys = LobbyTopHeader::sectionKeys();
        ASSERT_EQ(keys.size(), hasCashier ? 4 : 3);
        // With a cashier its key stands second of four; without one indexOf() gives -1. Index 2
        // need not mean the same section in both runs, which is why the steps below go by
        // position.
        EXPECT_EQ(keys.indexOf(QStringLiteral("LABEL.CASHIER")), hasCashier ? 1 : -1);
        EXPECT_EQ(header.cell(0)->titleLabel()->text(), QStringLiteral("Lobby"));
        EXPECT_TRUE(header.cell(0)->isSelected());
        EXPECT_TRUE(header.cell(0)->bottomSeparator()->isVisibleTo(header.cell(0)));

        click(header.cell(2));
        EXPECT_EQ(selection.chosen, QList<int>{2});
        EXPECT_EQ(header.currentSelectedIndex(), 2);
        // isVisibleTo() asks whether the underline is hidden within its own cell, whatever the
        // state of the window around it.
        EXPECT_FALSE(header.cell(0)->bottomSeparator()->isVisibleTo(header.cell(0)));

        // Chosen from elsewhere, the delegate is not told.
        header.selectItem(1);
        // Had selectItem() reported its choice, the list would now read 2, 1.
        EXPECT_EQ(selection.chosen, QList<int>{2});
        EXPECT_TRUE(header.cell(1)->isSelected());
        // Cell 2 lost the selection to cell 1 and is back in the normal colour, which is the
        // starting point the hover check below needs.
        EXPECT_EQ(header.cell(2)->titleLabel()->textColor(), LobbyOptionsSettingsCell::normalTitleColor());

        // Hovering paints a title in the highlight colour until the pointer leaves.
        const QPoint over = header.cell(2)->mapTo(&header, header.cell(2)->rect().center());
        // updateHover() takes a point in the header's own coordinates, hence the mapping from the
        // cell above.
        header.updateHover(over);
        EXPECT_EQ(header.cell(2)->titleLabel()->textColor(), LobbyOptionsSettingsCell::highlightedTitleColor());
        // A point left of and above the header lies in no cell, as when the pointer has left it.
        header.updateHover(QPoint(-5, -5));
        EXPECT_EQ(header.cell(2)->titleLabel()->textColor(), LobbyOptionsSettingsCell::normalTitleColor());
    }
}

// A screen reader finds the sections as page tabs, the current one
// selected; its press, or its toggle, chooses the section as a click does
// (a toggle once only underlined the tab and left the page on screen).
TEST_F(LobbyChromeTest, AReaderChoosesASectionAsAClickDoes)
{
    // Built with the cashier, so the header has four sections and cells 0 to 2 are all there to be
    // queried.
    RecordingSelection selection;
    const std::unique_ptr<LobbyTopHeader> shown = shownHeader(true, selection);
    LobbyTopHeader& header = *shown;
    QAccessibleInterface* lobby = QAccessible::queryAccessibleInterface(header.cell(0));
    QAccessibleInterface* settings = QAccessible::queryAccessibleInterface(header.cell(2));
    ASSERT_TRUE(lobby && settings);
    EXPECT_EQ(settings->role(), QAccessible::PageTab);
    EXPECT_EQ(settings->text(QAccessible::Name), header.cell(2)->titleLabel()->text());
    EXPECT_TRUE(lobby->state().selected);
    EXPECT_FALSE(settings->state().selected);
    struct Case {
        const char* action;
        int section;
    };
    // Section 0 is selected at first, then 2, then 1, so each action starts on a tab that is not
    // selected and has to move the selection itself.
    for (const Case& c : {Case{"Toggle", 2}, Case{"Press", 1}}) {
        SCOPED_TRACE(c.action);
        QAccessibleInterface* tab = QAccessible::queryAccessibleInterface(header.cell(c.section));
        // doAction() returns nothing, so the name is checked first; otherwise an action the tab
        // does not offer would show up merely as a selection that failed to move.
        ASSERT_TRUE(tab->actionInterface()->actionNames().contains(QString::fromLatin1(c.action)));
        tab->actionInterface()->doAction(QString::fromLatin1(c.action));
        EXPECT_EQ(selection.chosen.last(), c.section) << "the section is shown";
        EXPECT_EQ(header.currentSelectedIndex(), c.section);
        EXPECT_TRUE(tab->state().selected);
    }
}

// Builds two headers in turn, one without help options and one with them, each after the
// configuration it is meant to show has been set.
TEST_F(LobbyChromeTest, HeaderHelpMenuRakebackAndFeatureButtons)
{
    RecordingLinkOpener* links = installLinks();
    auto& config = tessaly::Skin::shared().config();
    {
        config.helpOptions.reset();
        LobbyTopHeader header;
        header.resize(1024, 50);
        header.show();
        EXPECT_EQ(header.helpActionButton(), nullptr);
        // Without a help menu the version text sits in the middle of the 50 pixel header, at 25.
        // With the menu above it, the second header expects it at 35.
        EXPECT_NEAR(header.versionNumLabel()->geometry().center().y(), 25, 1);
        EXPECT_TRUE(header.rakebackButton()->isVisibleTo(&header));
        EXPECT_EQ(header.replayerButtonView()->label()->text(), QStringLiteral("Hand history"));
        EXPECT_EQ(header.resizeButtonView()->label()->text(), QStringLiteral("Resize"));
        // Any other skin never shows the notice.
        header.updateRakebackLabel();
        EXPECT_FALSE(header.rakebackAvailableLabel()->isVisibleTo(&header));
    }
    // One web address and two addresses of other schemes. All three are activated below, and just
    // the first may reach the opener.
    config.helpOptions = QList<tessaly::SkinConfiguration::HelpOption>{
        {QStringLiteral("FAQ"), QStringLiteral("https://help.example.com/faq")},
        {QStringLiteral("Bad"), QStringLiteral("javascript:alert(1)")},
        {QStringLiteral("Files"), QStringLiteral("file:///etc/passwd")}};
    config.hidePointsAndUnlock = true;
    LobbyTopHeader header;
    header.resize(1024, 50);
    header.show();
    ASSERT_NE(header.helpActionButton(), nullptr);
    EXPECT_EQ(header.helpActionButton()->itemText(0), QStringLiteral("Help"));
    EXPECT_NEAR(header.versionNumLabel()->geometry().center().y(), 35, 1);
    // The pull-down: 54 wide from 6 below the top, over the version text.
    const QRect menu = header.helpActionButton()->geometry();
    EXPECT_EQ(menu.top(), 6);
    EXPECT_EQ(menu.width(), 54);
    EXPECT_NEAR(menu.center().x(), header.versionNumLabel()->geometry().center().x(), 1);
    // QRect::bottom() is the last row inside the rectangle, so adding 1 gives the edge below it.
    // Starting at 6, the menu can be at most 19 high to end by 25.
    EXPECT_LE(menu.bottom() + 1, 25);
    EXPECT_FALSE(header.rakebackButton()->isVisibleTo(&header));
    EXPECT_TRUE(header.ticketsButton()->isVisibleTo(&header));
    // Item 0 is the menu's title, so option n of the list is item n + 1: 1 is the FAQ, 2 and 3 are
    // the refused addresses. The title comes last, to show that choosing it opens nothing.
    // Emitting the signal stands for a choice without popping up the list.
    for (int index : {1, 2, 3, 0})
        emit header.helpActionButton()->activated(index);
    EXPECT_EQ(links->opened, QList<QUrl>{QUrl(QStringLiteral("https://help.example.com/faq"))});
}

// In every language the skin offers, the header's help menu, Resize and
// Hand history read in that language, whole (never cut to "Größe an…"),
// clear of the buttons beside them; a switch of language renames them.
TEST_F(LobbyChromeTest, HeaderFeatureCaptionsAndHelpFollowTheLanguageWhole)
{
    auto& config = tessaly::Skin::shared().config();
    config.helpOptions = QList<tessaly::SkinConfiguration::HelpOption>{
        {QStringLiteral("FAQ"), QStringLiteral("https://example.com/faq")}};
    // One header lives through all the languages, so each pass checks that existing controls are
    // renamed and laid out again, not that a new header starts out right.
    LobbyTopHeader header;
    header.resize(1024, 50);
    header.show();
    ASSERT_NE(header.helpActionButton(), nullptr);
    for (tessaly::Language language : config.languages) {
        SCOPED_TRACE(tessaly::code(language).toStdString());
        // The setting is changed before the notice is posted, so listeners that look up their
        // texts find the new language. The checks follow without waiting, so the renaming must be
        // done when the post returns.
        tessaly::Settings::shared().setLanguage(tessaly::code(language));
        tessaly::postNotification(tessaly::NotificationNames::languageChange);
        EXPECT_EQ(header.helpActionButton()->itemText(0), tessaly::LocalizationKeys::help());
        EXPECT_EQ(header.helpActionButton()->accessibleName(), tessaly::LocalizationKeys::help());
        // The title fits the field the pull-down draws it in, uncut.
        const QComboBox* help = header.helpActionButton();
        // The style is asked for the edit field alone, because the pull-down's full width also
        // covers its frame and arrow and would let a clipped title pass.
        QStyleOptionComboBox option;
        option.initFrom(help);
        option.currentText = help->itemText(0);
        const QRect field = help->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, help);
        EXPECT_GE(field.width(), help->fontMetrics().horizontalAdvance(help->itemText(0)));
        EXPECT_LE(help->geometry().right(), header.width());
        EXPECT_LT(header.ticketsButton()->geometry().right(), help->geometry().left());
        for (LobbyFeatureButton* button : {header.resizeButtonView(), header.replayerButtonView()}) {
            LabelText* caption = button->label();
            SCOPED_TRACE(caption->text().toStdString());
            // A label at least as wide as its size hint has room for its whole caption; a narrower
            // one would have to cut it.
            EXPECT_GE(caption->width(), caption->sizeHint().width());
            EXPECT_LE(button->geometry().right(), header.rakebackButton()->geometry().left());
        }
        EXPECT_EQ(header.resizeButtonView()->label()->text(), tessaly::clean(QStringLiteral("BUTTON.RESIZE")));
    }
}

// Five support addresses of different kinds are set before the footer is built: two web addresses,
// a file, a bare mail address and plain words. The layout is checked first at four widths, then
// every button is clicked once.
TEST_F(LobbyChromeTest, FooterLinksOpenWebAndMailAddressesOnly)
{
    RecordingLinkOpener* links = installLinks();
    auto& support = tessaly::Skin::shared().config().supportLinks;
    support.publicChat = QStringLiteral("https://t.example/room");
    support.webSite = QStringLiteral("http://support.example.com");
    support.twitter = QStringLiteral("file:///home/user/.ssh/id_rsa");
    support.contactEmail = QStringLiteral("help@example.com");
    support.help = QStringLiteral("not an address");

    LobbyFooterView footer;
    const auto& buttons = footer.buttons();
    ASSERT_EQ(buttons.size(), 5);
    // Wide enough, the links keep their widths; narrower (a 1024 window), they
    // all narrow alike and the last one still ends inside the footer.
    for (int width : {1280, 1034, 1024, 600}) {
        // At 1280 and 1034 the buttons must have their listed widths; 1024 and 600 are too narrow
        // for that and force them to shrink.
        SCOPED_TRACE(width);
        footer.resize(width, 36);
        footer.show();
        int right = 0;
        for (int i = 0; i < buttons.size(); ++i) {
            // The running sum is where the previous button ended, so a gap or an overlap of even
            // one pixel fails here.
            EXPECT_EQ(buttons.at(i)->x(), right) << i;
            if (width >= 1034)
                EXPECT_EQ(buttons.at(i)->width(), LobbyFooterView::widths[i]) << i;
            right += buttons.at(i)->width();
            EXPECT_EQ(buttons.at(i)->type(), LobbyFeatureType::big);
        }
        EXPECT_LE(right, width);
        // The row must also fill the footer up to 5 pixels, which leaves room for rounding over
        // the five buttons. At 1024 it has to end between 1019 and 1024, at 600 between 595 and
        // 600, and in a wide footer at 1029 or beyond.
        EXPECT_GE(right, qMin(width, 1034) - 5);
    }
    EXPECT_EQ(footer.generalInfoButton()->label()->text(), QStringLiteral("General: help@example.com"));

    for (LobbyFeatureButton* button : buttons)
        click(button);
    // Five clicks give three addresses, in the order of the buttons. The bare mail address arrives
    // with the mailto scheme added, while the file and the plain words leave no entry.
    EXPECT_EQ(links->opened, (QList<QUrl>{QUrl(QStringLiteral("https://t.example/room")),
                                          QUrl(QStringLiteral("http://support.example.com")),
                                          QUrl(QStringLiteral("mailto:help@example.com"))}));
}

// In every language the skin offers, each support link is as wide as its
// caption needs in a lobby of the usual width ("Salon de discussion public
// (Telegram)" whole in French), and a switch of language widens it at once.
TEST_F(LobbyChromeTest, FooterLinksShowTheirCaptionsWholeInEveryLanguage)
{
    auto& config = tessaly::Skin::shared().config();
    LobbyFooterView footer;
    // The listed widths take up at most 1034 pixels, so at 1280 at least 246 are spare for
    // captions that need more.
    footer.resize(1280, 36);
    footer.show();
    // The same footer goes from one language to the next, so widths must follow the current
    // captions rather than those it was built with.
    for (tessaly::Language language : config.languages) {
        SCOPED_TRACE(tessaly::code(language).toStdString());
        tessaly::Settings::shared().setLanguage(tessaly::code(language));
        tessaly::postNotification(tessaly::NotificationNames::languageChange);
        int right = 0;
        for (LobbyFeatureButton* button : footer.buttons()) {
            LabelText* caption = button->label();
            SCOPED_TRACE(caption->text().toStdString());
            EXPECT_EQ(button->x(), right);
            EXPECT_GE(caption->width(), caption->sizeHint().width());
            right += button->width();
        }
        // Widening one link pushes the later ones to the right, so the end of the row is checked
        // against the footer as well.
        EXPECT_LE(right, footer.width());
    }
}

// Each case builds a fresh switch for one list of skin currencies, then checks three moments:
// after it is built, after a click on an icon, and after a click on the other half's code label.
// The lobby's currency filter and the look of the two halves must agree each time.
TEST_F(LobbyChromeTest, CurrencySwitchPushesItsCurrencyAndShowsWhatTheLobbyLists)
{
    const auto currency = [](qint64 id, const char* code) {
        tessaly::Currency made;
        made.id = id;
        made.code = QString::fromLatin1(code);
        made.name = made.code;
        made.multiplier = 100;
        return made;
    };
    const tessaly::Currency btc = currency(16, "BTC");
    const tessaly::Currency eth = currency(18, "ETH");
    // Reads the shared filter anew on each call. Its value is the currency's id as text, such as
    // "16" for BTC, not the code.
    const auto filter = [] { return tessaly::PokerFilters::shared().getFilters().value(tessaly::PokerFilters::currency); };
    // shown: 0 the first half chosen, 1 the second, -1 neither.
    struct Case {
        const char* name;
        QList<tessaly::Currency> currencies;
        tessaly::Currency current;
        const char* atStart;
        int shownAtStart;
        int clicked; // the half whose icon is clicked
        const char* afterClick;
        int shownAfterClick;
    };
    const tessaly::Currency euro = currency(2, "EUR");
    const Case cases[] = {
        {"both", {btc, eth}, btc, "16", 0, 1, "18", 1},
        // A currency the skin lacks keeps the lobby where it is, and the
        // switch on what the lobby lists.
        {"no ETH", {btc}, btc, "16", 0, 1, "16", 0},
        {"no BTC", {eth}, eth, "18", 1, 0, "18", 1},
        {"neither", {euro}, euro, "2", -1, 1, "2", -1},
    };
    auto& config = tessaly::Skin::shared().config();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        config.currencies = c.currencies;
        tessaly::Skin::shared().setCurrency(c.current);
        // The filter is shared and outlives each case. The first case leaves "18" behind, so it is
        // emptied here; a value found after the view is built was then written for this case.
        tessaly::PokerFilters::shared().pushFilter(tessaly::PokerFilters::currency, QString());

        LobbyCurrencyView view;
        view.resize(174, 50);
        view.show();
        // With -1 both comparisons are false, so both halves must be unselected and grey. The
        // selected index is then not compared, as neither half stands for the current currency.
        const auto expectShown = [&](int shown) {
            EXPECT_EQ(view.firstButton()->isSelected(), shown == 0);
            EXPECT_EQ(view.secondButton()->isSelected(), shown == 1);
            EXPECT_EQ(view.firstButton()->textLabel()->textColor(), shown == 0 ? config.colors.textColor : QColor(Qt::gray));
            EXPECT_EQ(view.secondButton()->textLabel()->textColor(), shown == 1 ? config.colors.textColor : QColor(Qt::gray));
            if (shown >= 0)
                EXPECT_EQ(view.selectedIndex(), shown);
        };
        EXPECT_EQ(filter(), QString::fromLatin1(c.atStart)) << "written at once, by id";
        expectShown(c.shownAtStart);

        // The icon is the part that takes clicks. In the first case the second icon moves the
        // filter from "16" to "18"; in "no ETH" the same click must leave it at "16" with the
        // first half still chosen.
        click((c.clicked == 0 ? view.firstButton() : view.secondButton())->image());
        EXPECT_EQ(filter(), QString::fromLatin1(c.afterClick));
        expectShown(c.shownAfterClick);

        // Aimed at the half not clicked before, so a label that did react would be noticed: in the
        // first case the filter would fall back from "18" to "16".
        click((c.clicked == 0 ? view.secondButton() : view.firstButton())->textLabel());
        EXPECT_EQ(filter(), QString::fromLatin1(c.afterClick)) << "the code label takes no clicks";
        expectShown(c.shownAfterClick);
    }
}

TEST_F(LobbyChromeTest, ButtonsCellsAndTitles)
{
    // Feature button: the action runs on release; the type keeps the font.
    LobbyFeatureButton feature;
    feature.resize(130, 21);
    feature.show();
    int runs = 0;
    // The callback counts its runs, so the check after the click catches an action that runs twice
    // as well as one that never runs.
    feature.configure(QStringLiteral("Resize"), QPixmap(8, 8), Qt::red, [&] { ++runs; });
    EXPECT_EQ(feature.label()->font(), tessaly::Fonts::customFont(13));
    for (LobbyFeatureType type : {LobbyFeatureType::big, LobbyFeatureType::small}) {
        feature.setType(type);
        EXPECT_EQ(feature.label()->font(), tessaly::Fonts::customFont(13));
    }
    click(&feature);
    EXPECT_EQ(runs, 1);
    // The colour passed to configure() must survive the two changes of type and the click.
    EXPECT_EQ(feature.label()->textColor(), QColor(Qt::red));

    // Tab button: selected and back.
    GameModeButton tab;
    tab.resize(140, 46);
    tab.show();
    int clicks = 0;
    tab.setOnClick([&] { ++clicks; });
    tab.setSelected(true);
    EXPECT_EQ(tab.titleLabel()->textColor(), QColor(Qt::white));
    // Selected first and then unselected, so the grey background and inactive text are shown to be
    // restored, not merely left from the start.
    tab.setSelected(false);
    EXPECT_EQ(tab.backgroundColor(), tessaly::Colors::greyDarkBg());
    EXPECT_EQ(tab.titleLabel()->textColor(), tessaly::Colors::inactiveText());
    click(&tab);
    EXPECT_EQ(clicks, 1);

    // Skin 113 colours the section titles white and light grey.
    tessaly::Skin::shared().config().skinName = 113;
    // The colour functions are static and take no argument, so the skin must be set in the shared
    // configuration before they are asked.
    EXPECT_EQ(LobbyOptionsSettingsCell::highlightedTitleColor(), QColor(Qt::white));
    EXPECT_EQ(LobbyOptionsSettingsCell::normalTitleColor(), QColor::fromRgbF(0.6, 0.6, 0.6));

    SectionTitleView title;
    title.resize(200, 30);
    title.show();
    EXPECT_EQ(title.titleLabel()->text(), QStringLiteral("Title"));
    // The bottom row of a title 30 high is 29, so the separator lies flush with the lower edge.
    EXPECT_EQ(title.bottomSep()->geometry().bottom(), 29);
    EXPECT_EQ(title.bottomSep()->backgroundColor(), tessaly::Colors::inactiveText());

    LobbyProfileViewCell cell;
    cell.resize(330, LobbyProfileViewCell::rowHeight);
    cell.show();
    EXPECT_EQ(cell.mainLabel()->text(), QStringLiteral("Available"));
    EXPECT_EQ(cell.amountLabel()->text(), QStringLiteral("2500"));
    cell.mainLabel()->setText(QStringLiteral("A caption far longer than its column"));
    // The caption's column stays 100 wide however long the text, so a long caption cannot push the
    // amount aside.
    EXPECT_EQ(cell.mainLabel()->width(), 100);
    // right() is the last column inside the caption, so adding 1 gives its outer edge, and the gap
    // is 20. A caption starting at 10 would end at 109 and put the amount at 130.
    EXPECT_EQ(cell.amountLabel()->x(), cell.mainLabel()->geometry().right() + 1 + 20);
}

} // namespace
} // namespace varnel::testing
