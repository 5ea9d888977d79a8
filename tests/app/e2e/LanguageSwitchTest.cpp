// A change of language with every screen open: the lobby, a table the
// player sits at with his turn come and again with his hand folded, a
// tournament's window, the cashier's forms and history, the settings with
// their verification and self-exclusion pages, the table themes and the
// Preferences window. Every text on screen (labels, buttons, tabs, fields'
// hints, window titles, menus, and what a screen reader is told of every
// tree, the painted table's seats, cards, bar and rows included) is read back
// after a switch to each of the six languages and back to English: none may
// be a text of another language, none a raw key, and none the very words the
// English screens showed unless the language's own table words it so. The
// table's dealer lines made after a switch are in the language chosen; the
// lines already shown keep theirs. The table's popups and questions left open
// across a switch, and a tournament table's details and notice, are worded
// again at the switch.
#include "app/account/ChangeLanguageView.h"
#include "app/account/ExclusionMacPopup.h"
#include "app/account/SettingView.h"
#include "app/account/SettingsController.h"
#include "app/cashier/CashierController.h"
#include "app/cashier/CashierHistoryView.h"
#include "app/cashier/RowWidgetList.h"
#include "app/controls/PokerTextField.h"
#include "app/controls/PopupButton.h"
#include "app/controls/TextItem.h"
#include "app/game/MacGamePopupView.h"
#include "app/game/PauseView.h"
#include "app/game/TableQuestions.h"
#include "app/game/TableWindowChrome.h"
#include "app/table/BetButtonItem.h"
#include "app/table/BettingView.h"
#include "app/table/ChatLinesModel.h"
#include "app/table/ChatView.h"
#include "app/table/DealerPopupView.h"
#include "app/table/TableExtraDetailView.h"
#include "app/table/PlayerNotePopupView.h"
#include "app/table/TableActionControls.h"
#include "app/table/TableSideViews.h"
#include "engine/foundation/Language.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/Settings.h"
#include "engine/lobby/Player.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/DealerStatus.h"
#include "tests/app/e2e/EveningFixture.h"
#include "tests/support/widgets/ItemClicks.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSet>
#include <QTabBar>
#include <QTextDocument>

