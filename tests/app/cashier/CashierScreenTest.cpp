// The cashier tab, the bonuses dialog and the rank panel against the
// scripted server, logged in to the demo scenario.
#include "tests/app/account/AccountFixture.h"

#include "app/cashier/BonusCell.h"
#include "app/cashier/BonusesTopView.h"
#include "app/cashier/CashierController.h"
#include "app/cashier/CashierHistoryCell.h"
#include "app/cashier/CashierHistoryModel.h"
#include "app/cashier/CashierLabelView.h"
#include "app/cashier/RakeBackDialogueView.h"
#include "app/cashier/RankView.h"
#include "app/cashier/RowWidgetList.h"
#include "app/controls/Button.h"
#include "app/controls/CoolEditableTextField.h"
#include "app/controls/LabelText.h"
#include "app/controls/SettingContainerView.h"
#include "app/controls/LobbyFeatureButton.h"
#include "app/controls/OstrelAlertView.h"
#include "app/controls/OstrelMessagePopup.h"
#include "app/controls/OstrelPopup.h"
#include "app/controls/PokerTextField.h"
#include "app/controls/PopupButton.h"
#include "app/controls/ProgressView.h"
#include "app/lobby/LobbyViewController.h"
#include "app/shell/DesktopLinkOpener.h"
#include "app/shell/LobbyQuestions.h"
#include "engine/account/UserManager.h"
#include "engine/foundation/Colors.h"
#include "engine/foundation/LinkOpener.h"
#include "engine/foundation/Localization.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/NotificationCenter.h"
#include "engine/foundation/ServerText.h"
#include "engine/foundation/Settings.h"
#include "engine/foundation/Skin.h"
#include "tests/support/RecordingLinkOpener.h"
#include "tests/support/widgets/NoBrowser.h"
#include "tests/support/widgets/AccessibilityAudit.h"
#include "tests/support/widgets/ModelChecks.h"

#include <QApplication>
#include <QFontMetrics>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>

namespace varnel::testing {
namespace {

using Keys = tessaly::LocalizationKeys;
using N = tessaly::NotificationNames;

// A server text is a list of one entry per language; this one has English alone.
QJsonArray hint(const QString& text)
{
    return QJsonArray{QJsonObject{{"langId", "en"}, {"value", text}}};
}

// The amount's hint as a server words it in two languages; the other
// fields' in English only.
QJsonArray fieldHint(const QString& name)
{
    // The other fields' hints are their names in capitals, which is why refusals read "IBAN is
    // mandatory." or "BANK is mandatory.".
    if (name != "amount")
        return hint(name.toUpper());
    return QJsonArray{QJsonObject{{"langId", "en"}, {"value", "Amount"}},
                      QJsonObject{{"langId", "de"}, {"value", "Auszahlungsbetrag"}}};
}

// Builds a gateway field as the server sends it. The values key is left out when the list is
// empty, so such a field is typed into, while one with values gets a chooser.
QJsonObject gatewayField(const QString& name, bool required, bool amount, const QJsonArray& values = {})
{
    QJsonObject field{{"typeOfView", "text"}, {"shouldCacheIt", false}, {"isAmountField", amount},
                      {"hint", fieldHint(name)},
                      {"inputType", "text"}, {"required", required}, {"fieldName", name}, {"regex", ""}};
    if (!values.isEmpty())
        field.insert("values", values);
    return field;
}

// Builds one gateway. An empty description becomes an empty list, not an entry with an empty text;
// the form then hides its note, as the withdrawal test checks with "Card".
QJsonObject gateway(const QString& name, const QJsonArray& fields, qint64 currency = 1,
                    const QString& description = QStringLiteral("Paid within two days."))
{
    return QJsonObject{{"name", name},
                       {"logo", ""},
                       {"displayName", hint(name)},
                       {"description", description.isEmpty() ? QJsonArray{} : hint(description)},
                       {"fields", fields},
                       {"currencyId", currency},
                       {"trustLevel", 0},
                       {"onlyVerified", false},
                       {"showAmountField", true},
                       {"showSubmit", true}};
}

// The demo without its cashier data: no gateways, history, gifts, tickets or
// rank arrive unless a test sends them.
void withoutCashierData(QJsonObject& scenario)
{
    // The names are compared with each action's "response" entry, so actions of other kinds stay
    // in the scenario.
    static const QStringList cashierReplies{"GatewaysInfo", "TransactionsHistory", "Gifts", "Tickets",
                                            "PlayerLevelStatus"};
    QJsonArray steps;
    // Qt's JSON values are copies: changing a step does not change the scenario. The steps are
    // therefore rebuilt in a new array, in their old order, and put back at the end.
    for (const QJsonValue& value : scenario.value("steps").toArray()) {
        QJsonObject step = value.toObject();
        QJsonArray actions;
        for (const QJsonValue& action : step.value("actions").toArray()) {
            if (!cashierReplies.contains(action.toObject().value("response").toString()))
                actions.append(action);
        }
        // A step that has lost all its actions to the filter is dropped. One that had none to
        // begin with is kept.
        if (actions.isEmpty() && !step.value("actions").toArray().isEmpty())
            continue;
        // The filtered actions replace the old ones; the step's other entries stay as they were.
        step.insert("actions", actions);
        steps.append(step);
    }
    scenario.insert("steps", steps);
}

// Ties the account fixture to a demo without cashier data, so a test decides for itself what the
// server sends and when. The helpers send the gateways, open the tab and read what the player was
// told.
class CashierScreenTest : public AccountFixture {
protected:
    // A derived fixture can override this again to keep the demo's data, as CashierDemoTest does.
    void adjustDemo(QJsonObject& scenario) override { withoutCashierData(scenario); }

    void SetUp() override
    {
        // The engine must be up before the opener can be provided to it, so the base class goes
        // first. The opener records addresses, so a test can read what would have been opened.
        AccountFixture::SetUp();
        auto opener = std::make_unique<tessaly::testing::RecordingLinkOpener>();
        links = opener.get();
        engine().provide<tessaly::LinkOpener>(std::move(opener));
    }

    // What the cashier's own popup says of the form last refused.
    static QString lastRefusal(CashierController& controller)
    {
        // Refusals of the forms are popups kept by the controller's own alert manager, not the
        // fixture's native alerts. With none shown the answer is an empty string, so a comparison
        // with an expected text fails and nothing is dereferenced.
        const QList<OstrelAlertView*>& shown = controller.alertManager().alerts();
        return shown.isEmpty() ? QString() : shown.last()->descriptionText().value_or(QString());
    }

    CashierController* cashier() const
    {
        // The tab is found by its type, not its place, and the result is null when no tab is a
        // cashier; callers check it or the views they take from it.
        for (BaseController* tab : delegate->rootController()->tabControllers()) {
            if (auto* controller = qobject_cast<CashierController*>(tab))
                return controller;
        }
        return nullptr;
    }

