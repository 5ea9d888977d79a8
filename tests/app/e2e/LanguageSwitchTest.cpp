// A change of language with every screen open: the lobby, a table the
// player sits at, the cashier, the settings, the table themes and the
// Preferences window. Every text on screen (labels, buttons, tabs, fields'
// hints, window titles, menus, and what a screen reader is told of the
// painted table) is read back after the switch to Deutsch and again after the
// switch back to English: none may be a text of the other language, none a
// raw key. The table's dealer lines made after a switch are in the language
// chosen; the lines already shown keep theirs.
#include "app/account/ChangeLanguageView.h"
#include "app/account/SettingView.h"
#include "app/account/SettingsController.h"
#include "app/controls/PopupButton.h"
#include "app/table/BetButtonItem.h"
#include "app/table/BettingView.h"
#include "app/table/ChatLinesModel.h"
#include "app/table/ChatView.h"
#include "app/table/TableActionControls.h"
#include "app/table/TableSideViews.h"
#include "engine/foundation/Language.h"
#include "engine/foundation/LocalizationKeys.h"
#include "tests/app/e2e/EveningFixture.h"
#include "tests/support/widgets/ItemClicks.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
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

class LanguageSwitchTest : public EveningFixture {
protected:
    void SetUp() override
    {
        EveningFixture::SetUp();
        for (const QString& code : {QStringLiteral("en"), QStringLiteral("de")})
            tables_.insert(code, bundledTable(code));
    }

    // The texts of the other language that cannot be read as a text of the
    // chosen one: a text both languages share ("Chat", "Bonus") proves
    // nothing either way.
    QSet<QString> foreignTexts(const QString& chosen, const QString& other) const
    {
        QSet<QString> own;
        for (const QJsonValue& text : tables_[chosen])
            own << normalised(text.toString());
        QSet<QString> foreign;
        for (const QJsonValue& text : tables_[other]) {
            const QString shown = normalised(text.toString());
            if (!own.contains(shown))
                foreign << shown;
        }
        // Phrases the screens once showed in English whatever the language.
        if (chosen != QStringLiteral("en")) {
            for (const char* fixed : {"Language", "Never Rabbit Hunting", "Configuration", "Custom Theme", "Help",
                                      "Preferences", "Game"})
                foreign << normalised(QString::fromUtf8(fixed));
        }
        return foreign;
    }

    // The screens' texts that belong to the other language or are keys.
    QStringList strayTexts(const QString& chosen, const QString& other) const
    {
        static const QRegularExpression key(
            QStringLiteral(R"(^(ALERT|BUTTON|LABEL|LABLE|PLACEHOLDER|TEXT|TITLE|WEB)\.[A-Z0-9_./?]+$)"));
        const QSet<QString> foreign = foreignTexts(chosen, other);
        QStringList stray;
        for (const Shown& shown : textsOnScreen()) {
            const QString text = normalised(shown.text);
            const QString line = shown.where + QStringLiteral(": ") + shown.text;
            if (foreign.contains(text) && !keptInEveryLanguage().contains(line))
                stray << line;
            else if (key.match(shown.text.trimmed()).hasMatch())
                stray << shown.where + QStringLiteral(" shows a key: ") + shown.text;
        }
        stray.removeDuplicates();
        return stray;
    }

    // Each of the main window's tabs in turn, every other window open
    // beside it: the stray texts of all of them.
    QStringList strayTextsOnEveryTab(const QString& chosen, const QString& other)
    {
        PokerRootController* root = delegate->rootController();
        QStringList stray;
        for (int tab = 0; tab < root->tabControllers().size(); ++tab) {
            root->setSelectedIndex(tab);
            root->showSelectedTab();
            waitFor([] { return true; }, 100);
            stray << strayTexts(chosen, other);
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

    QStringList dealerLines(GameViewController* controller) const
    {
        QStringList lines;
        QAbstractItemModel* model = controller->sideViews()->chatView()->dealerModel();
        for (int row = 0; row < model->rowCount(); ++row)
            lines << model->index(row, 0).data().toString();
        return lines;
    }

    QHash<QString, QJsonObject> tables_;
};

TEST_F(LanguageSwitchTest, EveryScreenReadsInTheLanguageChosenAfterASwitchAndBack)
{
    // Seated and dealt in: the side buttons and the dealer's lines are there.
    GameViewController* table = onTurnAtAmber();
    ASSERT_NE(table, nullptr);
    delegate->showPreferences();
    ASSERT_TRUE(waitFor([&] { return delegate->preferencesWindow() && delegate->preferencesWindow()->isVisible(); }));
    const QStringList atStart = strayTextsOnEveryTab(QStringLiteral("en"), QStringLiteral("de"));
    ASSERT_TRUE(atStart.isEmpty()) << atStart.join(u'\n').toStdString();
    const QStringList englishLines = dealerLines(table);
    ASSERT_FALSE(englishLines.isEmpty());

    choose(tessaly::Language::german);
    const QStringList inGerman = strayTextsOnEveryTab(QStringLiteral("de"), QStringLiteral("en"));
    EXPECT_TRUE(inGerman.isEmpty()) << inGerman.join(u'\n').toStdString();
    // The lines shown before the switch stay as they were written.
    EXPECT_EQ(dealerLines(table).mid(0, englishLines.size()), englishLines);

    choose(tessaly::Language::english);
    const QStringList backInEnglish = strayTextsOnEveryTab(QStringLiteral("en"), QStringLiteral("de"));
    EXPECT_TRUE(backInEnglish.isEmpty()) << backInEnglish.join(u'\n').toStdString();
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

} // namespace
} // namespace varnel::testing