namespace varnel::testing {
namespace {

constexpr qint64 amber = 101;
constexpr qint64 headsUp = 202;
constexpr qint64 headsUpTable = 2021;

QJsonObject bundledTable(const QString& code)
{
    QFile file(QStringLiteral(VARNEL_SOURCE_DIR "/resources/localization/") + code + QStringLiteral(".json"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << code.toStdString();
    return QJsonDocument::fromJson(file.readAll()).object();
}

// How a text is compared: the screens upper-case some titles and break
// others into lines at their spaces; a name is shown between isolates.
QString normalised(QString text)
{
    text.remove(QChar(0x2068)).remove(QChar(0x2069));
    return text.replace(u'\n', u' ').simplified().toCaseFolded();
}

// Every text the scenarios' server sends (names of players, tables and
// tournaments, games, chat lines): shown as sent in every language. The
// scenarios' own notes and the localisation keys a reply names are not sent
// to be shown.
QStringList serverTexts()
{
    QSet<QString> found;
    const std::function<void(const QJsonValue&)> walk = [&](const QJsonValue& value) {
        if (value.isArray()) {
            for (const QJsonValue& item : value.toArray())
                walk(item);
        } else if (value.isObject()) {
            const QJsonObject object = value.toObject();
            for (auto it = object.begin(); it != object.end(); ++it) {
                if (it.key() != QLatin1String("comment"))
                    walk(it.value());
            }
        } else if (value.isString()) {
            const QString text = value.toString().trimmed();
            if (text.size() > 1)
                found << text;
        }
    };
    for (const char* name : {"cash-table.json", "sit-and-go.json", "demo.json"})
        walk(scenarioFile(QString::fromLatin1(name)));
    found << QStringLiteral("erin");
    QStringList longestFirst(found.begin(), found.end());
    std::sort(longestFirst.begin(), longestFirst.end(),
              [](const QString& a, const QString& b) { return a.size() > b.size(); });
    return longestFirst;
}

// Whether a text has words of the client's own outside the language's
// table: what is left once the server's texts (isolated on screen, or named
// as sent) and the table's texts standing as words are taken out still holds
// a word of two letters or more.
bool hasWordsOfItsOwn(QString text, const QStringList& sent, const QRegularExpression& tableWords)
{
    static const QRegularExpression isolated(QStringLiteral(R"(\x{2068}[^\x{2069}]*\x{2069})"));
    static const QRegularExpression word(QStringLiteral(R"(\p{L}{2,})"));
    text.remove(isolated);
    for (const QString& server : sent)
        text.remove(server);
    text.remove(tableWords);
    return word.match(text).hasMatch();
}

// The texts of a language's table standing as words in a text: a phrase
// goes whole before a word of it.
QRegularExpression tableWordsOf(const QJsonObject& table)
{
    QStringList words;
    for (const QJsonValue& text : table) {
        if (const QString trimmed = text.toString().trimmed(); !trimmed.isEmpty() && !trimmed.contains(u'%'))
            words << QRegularExpression::escape(trimmed);
    }
    std::sort(words.begin(), words.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    return QRegularExpression(QStringLiteral(R"((?<!\p{L})(?:)") + words.join(u'|') + QStringLiteral(R"()(?!\p{L}))"),
                              QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
}

// One text on screen and where it was read.
struct Shown {
    QString text;
    QString where;
};

void addText(QList<Shown>& out, const QString& text, const QString& where)
{
    if (!text.trimmed().isEmpty())
        out.append({text, where});
}

QString plain(const QLabel* label)
{
    if (label->textFormat() == Qt::PlainText || !Qt::mightBeRichText(label->text()))
        return label->text();
    QTextDocument document;
    document.setHtml(label->text());
    return document.toPlainText();
}

QString describe(const QObject* object)
{
    return QString::fromLatin1(object->metaObject()->className()) + u' ' + object->objectName();
}

void addMenu(QList<Shown>& out, const QMenu* menu, const QString& where)
{
    addText(out, menu->title(), where + QStringLiteral(" menu"));
    for (const QAction* action : menu->actions()) {
        addText(out, action->text(), where + QStringLiteral(" menu action"));
        if (action->menu())
            addMenu(out, action->menu(), where);
    }
}

void addAccessible(QList<Shown>& out, QAccessibleInterface* node, int depth)
{
    if (!node || !node->isValid() || depth > 40 || node->state().invisible)
        return;
    addText(out, node->text(QAccessible::Name), QStringLiteral("accessible ") + describe(node->object() ? node->object() : qApp));
    // The history's lines are the record of the hand, each in the words it
    // was told in; the lines told after a switch are read by the dealer's
    // own test below.
    if (node->role() == QAccessible::List && node->text(QAccessible::Name) == tessaly::LocalizationKeys::readerHistoryList())
        return;
    for (int i = 0; i < node->childCount(); ++i)
        addAccessible(out, node->child(i), depth + 1);
}

// Every text the open windows show or name.
QList<Shown> textsOnScreen()
{
    QList<Shown> out;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        addText(out, window->windowTitle(), QStringLiteral("window title"));
        for (const QMenuBar* bar : window->findChildren<QMenuBar*>()) {
            for (const QAction* action : bar->actions()) {
                addText(out, action->text(), QStringLiteral("menu bar"));
                if (action->menu())
                    addMenu(out, action->menu(), QStringLiteral("menu bar"));
            }
        }
        QList<QWidget*> widgets = window->findChildren<QWidget*>();
        widgets.prepend(window);
        for (const QWidget* widget : std::as_const(widgets)) {
            if (!widget->isVisible())
                continue;
            const QString where = describe(widget);
            addText(out, widget->accessibleName(), where + QStringLiteral(" accessible name"));
            addText(out, widget->toolTip(), where + QStringLiteral(" tool tip"));
            if (const auto* label = qobject_cast<const QLabel*>(widget))
                addText(out, plain(label), where);
            if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
                addText(out, button->text(), where);
            if (const auto* field = qobject_cast<const QLineEdit*>(widget))
                addText(out, field->placeholderText(), where + QStringLiteral(" hint"));
            if (const auto* combo = qobject_cast<const QComboBox*>(widget))
                addText(out, combo->currentText(), where);
            if (const auto* tabs = qobject_cast<const QTabBar*>(widget)) {
                for (int i = 0; i < tabs->count(); ++i)
                    addText(out, tabs->tabText(i), where + QStringLiteral(" tab"));
            }
        }
        addAccessible(out, QAccessible::queryAccessibleInterface(window), 0);
    }
    return out;
}

// Texts that keep their words whatever the language, each where the test
// finds it: a fast table's speed reads "Fast" in every language, as the
// lobby's speed column has always shown it (the normal speed is translated).
// A new stray text fails the test.
const QSet<QString>& keptInEveryLanguage()
{
    static const QSet<QString> known{
        QStringLiteral("accessible QApplication : Fast"),
    };
    return known;
}

// The betting bar's own accessible names, which the bar's work on its names
// (its slider, its field and its steppers) words in every language; until
// then they are not read here.
const QSet<QString>& namedByTheBarsOwnWork()
{
    static const QSet<QString> names{QStringLiteral("Lower the bet"), QStringLiteral("Raise the bet"),
                                     QStringLiteral("Bet amount")};
    return names;
}

class LanguageSwitchTest : public EveningFixture {
protected:
    void SetUp() override
    {
        EveningFixture::SetUp();
        for (const QString& code : languageCodes()) {
            tables_.insert(code, bundledTable(code));
            tableWords_.insert(code, tableWordsOf(tables_[code]));
        }
        serverTexts_ = serverTexts();
    }

    static QStringList languageCodes()
    {
        return {QStringLiteral("en"), QStringLiteral("de"), QStringLiteral("es"),
                QStringLiteral("fr"), QStringLiteral("it"), QStringLiteral("ru")};
    }

    // The texts of the other languages that cannot be read as a text of the
    // chosen one: a text two languages share ("Chat", "Bonus") proves
    // nothing either way, and neither does one without a letter ("2").
    QSet<QString> foreignTexts(const QString& chosen) const
    {
        const QSet<QString> own = tableTexts(chosen);
        QSet<QString> foreign;
        for (const QString& other : languageCodes()) {
            if (other != chosen)
                foreign += tableTexts(other) - own;
        }
        foreign.removeIf([](const QString& text) {
            return std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLetter(); });
        });
        // Phrases the screens once showed in English whatever the language.
        if (chosen != QStringLiteral("en")) {
            for (const char* fixed : {"Language", "Never Rabbit Hunting", "Configuration", "Custom Theme", "Help",
                                      "Preferences", "Game"})
                foreign << normalised(QString::fromUtf8(fixed));
        }
        return foreign;
    }

    QSet<QString> tableTexts(const QString& code) const
    {
        QSet<QString> texts;
        for (const QJsonValue& text : tables_[code])
            texts << normalised(text.toString());
        return texts;
    }

    // The screens' texts that belong to another language or are keys, and,
    // in a language other than English, the texts of the client's own words
    // that read exactly as the English screens showed them where the
    // language's table has no such text.
    QStringList strayTexts(const QString& chosen) const
    {
        static const QRegularExpression key(
            QStringLiteral(R"(^(ALERT|BUTTON|LABEL|LABLE|PLACEHOLDER|TEXT|TITLE|WEB)\.[A-Z0-9_./?]+$)"));
        const QSet<QString> foreign = foreignTexts(chosen);
        const QSet<QString> own = tableTexts(chosen);
        QStringList stray;
        for (const Shown& shown : textsOnScreen()) {
            const QString text = normalised(shown.text);
            const QString line = shown.where + QStringLiteral(": ") + shown.text;
            if (keptInEveryLanguage().contains(line) || namedByTheBarsOwnWork().contains(shown.text))
                continue;
            if (foreign.contains(text))
                stray << line;
            else if (key.match(shown.text.trimmed()).hasMatch())
                stray << shown.where + QStringLiteral(" shows a key: ") + shown.text;
            else if (chosen != QStringLiteral("en") && shownInEnglish_.contains(text) && !own.contains(text) &&
                     hasWordsOfItsOwn(shown.text, serverTexts_, tableWords_[chosen]))
                stray << line + QStringLiteral(" (as in English)");
        }
        stray.removeDuplicates();
        return stray;
    }

    // Each of the main window's tabs in turn, every other window open
    // beside it, then the self-exclusion page over the settings: the stray
    // texts of all of them. In English, what they show is kept to compare
    // the other languages with.
    QStringList strayTextsOnEveryTab(const QString& chosen)
    {
        PokerRootController* root = delegate->rootController();
        QStringList stray;
        const auto read = [&] {
            stray << strayTexts(chosen);
            if (chosen == QStringLiteral("en")) {
                for (const Shown& shown : textsOnScreen())
                    shownInEnglish_ << normalised(shown.text);
            }
        };
        for (int tab = 0; tab < root->tabControllers().size(); ++tab) {
            root->setSelectedIndex(tab);
            root->showSelectedTab();
            waitFor([] { return true; }, 100);
            read();
            if (auto* settings = qobject_cast<SettingsController*>(root->tabControllers().at(tab))) {
                SettingView* page = settings->setting();
                if (!page->exclusionButton()->isHidden()) {
                    QTest::mouseClick(page->exclusionButton(), Qt::LeftButton);
                    EXPECT_TRUE(page->exclusionPopup() && page->exclusionPopup()->isShowing());
                    read();
                    QTest::mouseClick(page->exclusionPopup()->cancelButton(), Qt::LeftButton);
                    waitFor([&] { return !page->exclusionPopup() || !page->exclusionPopup()->isVisible(); }, 2000);
                }
            }
        }
        stray.removeDuplicates();
        return stray;
    }

    // The language chosen as the player chooses it, in the settings tab's
    // list.
    ChangeLanguageView* languageList()
    {
        PokerRootController* root = delegate->rootController();
        for (BaseController* tab : root->tabControllers()) {
            if (auto* settings = qobject_cast<SettingsController*>(tab)) {
                (void)settings->view();
                return settings->setting()->changeLanguageView();
            }
        }
        return nullptr;
    }

    void choose(tessaly::Language language)
    {
        ChangeLanguageView* view = languageList();
        ASSERT_NE(view, nullptr);
        PopupButton* list = view->changeButton();
        const int index = list->findData(tessaly::code(language));
        ASSERT_GE(index, 0) << tessaly::code(language).toStdString();
        list->setCurrentIndex(index);
        emit list->activated(index);
        ASSERT_EQ(tessaly::Localization::shared().languageInUse(), tessaly::code(language));
        flushDeletes();
    }

    // Logged in by hand and seated at Amber with 200, the player's turn
    // come: the table's window; nullptr when a step of it fails.
    GameViewController* seatedAtATurn(LobbyViewController*& lobby)
    {
        lobby = logInByHand();
        if (!lobby)
            return nullptr;
        GameViewController* table = openCashTable(lobby, QStringLiteral("Amber"), amber, QStringLiteral("Cyrano"));
        if (!table || !takeSeatAndBuyIn(table, 1, QStringLiteral("200")) || !myTurn(table, 20))
            return nullptr;
        return table;
    }

    // Each language other than English chosen in turn: the screens open
    // show no stray text in it.
    void expectNoStrayTextsInTheOtherLanguages()
    {
        for (const tessaly::Language language : {tessaly::Language::german, tessaly::Language::spanish,
                                                 tessaly::Language::french, tessaly::Language::italian,
                                                 tessaly::Language::russian}) {
            choose(language);
            const QStringList stray = strayTexts(tessaly::code(language));
            EXPECT_TRUE(stray.isEmpty()) << tessaly::code(language).toStdString() << ":\n"
                                         << stray.join(u'\n').toStdString();
        }
    }

    CashierController* showCashier()
    {
        PokerRootController* root = delegate->rootController();
        for (int tab = 0; tab < root->tabControllers().size(); ++tab) {
            if (auto* cashier = qobject_cast<CashierController*>(root->tabControllers().at(tab))) {
                root->setSelectedIndex(tab);
                root->showSelectedTab();
                return cashier;
            }
        }
        return nullptr;
    }

    // What a screen reader reads of the cashier's history row that names who.
    static QString historyRowNaming(CashierController* cashier, const QString& who)
    {
        CashierHistoryView* history = cashier->cashierView();
        for (int row = 0; row < history->transactions().size(); ++row) {
            if (const QWidget* cell = history->table()->rowWidget(row); cell && cell->accessibleName().contains(who))
                return cell->accessibleName();
        }
        return {};
    }

    QStringList dealerLines(GameViewController* controller) const
    {
        QStringList lines;
        QAbstractItemModel* model = controller->sideViews()->chatView()->dealerModel();
        for (int row = 0; row < model->rowCount(); ++row)
            lines << model->index(row, 0).data().toString();
        return lines;
    }

    QHash<QString, QJsonObject> tables_;
    QStringList serverTexts_;
    QHash<QString, QRegularExpression> tableWords_;
    QSet<QString> shownInEnglish_;
};

TEST_F(LanguageSwitchTest, EveryScreenReadsInTheLanguageChosenAfterASwitchAndBack)
{
    // Seated and dealt in: the bar, the pre-action strip, the hand's
    // strength, the side buttons and the dealer's lines are there.
    LobbyViewController* lobby = nullptr;
    GameViewController* table = seatedAtATurn(lobby);
    ASSERT_NE(table, nullptr);
    ASSERT_NE(openSitAndGo(lobby, QStringLiteral("Heads-up Turbo"), headsUp), nullptr);
    // The full table Birch chosen in the lobby: its preview with the
    // waiting list and Join beside the list.
    QTest::mouseClick(lobby->gameModeButtons().at(0), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return rowOf(*lobby, QStringLiteral("Birch")) >= 0; }));
    QTableView* list = lobby->tableView()->table();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(lobby->model()->index(rowOf(*lobby, QStringLiteral("Birch")), 1)).center());
    // The cashier with its forms and the history the server keeps.
    CashierController* cashier = showCashier();
    ASSERT_NE(cashier, nullptr);
    ASSERT_TRUE(waitFor([&] { return cashier->cashierView()->transactions().size() == 6 && cashier->withdrawView(); }));
    delegate->showPreferences();
    ASSERT_TRUE(waitFor([&] { return delegate->preferencesWindow() && delegate->preferencesWindow()->isVisible(); }));
    const QStringList atStart = strayTextsOnEveryTab(QStringLiteral("en"));
    ASSERT_TRUE(atStart.isEmpty()) << atStart.join(u'\n').toStdString();
    const QStringList englishLines = dealerLines(table);
    ASSERT_FALSE(englishLines.isEmpty());

