// The account pages of the settings panel against the scripted server:
// self-exclusion, the avatar upload and the verification boxes.
#include "AccountFixture.h"

#include "app/account/ChangeLanguageView.h"
#include "app/account/ExclusionMacPopup.h"
#include "app/account/ExclusionOptionView.h"
#include "app/account/MobileVerificationView.h"
#include "app/account/SettingPanelFrames.h"
#include "app/account/UploadAvatarView.h"
#include "app/account/VerificationView.h"
#include "app/controls/Button.h"
#include "app/controls/CoolEditableTextField.h"
#include "app/controls/DunmorButton.h"
#include "app/controls/DunmorTextField.h"
#include "app/controls/LabelText.h"
#include "app/controls/OstrelMessagePopup.h"
#include "app/controls/PaddedButton.h"
#include "app/controls/PopupButton.h"
#include "app/shell/WritingDirection.h"
#include "engine/account/UserManager.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/Localization.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/Settings.h"
#include "engine/foundation/Skin.h"
#include "tests/app/shell/ArabicSkinFixture.h"

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QThreadPool>
#include <QImage>
#include <QResizeEvent>
#include <QTemporaryDir>

namespace varnel::testing {
namespace {

using Keys = tessaly::LocalizationKeys;
using N = tessaly::NotificationNames;

// The checks are static functions of their arguments, so this suite does without the login and
// main window of AccountFixture.
class ExclusionChecks : public tessaly::testing::EngineFixture {};

TEST_F(ExclusionChecks, RunInOrder)
{
    const QString noOption = QStringLiteral("Must choose an option first.");
    const QString noStatement = QStringLiteral("You must say that you understand the terms of exclusion.");
    const QString noPassword = QStringLiteral("You must enter your password to confirm your action.");
    // The first missing item decides the sentence: option, then statement, then password. With all
    // three missing the answer is still the one about the option, and nullopt means that nothing
    // is missing.
    EXPECT_EQ(ExclusionMacPopup::failedCheck(false, true, "pw"), noOption);
    EXPECT_EQ(ExclusionMacPopup::failedCheck(false, false, ""), noOption);
    EXPECT_EQ(ExclusionMacPopup::failedCheck(true, false, ""), noStatement);
    EXPECT_EQ(ExclusionMacPopup::failedCheck(true, true, ""), noPassword);
    EXPECT_EQ(ExclusionMacPopup::failedCheck(true, true, "pw"), std::nullopt);
    // These numbers go out in the request: choosing the month later in this file sends "Value: 2".
    // A number with no period behind it, such as 3, converts to nullopt instead of some default.
    EXPECT_EQ(period(ExclusionMethod::week), 1);
    EXPECT_EQ(period(ExclusionMethod::month), 2);
    EXPECT_EQ(exclusionMethodFrom(3), std::nullopt);
}

// The checks and the choices speak the language chosen, as it changes.
TEST_F(ExclusionChecks, RulingTheSentencesReadInTheLanguageChosen)
{
    for (const char* code : {"en", "de", "es", "fr", "it", "ru"}) {
        SCOPED_TRACE(code);
        tessaly::Settings::shared().setLanguage(QString::fromLatin1(code));
        // The expected text is looked up after the language is set, so the comparison follows the
        // current language without repeating each translation here.
        EXPECT_EQ(ExclusionMacPopup::failedCheck(false, true, "pw"), tessaly::clean(QStringLiteral("TEXT.EXCLUSION.CHOOSEPERIOD")));
        EXPECT_EQ(ExclusionMacPopup::failedCheck(true, false, ""), tessaly::clean(QStringLiteral("TEXT.EXCLUSION.ACKNOWLEDGE")));
        EXPECT_EQ(ExclusionMacPopup::failedCheck(true, true, ""), tessaly::clean(QStringLiteral("TEXT.EXCLUSION.PASSWORD")));
        EXPECT_EQ(text(ExclusionMethod::week), tessaly::clean(QStringLiteral("TEXT.EXCLUSION.WEEK")));
        // The comparison above would also hold if both sides gave English, so outside English the
        // text must differ from the English one as well.
        if (QLatin1String(code) != QLatin1String("en"))
            EXPECT_NE(text(ExclusionMethod::week), tessaly::forceEnglish(QStringLiteral("TEXT.EXCLUSION.WEEK")));
    }
}

TEST(AvatarCompression, JpegUpToHalfAMebibyteThenPng)
{
    // The limit is 0.5 * 1024 * 1024 = 524288 bytes and is inclusive; one byte more no longer
    // fits.
    EXPECT_TRUE(UploadAvatarView::fitsAsJpeg(524288, 0.5));
    EXPECT_FALSE(UploadAvatarView::fitsAsJpeg(524289, 0.5));
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    const auto compressed = UploadAvatarView::compressedImage(image, 0.5);
    ASSERT_TRUE(compressed);
    EXPECT_EQ(compressed->size(), image.size());
    // A PNG file begins with the byte 0x89 followed by "PNG". The hex escape ends before the P,
    // which is not a hex digit.
    EXPECT_TRUE(UploadAvatarView::pngData(*compressed)->startsWith("\x89PNG"));
}

// Each test gets a fresh login and a fresh temporary directory, because GoogleTest builds a new
// fixture object per test.
class AccountPagesTest : public AccountFixture {
protected:
    SettingView* panel() const { return settingsController()->setting(); }

