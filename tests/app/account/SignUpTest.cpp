// The sign-up form against the scripted server: live checks with their
// per-field debounce, answers that come too late, the submit's alerts and a
// new player's sign-up from the first key to the login screen.
#include "AccountFixture.h"

#include "app/account/DynamicRegistrationController.h"
#include "app/controls/Button.h"
#include "app/controls/DunmorTextField.h"
#include "app/controls/LabelText.h"
#include "app/controls/OstrelMessagePopup.h"
#include "app/controls/PokerTextField.h"
#include "app/controls/PopupButton.h"
#include "app/shell/WindowController.h"
#include "engine/foundation/Colors.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/NotificationCenter.h"
#include "engine/foundation/Settings.h"
#include "tests/support/widgets/FocusChecks.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace varnel {
// Readable in a failure's message.
inline void PrintTo(const PlaceholderRun& run, std::ostream* os)
{
    *os << '"' << run.text.toStdString() << "\" " << run.font.family().toStdString() << ' ' << run.font.pointSizeF()
        << (run.font.bold() ? " bold " : " ") << run.color.name().toStdString();
}
} // namespace varnel

namespace varnel::testing {
namespace {

using Keys = tessaly::LocalizationKeys;
using Type = tessaly::RegisterFieldType;

TEST(SignUpRules, EighteenYearsToTheDayPass)
{
    // Today is passed in as an argument, so the rule is tested without any clock. On 15 March 2026
    // a birth date of 15 March 2008 is exactly eighteen years back and passes, while 16 March 2008
    // is one day short and fails.
    const QDate today(2026, 3, 15);
    struct Case {
        QDate birth;
        bool oldEnough;
    };
    for (const Case& c : {Case{QDate(2008, 3, 15), true}, Case{QDate(2008, 3, 16), false},
                          Case{QDate(1970, 1, 1), true}, Case{QDate(2026, 3, 15), false}}) {
        EXPECT_EQ(DynamicRegistrationController::isOldEnough(c.birth, today), c.oldEnough)
            << c.birth.toString(Qt::ISODate).toStdString();
    }
    // Born on a leap day: of age on 1 March at the latest.
    EXPECT_TRUE(DynamicRegistrationController::isOldEnough(QDate(2008, 2, 29), QDate(2026, 3, 1)));
    // 2026 has no 29 February. The 27th is too early however the birthday is moved; what holds on
    // the 28th is left open by this test.
    EXPECT_FALSE(DynamicRegistrationController::isOldEnough(QDate(2008, 2, 29), QDate(2026, 2, 27)));
}

TEST(SignUpRules, RulingAListButtonSitsInsideItsFieldsInputAtItsRightEnd)
{
    struct Case {
        QRect field;
        int height;
        QRect button;
    };
    // Each expected button is 90 wide and ends 6 short of the field's right edge: 512 + 340 - 6 -
    // 90 = 756. The tops fit centring in a 34 high strip at the field's top: (34 - 26) / 2 = 4 and
    // (34 - 20) / 2 = 7. A button of 35, taller than the strip, starts at the field's top and not
    // above it.
    for (const Case& c : {Case{QRect(512, 439, 340, 52), 26, QRect(756, 443, 90, 26)},
                          Case{QRect(0, 40, 340, 52), 35, QRect(244, 40, 90, 35)},
                          Case{QRect(10, 0, 200, 52), 20, QRect(114, 7, 90, 20)}}) {
        EXPECT_EQ(DynamicRegistrationController::listButtonRect(c.field, c.height), c.button) << c.height;
    }
}

class SignUpTexts : public tessaly::testing::EngineFixture {};

TEST_F(SignUpTexts, PromoAnswersMapToTheirTexts)
{
    struct Case {
        std::optional<qint64> answer;
        QString text;
    };
    // No answer at all reads like a refusal with 0, and -2 has a text of its own. The other
    // numbers tried here, on either side of zero, share one text, so a code the form does not know
    // still says something.
    for (const Case& c : {Case{1, Keys::codeIsValid()}, Case{0, Keys::invalidCode()},
                          Case{std::nullopt, Keys::invalidCode()}, Case{-2, Keys::accountLocked()},
                          Case{5, Keys::accountIsNotOnAgent()}, Case{-1, Keys::accountIsNotOnAgent()}}) {
        EXPECT_EQ(DynamicRegistrationController::promoAnswerText(c.answer), c.text);
    }
}

class SignUpTest : public LoginFixture {
protected:
    void SetUp() override
    {
        LoginFixture::SetUp();
        // An entry holds the field's number, whether it is mandatory, and the choices of a list
        // field as pairs of shown name and sent value. It has to be set before the registration
        // screen is opened below. The order 3, 4, 5, 6, 1, 2 differs from the numbers' own order,
        // which the test of the missing fields relies on.
        tessaly::Skin::shared().config().registerFields = {
            {3, true, std::nullopt},  {4, true, std::nullopt},  {5, true, std::nullopt},
            {6, true, std::nullopt},  {1, false, std::nullopt}, {2, true, std::nullopt},
            {7, false, std::nullopt}, {8, false, std::nullopt},
            {9, true, QList<QPair<QString, QString>>{{"Germany", "DE"}, {"France", "FR"}}},
            {14, true, std::nullopt},
        };
        launchAndCheckIn();
        delegate->mainWindowController()->showRegistration();
        // The cast gives null when another screen is showing. The fatal check after it then keeps
        // the test body from running with a null form.
        form = qobject_cast<DynamicRegistrationController*>(delegate->mainWindow()->contentController());
        ASSERT_NE(form, nullptr);
        form->view()->show();
        // Drops what launch and check-in have sent, so that a test counts just the form's own
        // requests.
        server.clearReceived();
    }