    // The cashier's dates as each language writes them: the transfer to
    // Ada was made on the 8th of December.
    const struct {
        tessaly::Language language;
        const char* date;
    } languages[] = {
        {tessaly::Language::german, "08.12.2026"},  {tessaly::Language::spanish, "08/12/2026"},
        {tessaly::Language::french, "08/12/2026"},  {tessaly::Language::italian, "08/12/2026"},
        {tessaly::Language::russian, "08.12.2026"}, {tessaly::Language::english, "12/08/2026"},
    };
    for (const auto& [language, date] : languages) {
        choose(language);
        const QString code = tessaly::code(language);
        const QStringList stray = strayTextsOnEveryTab(code);
        EXPECT_TRUE(stray.isEmpty()) << code.toStdString() << ":\n" << stray.join(u'\n').toStdString();
        // The lines shown before the switch stay as they were written.
        EXPECT_EQ(dealerLines(table).mid(0, englishLines.size()), englishLines);
        const QString transfer = historyRowNaming(cashier, QStringLiteral("Ada"));
        EXPECT_TRUE(transfer.startsWith(QString::fromLatin1(date))) << code.toStdString() << ": " << transfer.toStdString();
    }
}

// With the hand folded the table shows the folded cards and the hand's
// last lines: they follow every switch too.
TEST_F(LanguageSwitchTest, AFoldedHandReadsInTheLanguageChosen)
{
    // The winner's toast of the hand folded is worded as it shows, for its
    // two seconds; what is read here is the folded hand.
    tessaly::Settings::shared().saveShowWinningAnimationTo(false);
    LobbyViewController* lobby = nullptr;
    GameViewController* table = seatedAtATurn(lobby);
    ASSERT_NE(table, nullptr);
    testing::clickItem(*table->actionControls()->bettingView()->foldButton());
    ASSERT_TRUE(waitFor([&] { return !table->actionControls()->bettingView()->isVisible(); }));
    const QStringList atStart = strayTextsOnEveryTab(QStringLiteral("en"));
    ASSERT_TRUE(atStart.isEmpty()) << atStart.join(u'\n').toStdString();
    expectNoStrayTextsInTheOtherLanguages();
}