    // The gateways as the server sends them after the login.
    void sendGateways()
    {
        // "BankWire" has an amount, a typed field and a value list, in that order, and the tests
        // address them as 0, 1 and 2. "Card" has the amount alone, no description and the currency
        // -1, yet it is listed beside the other while currency 1 is chosen.
        const QJsonArray withdraw{
            gateway("BankWire", {gatewayField("amount", true, true), gatewayField("iban", true, false),
                                 gatewayField("bank", true, false, QJsonArray{"North", "South"})}),
            gateway("Card", {gatewayField("amount", true, true)}, -1, QString())};
        const QJsonArray deposit{gateway("Voucher", {gatewayField("amount", true, true)})};
        // Both kinds of gateway travel in a single reply, each under its own pair of names.
        server.sendResponse("GatewaysInfo",
                            QJsonObject{{"WithdrawResponse", QJsonObject{{"WithdrawGateways", withdraw}}},
                                        {"DepositResponse", QJsonObject{{"DepositGateways", deposit}}}});
        // Waiting for the deposit side is enough, as both sides come in the same reply. In a
        // helper ASSERT leaves only the helper, so after a timeout the test itself still goes on.
        ASSERT_TRUE(QTest::qWaitFor([] { return !tessaly::UserManager::shared().depositResponse.isEmpty(); }, 5000));
    }

    // Shows the cashier tab and returns its controller. A test that wants forms sends the gateways
    // before calling this, as the forms are made during the showing.
    CashierController* openCashier()
    {
        PokerRootController* root = delegate->rootController();
        // The main window shows its new content once its events have run;
        // the cashier makes its missing forms when it shows.
        EXPECT_TRUE(QTest::qWaitFor([root] { return root->view()->isVisible(); }, 5000));
        // Choosing the tab and showing it are two steps, and the showing is what makes the cashier
        // ask the server for its history.
        root->setSelectedIndex(1);
        root->showSelectedTab();
        return cashier();
    }

    QString lastMessage() const
    {
        // Reads the newest message popup under the root view. This is a different popup from the
        // one lastRefusal() reads, and an empty string means that no message was shown.
        const auto popups = delegate->rootController()->view()->findChildren<OstrelMessagePopup*>();
        return popups.isEmpty() ? QString() : popups.last()->mainLabel()->text();
    }