    // The text lives in the inner line edit, while the note and the error state belong to the
    // outer field around it.
    PokerTextField* input(Type type) const { return form->textField(int(type))->textField(); }
    QString note(Type type) const { return form->textField(int(type))->descriptionLabel()->text(); }
    bool inError(Type type) const { return form->textField(int(type))->isError(); }

    void type(Type type, const QString& text) const
    {
        // Replaces the old text rather than adding to it. Real key events follow, so the form sees
        // each half-typed text as it would from a player; tests that want to extend a text call
        // keyClicks themselves.
        input(type)->clear();
        QTest::keyClicks(input(type), text);
    }

    // A pushed answer of the server, waited for until the form has heard it.
    void answer(int msgType, qint64 value)
    {
        using N = tessaly::NotificationNames;
        // Maps the message number to the notification it ends up as. A number that is not listed
        // makes at() throw, so a new kind of answer needs its entry here first.
        const std::map<int, N> names{{1100, N::registerSuccess},
                                     {1101, N::validationResponseUsername},
                                     {1102, N::validationResponseEmail},
                                     {1106, N::validationResponsePromo},
                                     {1109, N::validationResponseReferal}};
        bool heard = false;
        // Observing starts before the message is sent, so the answer cannot pass unnoticed.
        const auto id = tessaly::NotificationCenter::shared().addObserver(
            names.at(msgType), [&heard](const tessaly::Notification&) { heard = true; });
        server.sendServerMsg(QJsonArray{QJsonObject{{"MsgType", msgType}, {"Value", value}}});
        // Not a fatal check on purpose of the line below: the observer holds a reference to the
        // local flag and has to be removed even when the wait runs out.
        EXPECT_TRUE(QTest::qWaitFor([&heard] { return heard; }, 5000));
        tessaly::NotificationCenter::shared().removeObserver(id);
    }

    QStringList sentOfType(int requestType) const { return receivedOfType(server, requestType); }