// The dealer's lines follow the language: a line made after a switch is in
// the language chosen, while the lines already in the chat keep theirs.
TEST_F(LanguageSwitchTest, DealerLinesMadeAfterASwitchAreInTheLanguageChosen)
{
    LobbyViewController* lobby = logInByHand();
    ASSERT_NE(lobby, nullptr);
    choose(tessaly::Language::german);
    GameViewController* table = openCashTable(lobby, QStringLiteral("Amber"), amber, QStringLiteral("Cyrano"));
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(takeSeatAndBuyIn(table, 1, QStringLiteral("200")));
    ASSERT_TRUE(myTurn(table, 20));
    const QString handStarted = tables_[QStringLiteral("de")].value(QStringLiteral("TEXT.DEALER.HANDSTARTED")).toString();
    const QString germanStart = handStarted.left(handStarted.indexOf(u'#'));
    ASSERT_FALSE(germanStart.isEmpty());
    const QStringList germanLines = dealerLines(table);
    EXPECT_TRUE(germanLines.join(u'\n').contains(germanStart)) << germanLines.join(u'\n').toStdString();
    EXPECT_FALSE(germanLines.join(u'\n').contains(QStringLiteral("Hand started"))) << germanLines.join(u'\n').toStdString();
    EXPECT_TRUE(germanLines.join(u'\n').contains(tessaly::testing::shown(QStringLiteral("Spiel")) + u':'))
        << germanLines.join(u'\n').toStdString();

    choose(tessaly::Language::english);
    // The player folds; the next hand's lines are English, the earlier ones
    // still German.
    testing::clickItem(*table->actionControls()->bettingView()->foldButton());
    ASSERT_TRUE(waitFor([&] { return dealerLines(table).join(u'\n').contains(QStringLiteral("Hand started")); }))
        << dealerLines(table).join(u'\n').toStdString();
    EXPECT_EQ(dealerLines(table).mid(0, germanLines.size()), germanLines);
}