    // Reads the last message popup found below the root view. An empty string means that there is
    // none, which the avatar test uses as its signal that a refusal has not arrived yet.
    QString lastMessage() const
    {
        const auto popups = delegate->rootController()->view()->findChildren<OstrelMessagePopup*>();
        return popups.isEmpty() ? QString() : popups.last()->mainLabel()->text();
    }

    // Always writes PNG data, whatever ending the name carries, and returns the full path inside
    // the temporary directory.
    QString writeImage(const QString& name, const QSize& size)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::blue);
        const QString path = files.filePath(name);
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }

    // The directory and the images written into it are deleted along with the fixture.
    QTemporaryDir files;
};

TEST_F(AccountPagesTest, ExclusionSendsTheChosenPeriodOnceAndARefusalKeepsThePlayer)
{
    tessaly::Skin::shared().config().hasExclusion = true;
    tessaly::Skin::shared().config().exclusionEmail.clear();
    SettingView* view = panel();
    ExclusionMacPopup* popup = view->exclusionPopup();
    ASSERT_NE(popup, nullptr);
    // No address: the contact line would name nobody.
    EXPECT_FALSE(popup->contactLabel()->isVisibleTo(popup));
    view->showExclusionPopup();
    ASSERT_TRUE(popup->isShowing());

    // The options exclude each other: choosing the second releases the first. The month therefore
    // stays chosen and fixes the value expected in the request further down.
    QTest::mouseClick(popup->option1(), Qt::LeftButton);
    QTest::mouseClick(popup->option2(), Qt::LeftButton);
    EXPECT_FALSE(popup->option1()->isOn());
    EXPECT_TRUE(popup->option2()->isOn());
    QTest::mouseClick(popup->confirmOption(), Qt::LeftButton);
    // Option and statement are now in place and the password is still empty, so this attempt gets
    // as far as the third check and shows its sentence.
    popup->confirmTapped();
    EXPECT_EQ(lastMessage(), OstrelMessagePopup::messageMarkup(
                                 Keys::error(), "You must enter your password to confirm your action."));
    QTest::keyClicks(popup->confirmTextField()->textField(), QStringLiteral("demo pw"));
    QTest::mouseClick(popup->confirmButton(), Qt::LeftButton);
    EXPECT_FALSE(popup->confirmButton()->isEnabled());
    // Calling the slot directly goes past the disabled button, as a second trigger already under
    // way would. The list compared below holds exactly one request, so this call must send
    // nothing.
    popup->confirmTapped();
    ASSERT_TRUE(server.waitForType(606));
    EXPECT_EQ(sentOfType(606), QStringList{"{type : 606, Value: 2, Str1 : 'demo pw'}"});

    // The sign of the answer's Value is what differs between the two replies in this test. With -1
    // the player stays logged in on the same screen, and the button is enabled again for another
    // attempt.
    push(QJsonObject{{"MsgType", 1226}, {"Value", -1}, {"Text", "Wrong password"}}, N::serverExlusionResponse);
    EXPECT_TRUE(tessaly::UserManager::shared().isLoggedIn());
    EXPECT_EQ(delegate->mainWindow()->contentController(), delegate->rootController());
    EXPECT_TRUE(popup->confirmButton()->isEnabled());

    // Cancelling resets the popup for its next showing.
    popup->hide();
    // Hiding has to clear the option, the statement and above all the typed password, or the next
    // showing would open with a request ready to send.
    EXPECT_FALSE(popup->option2()->isOn());
    EXPECT_FALSE(popup->confirmOption()->isOn());
    EXPECT_EQ(popup->confirmTextField()->textField()->text(), QString());

    // The same message type with Value 1 confirms the exclusion: the player is logged out and the
    // login screen is back.
    push(QJsonObject{{"MsgType", 1226}, {"Value", 1}}, N::serverExlusionResponse);
    EXPECT_FALSE(tessaly::UserManager::shared().isLoggedIn());
    EXPECT_NE(loginScreen(), nullptr);
}