    // Not owned by the test. It dangles once the form has been left and deleted, which is why the
    // sign-up test watches the form through a QPointer.
    DynamicRegistrationController* form = nullptr;
};

TEST_F(SignUpTest, EachFieldHasItsOwnDebounceAndABurstSendsOneCheck)
{
    // Nothing is filled in yet and the button is still enabled: it follows the checks under way,
    // not whether the form is complete.
    EXPECT_TRUE(form->registerButton()->isEnabled());
    type(Type::username, QStringLiteral("alice"));
    clock().advance(200);
    type(Type::email, QStringLiteral("alice@example.com"));
    EXPECT_FALSE(form->registerButton()->isEnabled());
    // The clock now stands at 200 + 150 = 350 ms after the name's last key, but just 150 ms after
    // the e-mail's. One shared timer would have been restarted by the e-mail and sent nothing yet.
    clock().advance(150);
    // The user name's check left 350 ms after its last key; the e-mail's
    // burst did not cancel it.
    ASSERT_TRUE(server.waitForType(200));
    // Five keys were typed, yet a single request goes out, with the final text.
    EXPECT_EQ(sentOfType(200), QStringList{"{type : 200, Str1 : 'alice'}"});
    EXPECT_TRUE(sentOfType(201).isEmpty());
    // 150 + 200 = 350 ms after the e-mail's last key, so its own check falls due.
    clock().advance(200);
    ASSERT_TRUE(server.waitForType(201));
    EXPECT_EQ(sentOfType(201), QStringList{"{type : 201, Str1 : 'alice@example.com'}"});

    // Submit waits for both answers.
    EXPECT_FALSE(form->registerButton()->isEnabled());
    answer(1101, 1);
    EXPECT_FALSE(form->registerButton()->isEnabled());
    EXPECT_FALSE(inError(Type::username));
    // A refusal is an answer too: the field is marked as taken, but no check is outstanding any
    // more and the button comes back.
    answer(1102, 0);
    EXPECT_TRUE(inError(Type::email));
    EXPECT_EQ(note(Type::email), Keys::emailTaken());
    EXPECT_TRUE(form->registerButton()->isEnabled());
}

TEST_F(SignUpTest, LocalRulesSendNothingAndAnswersToOldTextsAreIgnored)
{
    // Two letters, a space and a hyphen each break a rule that the form can judge alone, so the
    // note is there without the clock moving.
    for (const QString& bad : {QStringLiteral("ab"), QStringLiteral("al ice"), QStringLiteral("al-ice")}) {
        type(Type::username, bad);
        EXPECT_EQ(note(Type::username), Keys::invalidUsername()) << bad.toStdString();
        EXPECT_TRUE(inError(Type::username));
    }
    input(Type::username)->clear();
    EXPECT_FALSE(inError(Type::username));
    EXPECT_EQ(note(Type::username), QString());
    // Well past the 350 ms of the debounce, so a check wrongly left behind by one of the bad names
    // would have been sent by now.
    clock().advance(1000);
    type(Type::email, QStringLiteral("not-an-address"));
    EXPECT_EQ(note(Type::email), Keys::invalidMailFormat());
    clock().advance(1000);
    EXPECT_TRUE(sentOfType(200).isEmpty());
    EXPECT_TRUE(sentOfType(201).isEmpty());
    // The e-mail is still in error here. A local error does not hold the button back; the submit
    // reports it instead.
    EXPECT_TRUE(form->registerButton()->isEnabled());

    // The name is asked about, then changed before the answer: the answer
    // about the old name changes nothing; the new name's answer counts.
    type(Type::username, QStringLiteral("carol"));
    clock().advance(350);
    ASSERT_TRUE(server.waitForType(200));
    // Added to the text without clearing it, so the name goes from carol to caroline while the
    // first request is still unanswered.
    QTest::keyClicks(input(Type::username), QStringLiteral("ine"));
    // The message carries only its type and a value, not the name it is about. The form has to
    // know by itself that this 0 belongs to the earlier text.
    answer(1101, 0);
    EXPECT_FALSE(inError(Type::username));
    clock().advance(350);
    // Waits for the count, since one request of this type is already in the list.
    ASSERT_TRUE(QTest::qWaitFor([this] { return sentOfType(200).size() == 2; }, 5000));
    EXPECT_EQ(sentOfType(200).last(), "{type : 200, Str1 : 'caroline'}");
    answer(1101, 0);
    EXPECT_EQ(note(Type::username), Keys::usernameTaken());
    // A new valid name keeps the refusal until the server answers it.
    QTest::keyClicks(input(Type::username), QStringLiteral("x"));
    EXPECT_EQ(note(Type::username), Keys::usernameTaken());
    clock().advance(350);
    ASSERT_TRUE(QTest::qWaitFor([this] { return sentOfType(200).size() == 3; }, 5000));
    // An acceptance takes away both the error state and the old refusal's note.
    answer(1101, 1);
    EXPECT_FALSE(inError(Type::username));
    EXPECT_EQ(note(Type::username), QString());

    // An answer after the player emptied the field changes nothing.
    type(Type::promoCode, QStringLiteral("WELCOME"));
    clock().advance(350);
    ASSERT_TRUE(server.waitForType(210));
    EXPECT_EQ(sentOfType(210), QStringList{"{type : 210, Str1 : 'WELCOME', Value: 1}"});
    input(Type::promoCode)->clear();
    answer(1106, -2);
    EXPECT_FALSE(inError(Type::promoCode));
    type(Type::promoCode, QStringLiteral("LOCKED"));
    clock().advance(350);
    ASSERT_TRUE(QTest::qWaitFor([this] { return sentOfType(210).size() == 2; }, 5000));
    // The same -2 that was ignored for the emptied field counts now, because the text it was asked
    // about is still there.
    answer(1106, -2);
    EXPECT_EQ(note(Type::promoCode), Keys::accountLocked());

    // A valid referral is a note, not an error.
    type(Type::referalCode, QStringLiteral("FRIEND"));
    clock().advance(350);
    ASSERT_TRUE(server.waitForType(207));
    answer(1109, 1);
    EXPECT_FALSE(inError(Type::referalCode));
    EXPECT_EQ(note(Type::referalCode), Keys::validReferal());
}

TEST_F(SignUpTest, PasswordsAndBirthDateAreCheckedAsTyped)
{
    EXPECT_EQ(input(Type::password)->echoMode(), QLineEdit::Password);
    EXPECT_EQ(input(Type::confirmPassword)->echoMode(), QLineEdit::Password);
    type(Type::password, QStringLiteral("secret1"));
    type(Type::confirmPassword, QStringLiteral("secret2"));
    // The mismatch is reported at the confirmation alone; the password field stays unmarked.
    EXPECT_EQ(note(Type::confirmPassword), Keys::passwordDoNotMatch());
    EXPECT_FALSE(inError(Type::password));
    // With the password empty there is nothing to compare with, so the error goes although the
    // confirmation still holds its text.
    input(Type::password)->clear();
    EXPECT_FALSE(inError(Type::confirmPassword));

    // The manual clock's today is 1 January 2026.
    type(Type::dateBirth, QStringLiteral("2008-01-02"));
    EXPECT_EQ(note(Type::dateBirth), Keys::mustBeAboveEighteen());
    type(Type::dateBirth, QStringLiteral("2008-01-01"));
    EXPECT_FALSE(inError(Type::dateBirth));
    type(Type::dateBirth, QStringLiteral("2008-01-02"));
    // The field does not take the letter, so the date remains the one that is too young, and the
    // refused key must not wipe out the error.
    QTest::keyClicks(input(Type::dateBirth), QStringLiteral("x"));
    EXPECT_TRUE(inError(Type::dateBirth));
}

TEST_F(SignUpTest, RulingTitlesMarkMandatoryFieldsInRedAndShowABirthDateToFollow)
{
    const QColor inactive = tessaly::Colors::inactiveText();
    const QFont title = tessaly::Fonts::customFont(17);
    const PlaceholderRun mandatory{QStringLiteral(" *"), tessaly::Fonts::customBoldFont(17), QColor(Qt::red)};
    EXPECT_EQ(input(Type::username)->font().pointSizeF(), title.pointSizeF());
    EXPECT_EQ(input(Type::username)->attributedPlaceholder(),
              (QList<PlaceholderRun>{{form->titleOf(3), title, inactive}, mandatory}));
    EXPECT_EQ(input(Type::firstName)->attributedPlaceholder(),
              (QList<PlaceholderRun>{{form->titleOf(1), title, inactive}}));
    EXPECT_EQ(input(Type::dateBirth)->attributedPlaceholder(),
              (QList<PlaceholderRun>{{form->titleOf(14), title, inactive},
                                     mandatory,
                                     {QStringLiteral(" (e.g. 1990-12-31)"), tessaly::Fonts::customFont(13), inactive}}));
    // The screen reader hears the whole title.
    EXPECT_EQ(input(Type::username)->accessibleName(), form->titleOf(3) + QStringLiteral(" *"));

    // The mark is drawn in red; a field that may stay empty has none.
    const auto redPixels = [](QWidget* field) {
        // A fixed pixel format makes the three channels comparable. The limits count clearly red
        // pixels and leave out the paler ones at the edges of the glyphs.
        const QImage picture = field->grab().toImage().convertToFormat(QImage::Format_RGB32);
        int count = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const QRgb pixel = picture.pixel(x, y);
                count += qRed(pixel) > 200 && qGreen(pixel) < 80 && qBlue(pixel) < 80;
            }
        return count;
    };
    EXPECT_GT(redPixels(input(Type::username)), 0);
    EXPECT_EQ(redPixels(input(Type::firstName)), 0);