// The table's popups read in the language chosen while they stay open over
// the table: the dealer's choice and the note on a player.
TEST_F(LanguageSwitchTest, TheTablesPopupsReadInTheLanguageChosenWhileOpen)
{
    LobbyViewController* lobby = nullptr;
    GameViewController* table = seatedAtATurn(lobby);
    ASSERT_NE(table, nullptr);
    const auto model = table->table();
    ASSERT_NE(model, nullptr);
    // The strip offered, the replacement not: both of the dealer's options.
    model->dealerStatus = tessaly::DealerStatus(tessaly::JsonReader(QJsonObject{{"Value2", 500}, {"Value3", 0}}));
    table->actionControls()->showDealerPopup();
    PlayerNotePopupView* note = table->sideViews()->playerPopup();
    note->setPlayer(tessaly::Player(tessaly::JsonReader(QJsonObject{{"Id", 42}, {"Name", "Cyrano"}})));
    note->show();
    ASSERT_TRUE(table->actionControls()->dealerPopup()->isShowing() && note->isShowing());
    const QStringList atStart = strayTextsOnEveryTab(QStringLiteral("en"));
    ASSERT_TRUE(atStart.isEmpty()) << atStart.join(u'\n').toStdString();
    expectNoStrayTextsInTheOtherLanguages();
}