TEST_F(AccountPagesTest, AvatarIsPreparedOffTheMainThreadAndUploadedOnce)
{
    UploadAvatarView* page = panel()->changeProfilePicView();
    EXPECT_FALSE(page->submitButton()->isEnabled());
    // Not an image: nothing held.
    QFile junk(files.filePath("junk.png"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not an image");
    junk.close();
    // The file is examined in the background, so the test waits for the refusal popup before it
    // looks at the held data. Checking at once would find nothing held whatever the outcome.
    page->photoChosen(junk.fileName());
    ASSERT_TRUE(QTest::qWaitFor([this] { return !lastMessage().isEmpty(); }, 5000));
    EXPECT_FALSE(page->dataToUpload());

    page->photoChosen(writeImage("me.png", QSize(120, 90)));
    ASSERT_TRUE(QTest::qWaitFor([page] { return page->dataToUpload().has_value(); }, 5000));
    EXPECT_TRUE(page->submitButton()->isEnabled());

    QTest::mouseClick(page->submitButton(), Qt::LeftButton);
    EXPECT_FALSE(page->submitButton()->isEnabled());
    EXPECT_TRUE(page->isUploading());
    EXPECT_EQ(page->changePhotoButton()->text(), Keys::uploading());
    // A direct call while an upload is running must not start a second one; the count of 206
    // requests below stays at 1.
    page->submitTapped();
    // The upload is handed over only after a delay on the test clock, so the clock has to be
    // advanced before the server can receive anything.
    clock().advance(UploadAvatarView::handOverDelayMs);
    ASSERT_TRUE(server.waitForType(206));
    EXPECT_EQ(server.receivedTypes().count(206), 1);
    // Once handed over, the image is no longer held by the page, so it cannot be submitted again
    // without choosing a photo.
    EXPECT_FALSE(page->dataToUpload());

    // No answer: the page gives up and can be used again.
    clock().advance(UploadAvatarView::uploadTimeoutMs);
    // The timeout also passes on the test clock. Afterwards the page leaves its uploading state
    // and the button carries its usual caption again.
    EXPECT_FALSE(page->isUploading());
    EXPECT_EQ(page->changePhotoButton()->text(), Keys::changePhoto());
}

TEST_F(AccountPagesTest, AvatarPreparedForAPageThatIsGoneIsDropped)
{
    // What a page hands on once its image is ready, counted here, outside
    // the pages.
    int selected = 0;
    const QString image = writeImage("big.png", QSize(800, 600));
    const auto prepare = [&](UploadAvatarView* page) {
        page->setOnItemSelected([&selected] { ++selected; });
        page->photoChosen(image);
    };

    // A page that stays gets its image.
    UploadAvatarView kept;
    // This first page proves that the callback does fire, taking the count to 1. Without it, an
    // unchanged count for the deleted page would prove nothing.
    prepare(&kept);
    ASSERT_TRUE(QTest::qWaitFor([&] { return kept.dataToUpload().has_value(); }, 5000));
    EXPECT_EQ(selected, 1);

    // One that is gone before the background work ends hands nothing on.
    auto* gone = new UploadAvatarView;
    prepare(gone);
    // The page is deleted before the event loop runs again, so a result posted back to the main
    // thread cannot have been delivered to it yet.
    delete gone;
    // Both steps are needed before the count means anything: first the pool finishes its work,
    // then the event loop delivers whatever that work queued for the main thread. Leaving out
    // either could let a late callback go unseen.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    EXPECT_EQ(selected, 1);
}

// Measures the laid-out box in each language of the skin, since captions differ in length and a
// layout that suits one language may cut off another.
TEST_F(AccountPagesTest, RulingThePhoneBoxHoldsItsButtonsAndHintWholeInEveryLanguage)
{
    tessaly::Skin::shared().config().mobileVerificationEnabled = true;
    MobileVerificationView* phone = panel()->mobileVerificationView();
    ASSERT_NE(phone, nullptr);
    // The box's size in the settings page of a window at its first size.
    phone->resize(290, 220);
    for (tessaly::Language language : tessaly::Skin::shared().config().languages) {
        SCOPED_TRACE(tessaly::code(language).toStdString());
        tessaly::Settings::shared().setLanguage(tessaly::code(language));
        tessaly::postNotification(tessaly::NotificationNames::languageChange);
        // "Code anfordern" broke over two lines and ran out of its button;
        // the German hint lost its first and last lines.
        for (Button* button : {phone->getCodeBtn(), phone->submitBtn()}) {
            SCOPED_TRACE(button->text().toStdString());
            // Leaves 8 pixels beside the caption: on a button 100 wide the text may take at most
            // 92.
            EXPECT_LE(QFontMetrics(button->titleFont()).horizontalAdvance(button->text()), button->width() - 8);
        }
        EXPECT_FALSE(phone->getCodeBtn()->geometry().intersects(phone->verificationCodeTF()->geometry()));
        LabelText* hint = phone->explanationLbl();
        // heightForWidth gives the height the wrapped text needs at the label's present width; a
        // lower label would cut off lines.
        EXPECT_GE(hint->height(), hint->heightForWidth(hint->width()));
        EXPECT_FALSE(hint->geometry().intersects(phone->submitBtn()->geometry()));
    }
}

// A change of language words the identity box again, whole, in the new
// language; the code typed and the file chosen stay as they were.
TEST_F(AccountPagesTest, TheIdentityBoxFollowsTheLanguageAndKeepsWhatThePlayerGaveIt)
{
    tessaly::Skin::shared().config().governmentIDVerificationEnabled = true;
    VerificationView* identity = panel()->verificationView();
    ASSERT_NE(identity, nullptr);
    // The box's size in the settings page, laid out as when it shows.
    identity->resize(SettingPanelFrames::place(QSize(1000, 700)).verification.size());
    // Qt holds back the resize event of a widget that is not visible until it is shown. Sending it
    // by hand runs the layout now, so the positions measured below are the real ones.
    QResizeEvent resized(identity->size(), QSize());
    QCoreApplication::sendEvent(identity, &resized);
    CoolEditableTextField* document = identity->govermendIDLbl();
    CoolEditableTextField* promo = identity->promoCodeLbl();
    QTest::keyClicks(promo, QStringLiteral("SPRING"));
    for (tessaly::Language language : tessaly::Skin::shared().config().languages) {
        SCOPED_TRACE(tessaly::code(language).toStdString());
        tessaly::Settings::shared().setLanguage(tessaly::code(language));
        tessaly::postNotification(tessaly::NotificationNames::languageChange);
        // With no file chosen, the document field carries its name as ordinary text, while the
        // promo field carries its name as a placeholder. That is why the typed code can stay while
        // the wording around it changes.
        EXPECT_EQ(document->text(), Keys::governmentId());
        EXPECT_EQ(document->accessibleName(), Keys::governmentId());
        EXPECT_EQ(promo->placeholderText(), Keys::promoCode());
        EXPECT_EQ(promo->accessibleName(), Keys::promoCode());
        EXPECT_EQ(promo->text(), QStringLiteral("SPRING"));
        EXPECT_FALSE(promo->isReadOnly());
        // The document's name ends before the button over the field's end.
        const int documentRoom = identity->govermendIDBtn()->x() - document->x() - 8;
        // The room runs from the field's left edge to the button, less 8 pixels. A field at x 20
        // with its button at x 200 leaves 172 for the text.
        EXPECT_LE(QFontMetrics(document->font()).horizontalAdvance(document->text()), documentRoom);
        EXPECT_LE(QFontMetrics(promo->font()).horizontalAdvance(promo->placeholderText()), promo->width() - 8);
    }
    identity->imageFileChosen(writeImage("passport.png", QSize(40, 30)));
    // The field now shows the file's name instead of its own caption. Switching to German and then
    // to English must leave that name alone, unlike the caption checked above.
    for (const QString code : {QStringLiteral("de"), QStringLiteral("en")}) {
        tessaly::Settings::shared().setLanguage(code);
        tessaly::postNotification(tessaly::NotificationNames::languageChange);
        EXPECT_EQ(document->text(), QStringLiteral("passport.png")) << code.toStdString();
    }
}

TEST_F(AccountPagesTest, VerificationBoxesFollowTheAccountState)
{
    tessaly::Skin::shared().config().mobileVerificationEnabled = true;
    tessaly::Skin::shared().config().governmentIDVerificationEnabled = true;
    SettingView* view = panel();
    VerificationView* identity = view->verificationView();
    MobileVerificationView* phone = view->mobileVerificationView();
    // The starting state for comparison: no overlay, and upload possible. The later statuses are
    // judged against it.
    EXPECT_FALSE(identity->overlayLbl()->isVisibleTo(identity));
    EXPECT_TRUE(identity->uploadBtn()->isEnabled());
    // Both explanations read at 14 points.
    for (LabelText* explanation : {identity->explanationLbl(), phone->explanationLbl()})
        EXPECT_EQ(explanation->font().pointSizeF(), tessaly::Fonts::customFont(14).pointSizeF());

    // No code: the player is asked for one.
    phone->submitCode();
    EXPECT_EQ(lastMessage(), OstrelMessagePopup::messageMarkup(Keys::error(), "Please input the code to be submitted."));

    // Digits only for the texted code.
    QTest::keyClicks(phone->verificationCodeTF(), QStringLiteral("12a3-4"));
    // The letter and the dash are dropped as they are typed, so "12a3-4" leaves 1234, which is
    // enough for the request to go out.
    EXPECT_EQ(phone->verificationCodeTF()->text(), "1234");
    phone->submitCode();
    ASSERT_TRUE(server.waitForType(212));

    // Not an image: refused, the name still shown.
    QFile junk(files.filePath("id.jpg"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // The text opens with a GIF signature and the file is named as a JPEG, yet it holds no
    // picture. Neither the ending nor the first bytes may be enough to accept it.
    junk.write("GIF89a but not really");
    junk.close();
    identity->imageFileChosen(junk.fileName());
    EXPECT_FALSE(identity->imageData());
    // The name is shown although no image data is held, so a visible name does not mean there is
    // something to upload. The attempt that follows is refused for that reason.
    EXPECT_EQ(identity->govermendIDLbl()->text(), "id.jpg");
    identity->upload();
    EXPECT_EQ(lastMessage(), OstrelMessagePopup::messageMarkup(Keys::error(), "Pick an image first."));
    identity->imageFileChosen(writeImage("passport.png", QSize(40, 30)));
    // A valid choice after a refused one is accepted; the earlier refusal leaves nothing behind
    // that blocks it.
    EXPECT_TRUE(identity->imageData());

    // A new login with pending and rejected states covers both boxes.
    tessaly::User user = *tessaly::UserManager::shared().currentUser();
    user.governmentStatus = tessaly::GovernmentStatus::pending;
    user.phoneStatus = tessaly::PhoneStatus::Rejected;
    tessaly::UserManager::shared().setCurrentUser(user);
    tessaly::postNotification(N::loggedIn);
    EXPECT_TRUE(identity->overlayLbl()->isVisibleTo(identity));
    EXPECT_EQ(identity->overlayLbl()->text(), "Verification pending");
    // The two statuses differ in what they still allow. Pending blocks another upload, while a
    // rejected phone keeps its submit button enabled under the overlay so that the player can try
    // again.
    EXPECT_FALSE(identity->uploadBtn()->isEnabled());
    EXPECT_TRUE(phone->overlayLbl()->isVisibleTo(phone));
    EXPECT_EQ(phone->overlayLbl()->text(), tessaly::clean("LABEL.REJECTED"));
    EXPECT_TRUE(phone->submitBtn()->isEnabled());

    // A change of language words the statuses and the identity box's
    // refusals in the language chosen at once.
    tessaly::Settings::shared().setLanguage(QStringLiteral("ru"));
    tessaly::postNotification(N::languageChange);
    EXPECT_EQ(identity->overlayLbl()->text(), QStringLiteral("Проверка идёт"));
    EXPECT_EQ(phone->overlayLbl()->text(), tessaly::clean("LABEL.REJECTED"));
    // Back to unverified, so that the pending status no longer applies when the same junk file is
    // chosen again. Its refusal must now read in Russian.
    user.governmentStatus = tessaly::GovernmentStatus::unverified;
    tessaly::UserManager::shared().setCurrentUser(user);
    tessaly::postNotification(N::loggedIn);
    identity->imageFileChosen(junk.fileName());
    EXPECT_EQ(lastMessage(), OstrelMessagePopup::messageMarkup(Keys::error(), QStringLiteral("Файл не является изображением.")));
}

// The language page with the application's writing-direction listener.
class LanguagePageTest : public ArabicSkinFixture {
protected:
    void SetUp() override
    {
        ArabicSkinFixture::SetUp();
        // Created after the base setup and released before the base teardown, so the listener
        // exists only while the engine beneath it does.
        direction_ = std::make_unique<WritingDirection>();
        languageChanges_ = tessaly::NotificationCenter::shared().addObserver(
            N::languageChange, [this](const tessaly::Notification&) { posts.append(QStringLiteral("languageChange")); });
    }

    void TearDown() override
    {
        tessaly::NotificationCenter::shared().removeObserver(languageChanges_);
        direction_.reset();
        ArabicSkinFixture::TearDown();
    }

    QStringList posts;

private:
    std::unique_ptr<WritingDirection> direction_;
    tessaly::NotificationCenter::ObserverId languageChanges_{};
};

TEST_F(LanguagePageTest, OffersTheSkinsLanguagesAndTurnsRightToLeft)
{
    // The order given here fixes the indexes used below: 0 is English, 1 Arabic and 2 German. The
    // ASSERT on the count guards those indexes.
    tessaly::Skin::shared().config().languages = {tessaly::Language::english, tessaly::Language::arabic,
                                                  tessaly::Language::german};
    // Set before the page is built, because the page picks its initial entry from the current
    // language.
    tessaly::Settings::shared().setLanguage("de");
    ChangeLanguageView page;
    ASSERT_EQ(page.changeButton()->count(), 3);
    EXPECT_EQ(page.changeButton()->currentText(), "Deutsch");
    page.changeButton()->setCurrentIndex(1);
    // Choosing an entry and applying it are separate steps here; the test calls the second one
    // itself.
    page.languageChanged();
    EXPECT_EQ(tessaly::Settings::shared().currentLanguage(), "ar");
    EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::RightToLeft);
    // Exactly one notification per change: a second one would have the listeners reword themselves
    // twice.
    EXPECT_EQ(posts, QStringList{"languageChange"});
    page.changeButton()->setCurrentIndex(0);
    page.languageChanged();
    // Leaving Arabic must also turn the layout back, not only entering it turn it round.
    EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::LeftToRight);
}

} // namespace
} // namespace varnel::testing