    // The birth date takes only what its format allows, and is whole only
    // as a date that exists.
    PokerTextField* birth = input(Type::dateBirth);
    // The two letters are dropped and the rest is kept, so a stray key does not spoil the date.
    QTest::keyClicks(birth, QStringLiteral("19a90-04-01x"));
    EXPECT_EQ(birth->text(), QStringLiteral("1990-04-01"));
    EXPECT_TRUE(birth->hasAcceptableInput());
    birth->clear();
    // Month 13 fits the pattern of digits and dashes and can be typed in full. Only the check for
    // a whole input finds that there is no such date.
    QTest::keyClicks(birth, QStringLiteral("1990-13-01"));
    EXPECT_EQ(birth->text(), QStringLiteral("1990-13-01"));
    EXPECT_FALSE(birth->hasAcceptableInput());
}

TEST_F(SignUpTest, RulingTheCountryListStandsInItsFieldNotBelowIt)
{
    DunmorTextField* field = form->textField(int(Type::country));
    PopupButton* list = form->popupButton(int(Type::country));
    ASSERT_TRUE(field && list);
    EXPECT_TRUE(list->isVisible());
    // Takes the outer field's corner but the line edit's size, since the outer field also has its
    // note. The rectangle is in the parent's coordinates, like the list's geometry, because both
    // are children of one parent as checked below.
    const QRect input(field->geometry().topLeft(), field->textField()->size());
    EXPECT_TRUE(input.contains(list->geometry())) << "input " << input.y() << "-" << input.bottom() << ", list "
                                                  << list->geometry().y() << "-" << list->geometry().bottom();
    // Over the input, not under it.
    EXPECT_EQ(list->parentWidget(), field->parentWidget());
    // Qt paints siblings in the order of the child list, so the later one lies on top and gets the
    // clicks.
    EXPECT_GT(list->parentWidget()->children().indexOf(list), list->parentWidget()->children().indexOf(field));
}

TEST_F(SignUpTest, RulingEveryStopOfTheFormShowsItsFocus)
{
    // Joined into one string, so a failure prints the stops that lack a visible focus.
    EXPECT_EQ(tessaly::testing::stopsWithoutVisibleFocus(delegate->mainWindow()).join(u'\n').toStdString(), "");
}

TEST_F(SignUpTest, SubmitNamesMissingFieldsThenFieldsInError)
{
    type(Type::username, QStringLiteral("dave"));
    clock().advance(350);
    ASSERT_TRUE(server.waitForType(200));
    answer(1101, 1);
    form->registerTapped();
    ASSERT_EQ(alerts->alerts.size(), 1u);
    EXPECT_EQ(alerts->alerts.back().title, Keys::missingMandatoryFields());
    // Resource order, not the form's; the confirmation has no server name and
    // is never reported missing.
    const QStringList missing{form->titleOf(2), form->titleOf(4), form->titleOf(5), form->titleOf(9),
                              form->titleOf(14)};
    EXPECT_EQ(alerts->alerts.back().message, missing.join(", ") + ".");
    alerts->alerts.clear();

    type(Type::lastName, QStringLiteral("Doe"));
    type(Type::email, QStringLiteral("dave@example.com"));
    type(Type::password, QStringLiteral("pw12345"));
    type(Type::confirmPassword, QStringLiteral("pw1234"));
    // Hands over the list's current entry without changing it, which fills the mandatory country;
    // the field itself cannot be typed in.
    form->valueChangedForPopupButton(form->popupButton(9));
    type(Type::dateBirth, QStringLiteral("2010-05-05"));
    clock().advance(350);
    ASSERT_TRUE(server.waitForType(201));
    // Both checks are answered by now, so what stops the second submit is the fields in error: the
    // differing confirmation and a birth date of 2010.
    answer(1102, 1);
    form->registerTapped();
    ASSERT_EQ(alerts->alerts.size(), 1u);
    EXPECT_EQ(alerts->alerts.back().title, Keys::error());
    EXPECT_EQ(alerts->alerts.back().message,
              Keys::fieldsNotValid() + ":\n(" + form->titleOf(6) + ", " + form->titleOf(14) + ".)");
    // Neither of the two submits has reached the server.
    EXPECT_TRUE(sentOfType(5).isEmpty());
}

TEST_F(SignUpTest, ANewPlayerSignsUpAndIsRememberedAsRememberMeDoes)
{
    // The list shows the operator's order; the field takes the chosen value.
    PopupButton* country = form->popupButton(9);
    ASSERT_NE(country, nullptr);
    ASSERT_EQ(country->count(), 2);
    EXPECT_EQ(country->itemText(0), "Germany");
    EXPECT_FALSE(input(Type::country)->isEnabled());
    // The list already shows its first entry, but the field stays empty until a choice is
    // reported.
    EXPECT_EQ(input(Type::country)->text(), QString());
    country->setCurrentIndex(1);
    form->valueChangedForPopupButton(country);
    EXPECT_EQ(input(Type::country)->text(), "FR");

    type(Type::username, QStringLiteral("erin_99"));
    type(Type::email, QStringLiteral("erin@example.com"));
    // Requests put texts between single quotes, so quotes inside the password and the last name
    // show whether they arrive unharmed.
    type(Type::password, QStringLiteral("it's 'quoted'"));
    type(Type::confirmPassword, QStringLiteral("it's 'quoted'"));
    type(Type::lastName, QStringLiteral("O'Neil"));
    type(Type::dateBirth, QStringLiteral("1990-04-01"));
    // The manual clock did not move while typing, so one step of 350 ms makes both checks due.
    clock().advance(350);
    ASSERT_TRUE(server.waitForType(201));
    answer(1101, 1);
    answer(1102, 1);
    ASSERT_TRUE(form->registerButton()->isEnabled());
    QTest::mouseClick(form->registerButton(), Qt::LeftButton);
    ASSERT_TRUE(server.waitForType(5));
    ASSERT_EQ(sentOfType(5).size(), 1);
    const auto request = server.receivedRequests().last();
    const QJsonObject profile = request.fields.value(QStringLiteral("MemberProfile")).toObject();
    // Compared as a whole: optional fields left empty are sent as empty strings, and the
    // confirmation is not sent at all.
    EXPECT_EQ(profile, (QJsonObject{{"Username", "erin_99"}, {"Email", "erin@example.com"},
                                    {"Password", "it's 'quoted'"}, {"FirstName", ""}, {"LastName", "O'Neil"},
                                    {"ReferralCode", ""}, {"PromoCode", ""}, {"Country", "FR"},
                                    {"DateOfBirth", "1990-04-01"}}));

    // A refusal leaves the form as it is.
    answer(1100, 0);
    EXPECT_EQ(delegate->mainWindow()->contentController(), form);

    // Set before the successful answer arrives, as the alert's text about verifying the e-mail
    // depends on it.
    tessaly::Settings::shared().storeServerIsUsingEmailVerification(true);
    QPointer<DynamicRegistrationController> alive(form);
    answer(1100, 1);
    ASSERT_EQ(alerts->alerts.size(), 1u);
    EXPECT_EQ(alerts->alerts.back().title, Keys::success());
    EXPECT_EQ(alerts->alerts.back().message, Keys::verifyYourEmail());
    // Saved before the alert: the name in the file, the password never.
    ASSERT_TRUE(tessaly::Settings::shared().credentials());
    EXPECT_EQ(tessaly::Settings::shared().credentials()->user, "erin_99");
    QFile file(settingsPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Searches for the part of the password between its quotes, which would be found even if the
    // quotes had been escaped.
    EXPECT_FALSE(file.readAll().contains("quoted"));
    // The form stays behind the alert; only OK leads on to the login screen.
    EXPECT_EQ(delegate->mainWindow()->contentController(), form);
    alerts->pressOk();
    EXPECT_NE(loginScreen(), nullptr);
    // The form is deleted later, not at once, so pending deletions have to run before the pointer
    // can be seen to be null.
    flushDeletes();
    EXPECT_TRUE(alive.isNull());
}

TEST_F(SignUpTest, BackReturnsToTheLoginScreen)
{
    QTest::mouseClick(form->backButton(), Qt::LeftButton);
    EXPECT_NE(loginScreen(), nullptr);
}

} // namespace
} // namespace varnel::testing