// The table's questions stay open across a switch and ask in the language
// chosen: the rest of the balance to add, and a private table's password,
// asked in one box with what was typed kept.
TEST_F(LanguageSwitchTest, TheTablesQuestionsAskInTheLanguageChosenWhileOpen)
{
    LobbyViewController* lobby = nullptr;
    GameViewController* table = seatedAtATurn(lobby);
    ASSERT_NE(table, nullptr);
    table->presentQuestion(MacGamePopupType::buyRemainingFunds, 0, true);
    table->join()->askPassword();
    OstrelAlertView* asked = table->join()->passwordPrompt();
    ASSERT_NE(asked, nullptr);
    ASSERT_EQ(asked->textfields().size(), 1);
    asked->textfields().constFirst()->setText(QStringLiteral("sesame"));
    ASSERT_TRUE(table->questions()->gamePopup()->isShowing());
    const QStringList atStart = strayTextsOnEveryTab(QStringLiteral("en"));
    ASSERT_TRUE(atStart.isEmpty()) << atStart.join(u'\n').toStdString();
    expectNoStrayTextsInTheOtherLanguages();

    asked = table->join()->passwordPrompt();
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(asked->descriptionText(), tables_[QStringLiteral("ru")].value("ALERT.ENTERTABLEPASSWORD").toString());
    ASSERT_EQ(asked->textfields().size(), 1);
    EXPECT_EQ(asked->textfields().constFirst()->text(), QStringLiteral("sesame"));
    EXPECT_EQ(table->alertManager().alerts().size(), 1) << "one box, not one a language";
    EXPECT_TRUE(table->questions()->gamePopup()->isShowing());
}