    // Not owned: the engine holds the opener, and this pointer is only for reading what it
    // recorded.
    tessaly::testing::RecordingLinkOpener* links = nullptr;
};

TEST_F(CashierScreenTest, ShowingTheCashierAsksForTheHistoryAndListsIt)
{
    CashierController* controller = openCashier();
    ASSERT_NE(controller, nullptr);
    // The request follows from showing the tab alone; nothing else has been clicked.
    ASSERT_TRUE(server.waitForType(332));
    EXPECT_EQ(sentOfType(332).value(0).toStdString(), "{type : 332, Currency : '1' }");
    // No gateways yet: no forms, the history first.
    EXPECT_EQ(controller->withdrawView(), nullptr);
    // Without forms the history takes the first column, at 20; with them it stands at 320.
    EXPECT_EQ(controller->cashierView()->geometry().left(), 20);

    // The four rows are a pending withdrawal, a completed deposit, a transaction of another kind
    // and a pending deposit. Their order gives the row numbers used below.
    server.sendResponse("TransactionsHistory",
                        QJsonArray{QJsonObject{{"Type", 2}, {"Status", 2}, {"Currency", 1}, {"Amount", 5000},
                                               {"Date", "2026-03-04T10:20:00.000Z"}},
                                   QJsonObject{{"Type", 1}, {"Status", 1}, {"Currency", 1}, {"Amount", 2500}},
                                   QJsonObject{{"Type", 63}, {"Status", 5}, {"Currency", 1}, {"Amount", 100}},
                                   QJsonObject{{"Type", 1}, {"Status", 2}, {"Currency", 1}, {"Amount", 700}}});
    CashierHistoryView* history = controller->cashierView();
    // The reply arrives through the event loop, so the list has to be waited for before a row
    // widget is fetched.
    ASSERT_TRUE(QTest::qWaitFor([&] { return history->transactions().size() == 4; }, 5000));
    // The tester is held in a variable so that it lives through the second showing at the end of
    // the test.
    auto tester = checkModel(history->model());
    auto* pending = qobject_cast<CashierHistoryCell*>(history->table()->rowWidget(0));
    auto* complete = qobject_cast<CashierHistoryCell*>(history->table()->rowWidget(1));
    ASSERT_NE(pending, nullptr);
    ASSERT_NE(complete, nullptr);
    EXPECT_EQ(pending->backgroundColor(), tessaly::Colors::greyDarkBg());
    EXPECT_EQ(complete->backgroundColor(), tessaly::Colors::greyBgLight());
    // isVisibleTo() asks whether the button would show if its row did, so the result does not
    // depend on whether the window itself is on screen.
    EXPECT_TRUE(pending->cashierLbls()->cancelWithdraw()->isVisibleTo(pending));
    EXPECT_FALSE(complete->cashierLbls()->cancelWithdraw()->isVisibleTo(complete));
    EXPECT_EQ(complete->cashierLbls()->amountLbl()->text(), QStringLiteral("25.00 $"));
    // The height of 50 is the one the row's columns must have too, which the keyboard test waits
    // for.
    EXPECT_EQ(history->table()->visualRect(history->model()->index(1, 0)).height(), 50);
    // As ruled: a pending deposit reads as pending but offers no cancel, which
    // would cancel the pending withdrawal instead.
    auto* pendingDeposit = qobject_cast<CashierHistoryCell*>(history->table()->rowWidget(3));
    ASSERT_NE(pendingDeposit, nullptr);
    EXPECT_EQ(pendingDeposit->cashierLbls()->statusLbl()->text(), tessaly::clean(QStringLiteral("LABEL.PENDING")));
    EXPECT_FALSE(pendingDeposit->cashierLbls()->cancelWithdraw()->isVisibleTo(pendingDeposit));

    // Messages received so far are cleared first, so the wait below can be ended only by what this
    // click sends.
    server.clearReceived();
    QTest::mouseClick(pending->cashierLbls()->cancelWithdraw(), Qt::LeftButton);
    ASSERT_TRUE(server.waitForType(323));
    EXPECT_EQ(sentOfType(323).value(0).toStdString(), "{type : 323, Currency: 1 }");

    // Each showing asks again.
    server.clearReceived();
    // The tab is left for the first one and opened again. As the received messages were cleared,
    // the earlier request cannot pass for the new one.
    delegate->rootController()->setSelectedIndex(0);
    delegate->rootController()->showSelectedTab();
    openCashier();
    EXPECT_TRUE(server.waitForType(332));
    // The helper returns the controls a screen reader could not name; they are joined into the
    // failure text, one to a line, so a failure tells which they are.
    EXPECT_TRUE(tessaly::testing::unnamedControls(controller->view()).isEmpty())
        << tessaly::testing::unnamedControls(controller->view()).join(u'\n').toStdString();
}

// A pending withdrawal's cancel is a whole button: clear of its status, as
// tall as a control one presses, inside its row, named after its row and
// reached with Tab and pressed with Return like any other button.
TEST_F(CashierScreenTest, APendingWithdrawalsCancelIsAWholeButtonReachedByTheKeyboard)
{
    CashierController* controller = openCashier();
    ASSERT_NE(controller, nullptr);
    CashierHistoryView* history = controller->cashierView();
    // German's title is the longest; the row is made in the language shown.
    Button* cancel = nullptr;
    // Both passes check the same layout. English comes last, and the button left in cancel after
    // the loop is the one the keyboard part uses.
    for (const char* language : {"de", "en"}) {
        tessaly::Settings::shared().setLanguage(QString::fromLatin1(language));
        // Remembers the old row so that the new one can be told from it. A QPointer turns null
        // when its widget is deleted, so a new row that happens to get the old address is not
        // taken for the old one.
        QPointer<QWidget> before = history->table()->rowWidget(1);
        // The withdrawal is put second, so row 1 is the one with a cancel button.
        server.sendResponse("TransactionsHistory",
                            QJsonArray{QJsonObject{{"Type", 1}, {"Status", 1}, {"Currency", 1}, {"Amount", 700}},
                                       QJsonObject{{"Type", 2}, {"Status", 2}, {"Currency", 1}, {"Amount", 15000},
                                                   {"Date", "2026-12-12T18:40:00.000Z"}}});
        // On the second pass the list already holds two transactions, so the count alone would end
        // the wait too early; the row widget must have changed as well.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return history->transactions().size() == 2 && history->table()->rowWidget(1) != before; }, 5000))
            << language;
        auto* row = qobject_cast<CashierHistoryCell*>(history->table()->rowWidget(1));
        ASSERT_NE(row, nullptr);
        CashierLabelView* columns = row->cashierLbls();
        cancel = columns->cancelWithdraw();
        ASSERT_TRUE(cancel->isVisibleTo(row));
        ASSERT_EQ(cancel->text(), Keys::cancel()) << language;
        // The list gives its rows their places once it has laid itself out.
        ASSERT_TRUE(QTest::qWaitFor([&] { return columns->height() == 50; }, 5000)) << columns->height();

        // The title is measured in the button's own font, and the button must leave 8 pixels
        // beyond it in height and in width.
        const QFontMetrics title(cancel->titleFont());
        EXPECT_GE(cancel->height(), CashierLabelView::minimumCancelHeight) << language;
        EXPECT_GE(cancel->height(), title.height() + 8) << language;
        EXPECT_GE(cancel->width(), title.horizontalAdvance(cancel->text()) + 8) << language;
        EXPECT_FALSE(cancel->geometry().intersects(columns->statusLbl()->geometry())) << language;
        // The button's geometry is relative to the columns, and that of the columns to the row.
        // Being inside the row therefore takes two checks, this one and the next.
        EXPECT_TRUE(columns->rect().contains(cancel->geometry()))
            << language << ": row " << columns->width() << " x " << columns->height() << ", cancel at "
            << cancel->x() << "," << cancel->y() << " " << cancel->width() << " x " << cancel->height();
        EXPECT_TRUE(row->rect().contains(columns->geometry())) << language;
        // The name heard for the button is its title, the kind and the amount, so that several
        // cancels in one list can be told apart.
        EXPECT_EQ(cancel->accessibleName(), Keys::cancel() + QStringLiteral(" ") + columns->typeLbl()->text() +
                                                QStringLiteral(" ") + columns->amountLbl()->text());
    }

    // Keyboard focus belongs to the active window; without this, QApplication::focusWidget() could
    // stay null and Tab would have nowhere to start.
    QApplication::setActiveWindow(cancel->window());
    controller->view()->setFocus(Qt::TabFocusReason);
    // The limit of 100 makes a button that Tab cannot reach fail the test instead of looping for
    // ever.
    int presses = 0;
    // While nothing has the focus, the key goes to the window, so that the first press can give it
    // to a control.
    for (; presses < 100 && QApplication::focusWidget() != cancel; ++presses)
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : cancel->window(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), cancel) << "after " << presses << " presses of Tab";
    server.clearReceived();
    // Return must send the same request as the click in the test before.
    QTest::keyClick(cancel, Qt::Key_Return);
    ASSERT_TRUE(server.waitForType(323));
    EXPECT_EQ(sentOfType(323).value(0).toStdString(), "{type : 323, Currency: 1 }");
}

// Ruled: the cashier showed no balance. The available balance of the chosen
// currency reads under the transfer form, and follows the server's updates.
TEST_F(CashierScreenTest, RulingTheCashierShowsTheAvailableBalanceAndFollowsIt)
{
    // The balance is set before the cashier opens, so the first check covers the value read when
    // it shows: 123456 hundredths are 1,234.56. The second value, set later, covers the update.
    tessaly::UserManager::shared().setAvailableHundredths(1, 123456);
    CashierController* controller = openCashier();
    ASSERT_NE(controller, nullptr);
    LabelText* balance = controller->balanceLabel();
    ASSERT_NE(balance, nullptr);
    EXPECT_TRUE(balance->isVisible());
    EXPECT_EQ(balance->text(), QStringLiteral("1,234.56 $"));
    // The visible label holds the bare amount, so the word for the available balance is in the
    // name a screen reader gets.
    EXPECT_EQ(balance->accessibleName(), Keys::available() + QStringLiteral(" 1,234.56 $"));
    EXPECT_GE(balance->geometry().top(), controller->p2pTransfer()->geometry().bottom()) << "under the transfer form";
    EXPECT_EQ(balance->geometry().left(), controller->p2pTransfer()->geometry().left());

    tessaly::UserManager::shared().setAvailableHundredths(1, 500);
    // There is no wait in between: the label has to be updated by the time the setter returns.
    EXPECT_EQ(balance->text(), QStringLiteral("5.00 $"));
}

TEST_F(CashierScreenTest, AWithdrawalSendsTheTypedBankingDetails)
{
    // The gateways must have arrived before the cashier opens, or the form pointer below would be
    // null.
    sendGateways();
    // 100000 hundredths are 1000.00, enough for the 250 typed first and one short of the 1001
    // typed later.
    tessaly::UserManager::shared().setAvailableHundredths(1, 100000);
    CashierController* controller = openCashier();
    GatewayView* form = controller->withdrawView();
    ASSERT_NE(form, nullptr);
    ASSERT_NE(controller->depositView(), nullptr);
    // bottom() is the last row inside the form, so 1 leads to the row after it and 38 is the gap
    // that holds the next form's title.
    EXPECT_EQ(controller->depositView()->geometry().top(), form->geometry().bottom() + 1 + 38);
    EXPECT_EQ(controller->cashierView()->geometry().left(), 320);
    EXPECT_EQ(form->chooser()->count(), 2);
    ASSERT_EQ(form->textfields().size(), 3);
    // The second field is one step of 34 below the first: 38 + 34 = 72.
    EXPECT_EQ(form->textfields().at(1)->geometry(), QRect(20, 72, 240, 32));

    QTest::keyClicks(form->textfields().at(0), QStringLiteral("250"));
    // The apostrophe is typed on purpose: it also delimits texts in the message and has to be
    // escaped there.
    QTest::keyClicks(form->textfields().at(1), QStringLiteral("DE'01"));
    server.clearReceived();
    QTest::mouseClick(form->submitButton(), Qt::LeftButton);
    // The value list was never picked from.
    EXPECT_EQ(lastRefusal(*controller), QStringLiteral("BANK is mandatory."));
    // A refused form must not reach the server, even though its amount and iban are filled in.
    EXPECT_TRUE(sentOfType(322).isEmpty());

    PopupButton* bank = form->valueChooser(2);
    ASSERT_NE(bank, nullptr);
    // Emitting activated stands for the pick without opening the menu. Index 1 is the second
    // value, "South".
    emit bank->activated(1);
    QTest::mouseClick(form->submitButton(), Qt::LeftButton);
    ASSERT_TRUE(server.waitForType(322));
    // 250 x 100 = 25000. The amount goes out as a number of its own, and the text lists only the
    // remaining fields, with the apostrophe escaped.
    EXPECT_EQ(sentOfType(322).value(0).toStdString(), R"({type : 322, Str2: 'BankWire', Value2: 25000, Currency: 1, Str1: " {iban: 'DE\\'01', bank: 'South'}" })");

    // Over the balance: refused, nothing sent.
    server.clearReceived();
    // Reloading empties the fields, so the iban and the bank are missing again. The refusal still
    // speaks of the funds, because 1001 x 100 = 100100 exceeds the 100000 available and the
    // balance is judged before the fields.
    form->reloadFields();
    QTest::keyClicks(form->textfields().at(0), QStringLiteral("1001"));
    QTest::mouseClick(form->submitButton(), Qt::LeftButton);
    EXPECT_EQ(lastRefusal(*controller), Keys::notEnoughFunds());

    // Another gateway: its own fields, and the form's height follows.
    const int before = form->height();
    // Index 1 is "Card": one field, and no note because its description is empty.
    form->selectGateway(1);
    EXPECT_EQ(form->textfields().size(), 1);
    EXPECT_FALSE(form->noteLabel()->isVisibleTo(form));
    // The new height need not be there at once, so the test's clock is moved on and the events get
    // time to run. The result of the wait is ignored, as the check after it reports a form that
    // did not shrink.
    clock().advance(1000);
    (void)QTest::qWaitFor([&] { return form->height() < before; }, 2000);
    EXPECT_LT(form->height(), before);
    EXPECT_TRUE(sentOfType(322).isEmpty());
}

// Each refusal must appear as one more popup of the cashier's own manager, while the fixture's
// list of native alerts stays empty.
TEST_F(CashierScreenTest, RulingARefusedFormIsToldInTheSkinnedPopupNeverANativeBox)
{
    sendGateways();
    tessaly::UserManager::shared().setAvailableHundredths(1, 100000);
    CashierController* controller = openCashier();
    struct Case {
        const char* name;
        GatewayView* form;
        QString typedAmount;
        QString said;
    };
    // The form pointers are read while this array is built, so the cashier must already be open.
    // The second case leaves both iban and bank empty, and the text names just the iban, the first
    // one missing.
    const Case cases[] = {
        {"withdrawal with empty fields", controller->withdrawView(), QString(), Keys::pleaseInputWithdrawalAmount()},
        {"withdrawal without its bank", controller->withdrawView(), QStringLiteral("25"),
         QStringLiteral("IBAN is mandatory.")},
        {"deposit of nothing", controller->depositView(), QString(), Keys::depositAmountTooSmall()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.form, nullptr);
        // Clears what an earlier case typed, as two of the cases share the withdrawal form.
        c.form->reloadFields();
        if (!c.typedAmount.isEmpty())
            QTest::keyClicks(c.form->textfields().at(0), c.typedAmount);
        // Popups of earlier cases stay in the list, so the number before the click is kept, and
        // the click must add exactly one.
        const qsizetype before = controller->alertManager().alerts().size();
        QTest::mouseClick(c.form->submitButton(), Qt::LeftButton);
        ASSERT_EQ(controller->alertManager().alerts().size(), before + 1);
        OstrelAlertView* popup = controller->alertManager().alerts().last();
        EXPECT_EQ(popup->popupTitle(), Keys::error());
        // The text must be the plain refusal, so the player learns which entry is missing.
        EXPECT_EQ(popup->descriptionText(), c.said);
        EXPECT_TRUE(alerts->alerts.empty()) << "no native box";
    }
}

// The forms' buttons and hints follow a change of language both ways: back
// in English, no "Auszahlen" or "Einzahlung" stays on a button.
TEST_F(CashierScreenTest, RulingEveryBoxTitleShowsWholeInEveryLanguage)
{
    // Forms exist only for gateways that have arrived, and the titles of both forms are to be
    // measured.
    sendGateways();
    CashierController* controller = openCashier();
    ASSERT_NE(controller->withdrawView(), nullptr);
    // The German transfer title ran past its box's edge.
    const QList<SettingContainerView*> boxes{controller->withdrawView(), controller->depositView(),
                                             controller->p2pTransfer()};
    // The languages come from the skin, so one added there is checked here without a change to
    // this test.
    for (tessaly::Language language : tessaly::Skin::shared().config().languages) {
        SCOPED_TRACE(tessaly::code(language).toStdString());
        // The language is set before the notice goes out, so whoever hears the notice already
        // reads the new words.
        tessaly::Settings::shared().setLanguage(tessaly::code(language));
        tessaly::postNotification(tessaly::NotificationNames::languageChange);
        for (SettingContainerView* box : boxes) {
            LabelText* title = box->nameLabel();
            SCOPED_TRACE(title->text().toStdString());
            // A width of zero would mean that the title has not been laid out, and the measurement
            // after it would say nothing.
            ASSERT_GT(title->width(), 0);
            // The title must fit with 20 pixels to spare, not just touch the edge of its box.
            EXPECT_LE(QFontMetrics(title->font()).horizontalAdvance(title->text()), title->width() - 20);
        }
    }
}

TEST_F(CashierScreenTest, TheFormsReadInTheLanguageChosenAfterASwitchAndBack)
{
    sendGateways();
    CashierController* controller = openCashier();
    ASSERT_NE(controller->withdrawView(), nullptr);
    ASSERT_NE(controller->depositView(), nullptr);
    GatewayView* withdraw = controller->withdrawView();
    P2PTransferView* transfer = controller->p2pTransfer();
    // The fields and the texts below are matched by position, so the two lists must keep the same
    // order and length.
    const QList<CoolEditableTextField*> typedInto{withdraw->textfields().at(0), withdraw->textfields().at(1),
                                                  controller->depositView()->textfields().at(0), transfer->amountTf(),
                                                  transfer->playerName()};
    const QStringList typed{"12", "DE89 3704", "5", "7", "Ada"};
    // The typing happens before the first switch, so the later checks show that rewording a form
    // does not reload its fields.
    for (int i = 0; i < typedInto.size(); ++i)
        QTest::keyClicks(typedInto.at(i), typed.at(i));
    // Reads the widgets afresh at each call and lists what they show. The order must match that of
    // expected(), as the two lists are compared entry by entry.
    const auto shown = [&] {
        CoolEditableTextField* amount = withdraw->textfields().at(0);
        return QStringList{withdraw->submitButton()->text(),
                           withdraw->chooser()->accessibleName(),
                           controller->depositView()->submitButton()->text(),
                           transfer->nameLabel()->text(),
                           transfer->amountTf()->placeholder().value_or(QString()),
                           transfer->playerName()->placeholder().value_or(QString()),
                           transfer->transferButton()->text(),
                           amount->placeholderText(),
                           amount->accessibleName(),
                           withdraw->valueChooser(2)->accessibleName()};
    };
    // The gateway's hints are the server's words in the language chosen,
    // or its first ones when it has none in that language.
    const auto expected = [] {
        using Keys = tessaly::LocalizationKeys;
        const QString withdraw = tessaly::clean(QStringLiteral("TEXT.WITHDRAW"));
        // The amount's hint exists in both languages and changes with them. "BANK" is sent in
        // English alone and so stays the same in German.
        const QString amount = tessaly::Settings::shared().currentLanguage() == QStringLiteral("de")
                                   ? QStringLiteral("Auszahlungsbetrag")
                                   : QStringLiteral("Amount");
        return QStringList{withdraw,       withdraw,           Keys::deposit(),  Keys::playerTransferMoney(),
                           Keys::amount(), Keys::playerName(), Keys::transfer(), amount,
                           amount,         QStringLiteral("BANK")};
    };
    const auto typedTexts = [&] {
        QStringList texts;
        for (const CoolEditableTextField* field : typedInto)
            texts << field->text();
        return texts;
    };
    // Kept for comparison after the return to English, to show that no German word remains.
    const QStringList english = shown();
    EXPECT_EQ(english, expected());
    for (const QString code : {QStringLiteral("de"), QStringLiteral("en")}) {
        tessaly::Settings::shared().setLanguage(code);
        tessaly::postNotification(tessaly::NotificationNames::languageChange);
        SCOPED_TRACE(code.toStdString());
        EXPECT_EQ(shown(), expected());
        // What the player typed stays, and a field chosen from a list stays
        // closed to typing.
        EXPECT_EQ(typedTexts(), typed);
        // Field 2 is the value list; a reworded form must not turn it into one that can be typed
        // into.
        EXPECT_TRUE(withdraw->textfields().at(2)->isReadOnly());
    }
    EXPECT_EQ(shown(), english);
    // A word written out in full ties the comparison to real text: two lists that agree on empty
    // strings would not pass.
    EXPECT_EQ(english.first(), QStringLiteral("Withdraw"));
}

TEST_F(CashierScreenTest, ADepositOpensThePaymentPage)
{
    sendGateways();
    CashierController* controller = openCashier();
    GatewayView* form = controller->depositView();
    ASSERT_NE(form, nullptr);
    // One gateway: its name is the title, no chooser.
    EXPECT_FALSE(form->chooser()->isVisibleTo(form));
    // With a single gateway there is nothing to choose, so its display name takes the title's
    // place.
    EXPECT_EQ(form->nameLabel()->text(), QStringLiteral("Voucher"));
    QTest::keyClicks(form->textfields().at(0), QStringLiteral("12.9"));
    server.clearReceived();
    QTest::mouseClick(form->submitButton(), Qt::LeftButton);
    ASSERT_TRUE(server.waitForType(321));
    // The typed 12.9 is cut to 12 whole units before it is multiplied, so 1200 is sent and not
    // 1290. Value3 carries the currency.
    EXPECT_EQ(sentOfType(321).value(0).toStdString(), "{type : 321, Str2: 'Voucher', Value2: 1200, Value3: 1, Str1: '' }");

    // The demo answers with its gateway's payment page.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !links->opened.empty(); }, 5000));
    EXPECT_EQ(links->opened.front(), QUrl(QStringLiteral("https://varnel.example/deposit")));
    // This is a message popup, not a refusal, so it is read with lastMessage().
    EXPECT_TRUE(lastMessage().contains(QStringLiteral("We have opened your browser to continue your deposit.")));

    // The phone-code answer reaches the cashier as the engine's alert.
    server.sendServerMsg(QJsonArray{QJsonObject{{"MsgType", 1211}, {"Value", 1}, {"Text", "Code sent"}}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !alerts->alerts.empty() && alerts->alerts.back().message == "Code sent"; }, 5000));
    EXPECT_EQ(alerts->alerts.back().title, Keys::success());
    server.sendServerMsg(QJsonArray{QJsonObject{{"MsgType", 1211}, {"Value", 0}}});
    // The success alert is still last in the list until the new one arrives, so the change of
    // title marks the arrival.
    ASSERT_TRUE(QTest::qWaitFor([&] { return alerts->alerts.back().title == Keys::error(); }, 5000));
    EXPECT_EQ(alerts->alerts.back().message, QString());

    // A deposit of nothing sends nothing.
    server.clearReceived();
    // Empties the amount, which was still "12.9"; an empty amount is refused like one of zero.
    form->reloadFields();
    QTest::mouseClick(form->submitButton(), Qt::LeftButton);
    EXPECT_EQ(lastRefusal(*controller), Keys::depositAmountTooSmall());
    EXPECT_TRUE(sentOfType(321).isEmpty());
}

TEST_F(CashierScreenTest, RulingADepositWithNoBrowserSaysSoWithTheAddressNeverSuccess)
{
    // The list lives in the test and is handed over by address, so it shows which addresses were
    // tried although no browser opens.
    QStringList launched;
    // This opener is provided before the deposit is made, so it is the one asked to open the
    // payment page.
    DesktopLinkOpener* opener = tessaly::testing::provideNoBrowser(engine(), &launched);
    sendGateways();
    CashierController* controller = openCashier();
    GatewayView* form = controller->depositView();
    ASSERT_NE(form, nullptr);
    QTest::keyClicks(form->textfields().at(0), QStringLiteral("12.9"));
    QTest::mouseClick(form->submitButton(), Qt::LeftButton);

    ASSERT_TRUE(QTest::qWaitFor([&] { return !launched.isEmpty(); }, 5000));
    EXPECT_EQ(launched, QStringList{QStringLiteral("https://varnel.example/deposit")});
    ASSERT_NE(opener->notice(), nullptr);
    EXPECT_EQ(opener->notice()->popupTitle().value_or(QString()), Keys::error());
    // The address stands in a text field of the notice, where the player can take it from to open
    // it by hand.
    EXPECT_EQ(opener->notice()->textfields().value(0)->text(), QStringLiteral("https://varnel.example/deposit"));
    EXPECT_TRUE(opener->notice()->blurView()->isVisible());
    // lastMessage() reads the popup the successful deposit uses, so an empty string shows that the
    // claim of an opened browser was not made.
    EXPECT_EQ(lastMessage(), QString()) << "no success";
    // The form keeps its amount, so the player need not type it again to retry.
    EXPECT_EQ(form->textfields().at(0)->text(), QStringLiteral("12.9"));
}

TEST_F(CashierScreenTest, ATransferSendsWholeUnitsAndEmptiesTheForm)
{
    CashierController* controller = openCashier();
    P2PTransferView* transfer = controller->p2pTransfer();
    // No gateways were sent, so this also shows that the transfer form does not depend on them.
    ASSERT_TRUE(transfer->isVisibleTo(controller->view()));
    // Forms cut a fraction, but a transfer refuses it: "12.5" must not go out as 12.
    QTest::keyClicks(transfer->amountTf(), QStringLiteral("12.5"));
    QTest::keyClicks(transfer->playerName(), QStringLiteral("bob"));
    server.clearReceived();
    QTest::mouseClick(transfer->transferButton(), Qt::LeftButton);
    EXPECT_TRUE(lastMessage().contains(Keys::inputTransferAmount()));
    // A refusal leaves the typed text as it was, for the player to correct.
    EXPECT_EQ(transfer->amountTf()->text(), QStringLiteral("12.5"));

    // Only the amount is replaced. The name "bob" has to survive the refusal, as the message sent
    // next contains it.
    transfer->amountTf()->clear();
    QTest::keyClicks(transfer->amountTf(), QStringLiteral("5"));
    QTest::mouseClick(transfer->transferButton(), Qt::LeftButton);
    ASSERT_TRUE(server.waitForType(399));
    // 5 x 100 = 500 smallest units, and Value2 is the currency.
    EXPECT_EQ(sentOfType(399).value(0).toStdString(), "{type : 399, Value: 500, Value2: 1, Str1: 'bob', Str2: ''}");
    // After sending, both fields are emptied, so a second press cannot repeat the transfer by
    // accident.
    EXPECT_TRUE(transfer->amountTf()->text().isEmpty());
    EXPECT_TRUE(transfer->playerName()->text().isEmpty());
}

TEST_F(CashierScreenTest, UnlockingSendsTheGiftOfTheRow)
{
    // Builds the same two gifts under changing ids, so that a later list differs from the first
    // only by them.
    const auto gifts = [](qint64 first, qint64 second) {
        return QJsonArray{QJsonObject{{"Id", first}, {"Type", 1}, {"Currency", 1}, {"AmountRemaining", 2500},
                                      {"AmountTotal", 5000}, {"PointsRequired", 10}},
                          QJsonObject{{"Id", second}, {"Type", 3}, {"Currency", 1}, {"AmountRemaining", 100},
                                      {"AmountTotal", 900}, {"PointsRequired", 20}}};
    };
    server.sendResponse("Gifts", gifts(1, 2));
    // The gifts must be with the user manager before the dialog opens, since the first checks
    // expect rows straight away.
    ASSERT_TRUE(QTest::qWaitFor([] { return tessaly::UserManager::shared().selectedCurrencyGifts().size() == 2; }, 5000));

    delegate->panels().toggleRakeback();
    RakeBackDialogueView* dialog = delegate->panels().rakeBackView();
    ASSERT_TRUE(dialog->isShowing());
    auto tester = checkModel(dialog->model());
    EXPECT_FALSE(dialog->emptyLabel()->isVisibleTo(dialog));
    // The middle heading belongs to the tickets, which have a third column for the value; gifts
    // use the left and right ones.
    EXPECT_FALSE(dialog->bonusTopView()->middleLabel()->isVisibleTo(dialog));
    EXPECT_EQ(dialog->bonusTopView()->leftLabel()->text(), Keys::bonusTypes());
    // The right column holds each gift's money left, and says so.
    EXPECT_EQ(dialog->bonusTopView()->rightLabel()->text(), Keys::amount());

    // A new list while the dialog is open: the rows follow it.
    server.sendResponse("Gifts", gifts(7, 8));
    // Both lists hold two gifts, so the size cannot tell them apart; the id 8 can.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->gifts().size() == 2 && dialog->gifts().at(1).id == 8; }, 5000));
    // The row is fetched after the new list has arrived, as a widget fetched earlier could belong
    // to the old one.
    auto* second = qobject_cast<BonusCell*>(dialog->tableView()->rowWidget(1));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->gift()->id, 8);
    EXPECT_EQ(second->availableLabel()->text(), QStringLiteral("1.00 $"));
    server.clearReceived();
    QTest::mouseClick(second->unlockButton(), Qt::LeftButton);
    ASSERT_TRUE(server.waitForType(310));
    // Value is the gift's id and Value2 its total of 900, not the 100 still left that the row
    // shows as "1.00 $".
    EXPECT_EQ(sentOfType(310).value(0).toStdString(), "{type : 310, Value: 8, Value2: 900 }");
    EXPECT_TRUE(tessaly::testing::unnamedControls(dialog).isEmpty())
        << tessaly::testing::unnamedControls(dialog).join(u'\n').toStdString();

    // The tickets list, empty.
    delegate->panels().toggleTickets();
    delegate->panels().toggleTickets();
    ASSERT_TRUE(dialog->isShowing());
    EXPECT_EQ(dialog->type(), PopupBonusType::tickets);
    // No tickets were sent, and the base fixture took the demo's out, so the dialog must say that
    // there are none.
    EXPECT_TRUE(dialog->emptyLabel()->isVisibleTo(dialog));
    EXPECT_EQ(dialog->emptyLabel()->text(), Keys::youHaveNoTickets());
    EXPECT_TRUE(dialog->bonusTopView()->middleLabel()->isVisibleTo(dialog));
}

// The bonuses' dialog and the rank panel are made once and kept between
// showings: hidden across a switch of language, they show its words.
TEST_F(CashierScreenTest, TheDialogsKeptBetweenShowingsAreWordedInTheLanguageChosen)
{
    delegate->panels().toggleRakeback();
    RakeBackDialogueView* dialog = delegate->panels().rakeBackView();
    ASSERT_TRUE(dialog->isShowing());
    // The second toggle hides the dialog. The pointer stays in use because the dialog is kept, not
    // deleted.
    delegate->panels().toggleRakeback();
    LobbyViewController* lobby = delegate->rootController()->lobbyController();
    // The rank panel is made when it is first asked for, so it has to be tapped once before
    // rankView() returns anything.
    lobby->rankTapped();
    RankView* rank = delegate->lobbyQuestions().rankView();
    ASSERT_NE(rank, nullptr);
    rank->hide();
    // Neither dialog is shown again inside the loop, so their words must change on the notice
    // itself, even while hidden.
    for (const char* code : {"de", "ru", "en"}) {
        SCOPED_TRACE(code);
        tessaly::Settings::shared().setLanguage(QString::fromLatin1(code));
        tessaly::postNotification(tessaly::NotificationNames::languageChange);
        EXPECT_EQ(dialog->closeButton()->accessibleName(), Keys::closeLabel());
        EXPECT_EQ(dialog->bonusTopView()->leftLabel()->text(), Keys::bonusTypes());
        EXPECT_EQ(dialog->bonusTopView()->rightLabel()->text(), Keys::amount());
        EXPECT_EQ(rank->closeButton()->accessibleName(), Keys::closeLabel());
        EXPECT_EQ(rank->yourCurrentRankLbl()->text(), Keys::yourCurrentRank());
    }
}

// A ticket's name takes the room up to the value column and shows whole
// there; one longer still is cut at its end with a mark, and its tooltip and
// a reader give it whole.
TEST_F(CashierScreenTest, ATicketsNameShowsWholeOrCutWithTheWholeNameKept)
{
    // The first name must fit into its column and the second must not, so the test depends on
    // their lengths in the label's font.
    const QString fits = QStringLiteral("Evening Classic seat");
    const QString tooLong = QStringLiteral("Sunday Grand Championship Final Day seat");
    server.sendResponse("Tickets", QJsonArray{QJsonObject{{"Id", 81}, {"Name", fits}, {"Value", 2000}, {"Qty", 1},
                                                          {"Currency", 1}},
                                              QJsonObject{{"Id", 82}, {"Name", tooLong}, {"Value", 200}, {"Qty", 3},
                                                          {"Currency", 1}}});
    // The tickets are waited for before the dialog opens, so that it starts out with both rows.
    ASSERT_TRUE(QTest::qWaitFor([] { return tessaly::UserManager::shared().tickets.size() == 2; }, 5000));
    delegate->panels().toggleTickets();
    RakeBackDialogueView* dialog = delegate->panels().rakeBackView();
    ASSERT_TRUE(dialog->isShowing());
    ASSERT_EQ(dialog->type(), PopupBonusType::tickets);

    struct Row {
        int row;
        QString name;
        bool whole;
    };
    // The flag tells which branch of the checks below applies: shown whole without a tooltip, or
    // cut with one.
    for (const Row& expected : {Row{0, fits, true}, Row{1, tooLong, false}}) {
        auto* cell = qobject_cast<BonusCell*>(dialog->tableView()->rowWidget(expected.row));
        ASSERT_NE(cell, nullptr);
        const LabelText* name = cell->typeLabel();
        const std::string what = expected.name.toStdString();
        const QFontMetrics metrics(name->font());
        // The text is measured as shown, after any cut, against the room inside the label's
        // margins.
        EXPECT_LE(metrics.horizontalAdvance(name->text()), name->contentsRect().width()) << what;
        EXPECT_FALSE(name->geometry().intersects(cell->valueLabel()->geometry())) << what;
        // The name must also end before the value begins; not overlapping would hold for a label
        // below it too.
        EXPECT_LT(name->geometry().right(), cell->valueLabel()->geometry().left()) << what;
        // The accessible name is the whole name in both rows, cut or not.
        EXPECT_EQ(name->accessibleName(), expected.name);
        if (expected.whole) {
            EXPECT_EQ(name->text(), expected.name);
            EXPECT_TRUE(name->toolTip().isEmpty()) << what;
        } else {
            // U+2026 is the single-character ellipsis. Taking off that one character must leave a
            // true beginning of the name, with nothing changed before the cut.
            EXPECT_TRUE(name->text().endsWith(QChar(0x2026))) << name->text().toStdString();
            EXPECT_TRUE(expected.name.startsWith(name->text().chopped(1))) << name->text().toStdString();
            EXPECT_EQ(name->toolTip(), expected.name);
        }
    }
}

// A server may name a ticket with megabytes: the cell, its tooltip and a
// reader carry a name's length of it, not the whole.
TEST_F(CashierScreenTest, AHugeTicketNameIsCutToANamesLength)
{
    // 1 << 20 is 1,048,576 characters, far more than a label could show.
    const QString huge(1 << 20, u'x');
    server.sendResponse("Tickets", QJsonArray{QJsonObject{{"Id", 83}, {"Name", huge}, {"Value", 200}, {"Qty", 1},
                                                          {"Currency", 1}}});
    ASSERT_TRUE(QTest::qWaitFor([] { return tessaly::UserManager::shared().tickets.size() == 1; }, 5000));
    delegate->panels().toggleTickets();
    RakeBackDialogueView* dialog = delegate->panels().rakeBackView();
    ASSERT_TRUE(dialog->isShowing());
    auto* cell = qobject_cast<BonusCell*>(dialog->tableView()->rowWidget(0));
    ASSERT_NE(cell, nullptr);
    const LabelText* name = cell->typeLabel();
    // The whole name kept in the test above is whole only up to this length; beyond it the
    // accessible name and the tooltip are cut as well.
    EXPECT_LE(name->accessibleName().size(), tessaly::shownNameLength);
    EXPECT_LE(name->toolTip().size(), tessaly::shownNameLength);
    // The cell's own name may hold more than the ticket's name, so it is allowed twice the length,
    // which is still far below the million sent.
    EXPECT_LE(cell->accessibleName().size(), 2 * tessaly::shownNameLength);
    EXPECT_TRUE(name->accessibleName().endsWith(QChar(0x2026)));
}

TEST_F(CashierScreenTest, TheRankPanelShowsTheStatusOfTheCurrentCurrency)
{
    // The panel is made directly, without the lobby, so the test decides when it is refreshed.
    RankView panel(QSizeF(490, 300));
    panel.show(delegate->rootController()->view());
    // No status has arrived, as the base fixture took it out of the demo. The refresh has to cope
    // with that and leave the level empty.
    panel.updateRankInfo();
    // No status yet: the static texts only.
    EXPECT_TRUE(panel.unrankedLbl()->text().isEmpty());
    EXPECT_EQ(panel.yourCurrentRankLbl()->text(), QStringLiteral("Your Current Rank"));

    server.sendResponse("PlayerLevelStatus",
                        QJsonObject{{"Currency", 1}, {"Level", 3}, {"Progress", 50}, {"AmountCurrentLevel", 10000},
                                    {"AmountNextLevel", 30000}, {"RewardPercentage", 10},
                                    {"RewardPercentageNextLevel", 12.5}, {"IdPlayer", 1001}});
    // The levels are kept by currency, and the key 1 is the currency chosen here.
    ASSERT_TRUE(QTest::qWaitFor([] { return tessaly::UserManager::shared().playerLevels().contains(1); }, 5000));
    // The new status is shown by this call, so the refresh has to come after the wait.
    panel.updateRankInfo();
    EXPECT_EQ(panel.unrankedLbl()->text(), QStringLiteral("Gold"));
    // Half of the way from 10000 to 30000 is 10000, read as 100.00. The caption is part of the
    // accessible name, so the figure is not heard alone.
    EXPECT_EQ(panel.rakeBackProgressLbl()->accessibleName(), QStringLiteral("Rakeback Progress: 100.00 $"));
    EXPECT_EQ(panel.nextRankLbl()->accessibleName(), QStringLiteral("Next Rank: \nPlatinum (12.5 %)"));
    // A progress of 50 fills half of the bar's frame; the division is in whole pixels.
    EXPECT_EQ(panel.rakeBackView()->progressBar()->width(), panel.rakeBackView()->width() / 2);

    QTest::mouseClick(static_cast<QWidget*>(panel.howItWorksButton()), Qt::LeftButton);
    ASSERT_FALSE(links->opened.empty());
    EXPECT_EQ(links->opened.back(), QUrl(QStringLiteral("https://varnel.example/help")));

    // The panel outlives a switch of language: shown again, it reads in the
    // language chosen, its captions and what a screen reader hears alike.
    panel.hide();
    // No notice of the change is posted here, unlike in the test above, so the new words have to
    // come from showing and refreshing the panel.
    tessaly::Settings::shared().setLanguage(QStringLiteral("de"));
    panel.show(delegate->rootController()->view());
    panel.updateRankInfo();
    EXPECT_EQ(panel.yourCurrentRankLbl()->text(), QStringLiteral("Ihr aktueller Rang"));
    EXPECT_EQ(panel.accessibleName(), QStringLiteral("Ihr aktueller Rang"));
    EXPECT_EQ(panel.howItWorksButton()->accessibleName(), QStringLiteral("So funktioniert es"));
    // The name of the rank is translated along with the caption, while the percentage keeps its
    // decimal point.
    EXPECT_EQ(panel.nextRankLbl()->accessibleName(), QStringLiteral("Nächster Rang: \nPlatin (12.5 %)"));
    EXPECT_TRUE(panel.rakeBackProgressLbl()->accessibleName().startsWith(QStringLiteral("Rakeback-Fortschritt: ")));
}

// What scripts/run and scripts/screenshots show: the demo with its own
// cashier data.
class CashierDemoTest : public CashierScreenTest {
protected:
    // Undoes the base fixture's filter, so the demo's gateways, history, gifts, tickets and rank
    // arrive by themselves.
    void adjustDemo(QJsonObject&) override {}
};

TEST_F(CashierDemoTest, TheDemoFillsTheCashierTheBonusesTheTicketsAndTheRank)
{
    tessaly::UserManager& users = tessaly::UserManager::shared();
    // This is the only wait before the gateways are counted, so the demo has to deliver them no
    // later than the rank.
    ASSERT_TRUE(QTest::qWaitFor([&] { return users.playerLevels().contains(1); }, 5000));
    EXPECT_EQ(users.withdrawResponse.size(), 2);
    EXPECT_EQ(users.depositResponse.size(), 2);

    CashierController* controller = openCashier();
    ASSERT_NE(controller, nullptr);
    // The forms come from the demo's own gateways; sendGateways() is not called here.
    ASSERT_NE(controller->withdrawView(), nullptr);
    ASSERT_NE(controller->depositView(), nullptr);
    EXPECT_TRUE(controller->withdrawView()->isVisibleTo(controller->view()));
    EXPECT_TRUE(controller->depositView()->isVisibleTo(controller->view()));
    EXPECT_EQ(controller->withdrawView()->chooser()->count(), 2);
    EXPECT_EQ(controller->withdrawView()->textfields().size(), 4);
    CashierHistoryView* history = controller->cashierView();
    // The history comes as an answer to the showing of the tab, so it needs a wait of its own.
    ASSERT_TRUE(QTest::qWaitFor([&] { return history->transactions().size() == 6; }, 5000));
    auto* pending = qobject_cast<CashierHistoryCell*>(history->table()->rowWidget(0));
    auto* pendingDeposit = qobject_cast<CashierHistoryCell*>(history->table()->rowWidget(1));
    ASSERT_NE(pending, nullptr);
    ASSERT_NE(pendingDeposit, nullptr);
    // The first two rows repeat the rule on the demo's data: the pending withdrawal offers a
    // cancel, the pending deposit does not.
    EXPECT_TRUE(pending->cashierLbls()->cancelWithdraw()->isVisibleTo(pending));
    EXPECT_EQ(pendingDeposit->cashierLbls()->statusLbl()->text(), tessaly::clean(QStringLiteral("LABEL.PENDING")));
    EXPECT_FALSE(pendingDeposit->cashierLbls()->cancelWithdraw()->isVisibleTo(pendingDeposit));

    // Goes back to the first tab before the dialogs are opened.
    delegate->rootController()->setSelectedIndex(0);
    delegate->rootController()->showSelectedTab();
    delegate->panels().toggleRakeback();
    RakeBackDialogueView* dialog = delegate->panels().rakeBackView();
    EXPECT_EQ(dialog->gifts().size(), 2);
    EXPECT_FALSE(dialog->emptyLabel()->isVisibleTo(dialog));
    // As the bonuses are still open, it takes one call to close them and another to show the
    // tickets.
    delegate->panels().toggleTickets();
    delegate->panels().toggleTickets();
    ASSERT_EQ(dialog->type(), PopupBonusType::tickets);
    EXPECT_EQ(dialog->tickets().size(), 2);
    EXPECT_FALSE(dialog->emptyLabel()->isVisibleTo(dialog));
    // Closes the tickets, so the rank panel is then opened without another dialog over the lobby.
    delegate->panels().toggleTickets();

    LobbyViewController* lobby = delegate->rootController()->lobbyController();
    lobby->rankTapped();
    ASSERT_NE(delegate->lobbyQuestions().rankView(), nullptr);
    // Here the panel comes from the lobby's own path and must already be filled in; the test does
    // not refresh it.
    EXPECT_EQ(delegate->lobbyQuestions().rankView()->unrankedLbl()->text(), QStringLiteral("Gold"));
}

} // namespace
} // namespace varnel::testing