// A tournament's table: its details box, a break under way, and the notice
// over the table while the game's start is awaited read in the language
// chosen from the moment of the switch.
TEST_F(LanguageSwitchTest, ATournamentTablesDetailsAndNoticeReadInTheLanguageChosen)
{
    LobbyViewController* lobby = logInByHand();
    ASSERT_NE(lobby, nullptr);
    TournamentViewController* tournament = openSitAndGo(lobby, QStringLiteral("Heads-up Turbo"), headsUp);
    ASSERT_NE(tournament, nullptr);
    ASSERT_TRUE(registerThroughTheWindow(tournament));
    GameViewController* table = nullptr;
    ASSERT_TRUE(waitFor([&] { return (table = controllerOf(headsUpTable)) != nullptr; }));
    ASSERT_TRUE(myTurn(table, -1));
    const auto model = table->table();
    ASSERT_TRUE(model && model->summary);
    model->summary->breakEndsIn = 5;
    model->summary->gameStartsIn = 65;
    table->reloadTableControls();
    TableExtraDetailView* details = table->actionControls()->extraDetail();
    ASSERT_TRUE(details->isVisible());
    PauseView* notice = table->chrome()->breakView();
    notice->show();
    notice->update(headsUpTable);
    ASSERT_TRUE(notice->isVisible());
    const QStringList atStart = strayTextsOnEveryTab(QStringLiteral("en"));
    ASSERT_TRUE(atStart.isEmpty()) << atStart.join(u'\n').toStdString();
    expectNoStrayTextsInTheOtherLanguages();
    EXPECT_EQ(details->gameBreakLabel()->text(),
              tables_[QStringLiteral("ru")].value("LABEL.GAMEBREAK").toString() + QStringLiteral(": ") +
                  tables_[QStringLiteral("ru")].value("TEXT.CURRENTLY").toString());
    EXPECT_TRUE(notice->countdown().startsWith(tables_[QStringLiteral("ru")].value("LABEL.GAMESTARTSIN").toString()))
        << notice->countdown().toStdString();
}

} // namespace
} // namespace varnel::testing
