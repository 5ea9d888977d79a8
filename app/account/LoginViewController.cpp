/*
 * Runs the login screen: it builds the form, lays it out for a wide or a narrow skin, and carries
 * a login from the typed texts to the Socket and back. loadView() makes the first widgets, setup()
 * adds the rest and wires them, and layoutViews() places them after a resize or a change of
 * message. Logins by password and by mailed code both pass through sendLogin(), which starts
 * loginWait_; a connection status, the timeout or Escape ends that wait. Results arrive as
 * notifications, and loggedIn() or registrationRequested() hands control to the owner.
 */
#include "app/account/LoginViewController.h"

#include "app/account/SignUpWebView.h"
#include "app/account/SkinControllerDataSource.h"
#include "app/controls/BaseView.h"
#include "app/controls/DialogFactory.h"
#include "app/controls/DunmorButton.h"
#include "app/controls/FillingImage.h"
#include "app/controls/LabelText.h"
#include "app/controls/OstrelAlertView.h"
#include "app/controls/PendingRequest.h"
#include "app/controls/PokerImageView.h"
#include "app/controls/PokerTextField.h"
#include "app/controls/SkinImages.h"
#include "app/controls/SwitchControl.h"
#include "engine/account/UserManager.h"
#include "engine/connection/Socket.h"
#include "engine/foundation/AlertPresenter.h"
#include "engine/foundation/BundleVersion.h"
#include "engine/foundation/Engine.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/LinkOpener.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/Logger.h"
#include "engine/foundation/Settings.h"
#include "engine/foundation/SettingsKeys.h"
#include "engine/foundation/Skin.h"
#include "engine/foundation/Utils.h"

#include <QEvent>
#include <QKeyEvent>
#include <QUrl>

namespace varnel {

namespace {

using Keys = tessaly::LocalizationKeys;

// enterKeyTapped() tells the two fields apart by this tag: Return in the user field moves on to
// the password, Return in the other one submits.
constexpr int userTag = 1;
constexpr int passTag = 2;

// The skin decides the layout, not the window's size: resizing never switches from one to the
// other. A wide skin also gets no terms view.
bool isWideLayout()
{
    return tessaly::Skin::shared().config().wideLogin();
}

// Centres a box across the view: 250 wide in a view of 600 starts at (600 - 250) / 2 = 175.
QRect centredX(int width, int top, int height, int viewWidth)
{
    return {(viewWidth - width) / 2, top, width, height};
}

} // namespace

LoginViewController::LoginViewController(QObject* parent) : BaseController(parent) {}

LoginViewController::~LoginViewController()
{
    // The flag is set only once setup() has registered the listener, so a controller that was
    // never set up has nothing to take back. The Socket is reached only while the engine still
    // exists, as the controller may outlive it.
    if (listeningToConnection_ && tessaly::Engine::exists())
        tessaly::Socket::shared().removeConnectionListener(this);
}

QWidget* LoginViewController::loadView()
{
    auto* view = new BaseView;
    view->resize(isWideLayout() ? 800 : 600, 600);
    // The view's resize, show and key events come to eventFilter() below, which turns them into a
    // new layout, viewDidAppear() or a given-up login.
    view->installEventFilter(this);

    // Qt stacks later siblings above earlier ones, so the background has to be created first or it
    // would cover the form.
    backgroundView_ = new AspectFillImage(SkinImages::skinned(QStringLiteral("mac_login_bg")), view);
    logoView_ = new PokerImageView(view);
    userTF_ = new PokerTextField(false, false, 40, view);
    passTF_ = new PokerTextField(false, true, 40, view);
    rememberMeBtn_ = new SwitchControl(view);
    keepMeLoggedLbl_ = new LabelText(view);
    loginButton_ = new DunmorButton(view);
    forgotPassBtn_ = new DunmorButton(view);
    registerBtn_ = new DunmorButton(view);
    messageLbl_ = new LabelText(view);
    return view;
}

void LoginViewController::setup()
{
    QWidget* root = view();
    const tessaly::SkinConfiguration& skin = tessaly::Skin::shared().config();
    // The handlers below are kept by widgets and by the terms page. The QPointer turns null when
    // the controller is deleted, so a handler that runs after that does nothing.
    QPointer<LoginViewController> self(this);

    loginButton_->setActionHandler([self] {
        if (self)
            self->loginTapped();
    });
    loginButton_->setBgImage(SkinImages::skinned(QStringLiteral("cta_main")));
    loginButton_->setTitle(Keys::login(), Qt::white, 15, 18);
    // Stays off until both fields hold text; updateLoginButtonState() decides from then on.
    loginButton_->setEnabled(false);

    // Has to exist before the first tell() further down, because tell() runs layoutViews(), which
    // places this label without a null check.
    versionNumLabel_ = new LabelText(root);
    versionNumLabel_->setTextColor(QColor(106, 107, 108));
    versionNumLabel_->setAlignment(Qt::AlignCenter);
    // A build without a version shows nothing rather than a lone "v".
    const std::optional<QString> version = tessaly::BundleVersion::releaseVersionNumber();
    versionNumLabel_->setText(version ? QStringLiteral("v") + *version : QString());

    forgotPassBtn_->setActionHandler([self] {
        if (self)
            self->showForgotPasswordAlert();
    });
    forgotPassBtn_->setAttributedTitle(Keys::forgotPassword(), tessaly::Fonts::customFont(14), Qt::white);
    forgotPassBtn_->setHidden(skin.hasForgotPassword);

    registerBtn_->setActionHandler([self] {
        if (self)
            self->toToRegistration();
    });
    registerBtn_->setBgImage(SkinImages::skinned(QStringLiteral("cta_side")));
    registerBtn_->setAttributedTitle(Keys::register_(), tessaly::Fonts::customFont(18), Qt::white);
    // This is the value known so far; settingsReceived() reads it again when the settings change.
    registerBtn_->setHidden(tessaly::UserManager::shared().registrationDisabled());

    // Only the narrow layout has a place for the terms. In other cases termsUrl_ stays null, which
    // layoutViews() checks for.
    if (skin.termsLink && !isWideLayout()) {
        termsUrl_ = new SignUpWebView(root);
        // Both page handlers are set before load(), so that neither the first navigation nor the
        // end of loading can be missed.
        termsUrl_->page().onLoadFinished = [self](bool) {
            if (self)
                self->termsPageDidFinish();
        };
        termsUrl_->page().shouldNavigate = [self](const QUrl& url, bool linkActivated) {
            // With the controller gone nobody can judge the address, so the navigation is refused.
            return self ? self->termsShouldNavigate(url, linkActivated) : false;
        };
        termsUrl_->load(QStringLiteral("TermsHtml"));
    }

    if (const std::optional<QPixmap> logo = SkinImages::skinned(QStringLiteral("login_logo"))) {
        logoView_->setPixmap(*logo);
        logoView_->setScaledContents(true);
    }
    QObject::connect(rememberMeBtn_, &QAbstractButton::clicked, this, &LoginViewController::rememberMeTapped);
    keepMeLoggedLbl_->setTextColor(Qt::white);
    keepMeLoggedLbl_->setFont(tessaly::Fonts::customFont(14));
    keepMeLoggedLbl_->setText(Keys::rememberPassword());
    // The caption names the switch beside it, to a screen reader too.
    keepMeLoggedLbl_->setBuddy(rememberMeBtn_);

    userTF_->setPlaceholderText(Keys::userName());
    passTF_->setPlaceholderText(Keys::password());
    // Said once a run, on the first login screen after it was found.
    tessaly::Settings& settings = tessaly::Settings::shared();
    // Only one message fits, and a problem with keeping the settings goes before settings that
    // were set aside. The last branch matters too: telling an empty text hides the label and gives
    // the screen its first layout.
    if (const std::optional<QString> problem = settings.keepingProblemToTell())
        tell(Keys::settingsNotKept().arg(*problem));
    else if (const std::optional<QString> aside = settings.setAsideToTell())
        tell(Keys::settingsSetAside().arg(*aside));
    else
        tell(QString());

    using N = tessaly::NotificationNames;
    // The outcome of a login comes in through these notifications, not as a result of
    // loginTapped(). A login from another place is handled like a wrong password: the loader goes
    // and the typed texts stay.
    addListener(N::loggedIn, &LoginViewController::handleLoggedIn);
    addListener(N::connectResponse, &LoginViewController::updateLoginButtonState);
    addListener(N::wrongPassword, &LoginViewController::handleWrongPassword);
    addListener(N::loginFromAnother, &LoginViewController::handleWrongPassword);
    addListener(N::loginLost, &LoginViewController::handleLoginLost);
    addListener(N::requestSecurityCodeResponse, &LoginViewController::forgotPasswordCodeRecieved);
    addListener(N::settingsChanged, &LoginViewController::settingsReceived);
    addListener(N::showWarning, &LoginViewController::showWarningNotification);
    // loginWait_ is still null at this point, which is why connectionStatusDidChange() tests it
    // before use.
    tessaly::Socket::shared().addConnectionListener(this);
    listeningToConnection_ = true;
    // After 20000 ms without an answer the wait runs loginGivenUp(), the same steps that Escape
    // leads to. The plain this is enough here because the controller owns the wait.
    loginWait_ = std::make_unique<PendingRequest>(view(), [this] { loginGivenUp(); }, loginAnswerTimeoutMs);
    // Given as a function, so the text is looked up when it is asked for and not fixed at setup.
    loginWait_->setMessage([] { return Keys::loginNoAnswer(); });

    for (PokerTextField* field : {userTF_, passTF_}) {
        field->setOnReturn([self, field] {
            if (self)
                self->enterKeyTapped(field);
        });
        QObject::connect(field, &QLineEdit::textChanged, this, &LoginViewController::updateLoginButtonState);
    }
    userTF_->setTag(userTag);
    passTF_->setTag(passTag);
}

// An empty text hides the label. Visibility is set before layoutViews() runs, because the narrow
// layout sizes the logo by whether the label is hidden.
void LoginViewController::tell(const QString& text)
{
    LabelText::applyTextLook(messageLbl_, text);
    messageLbl_->setBackgroundColor(QColor(0, 0, 0, 160));
    messageLbl_->setHidden(text.isEmpty());
    layoutViews();
}

// Computes every rectangle from the view's current size and then applies them together.
// QRect::right() and bottom() name the last pixel inside, so the next free one is always that plus
// 1, followed by the gap.
void LoginViewController::layoutViews()
{
    QWidget* root = view();
    const int width = root->width();
    const int height = root->height();
    backgroundView_->setGeometry(root->rect());

    const int versionHeight = 20;
    const QRect version = centredX(width, height - 12 - versionHeight, versionHeight, width);
    versionNumLabel_->setGeometry(version);

    const int captionHeight = 30;
    const int forgotHeight = 24;
    const int messageHeight = 36;
    // Left, width and height hold for both layouts; the top is replaced in each branch below.
    QRect message(20, version.top() - 4 - messageHeight, width - 40, messageHeight);
    QRect logo, user, login, caption, remember, forgot, reg;
    if (isWideLayout()) {
        // The logo takes the left 400 points and the form a column 350 wide beside it. In a view
        // 600 high the logo and user field start at 150, the password at 198, the register button
        // at 258, the login button at 372 and the caption at 430.
        logo = QRect(0, (height - 300) / 2, 400, 300);
        user = QRect(logo.right() + 1, logo.top(), 350, 40);
        const QRect pass(user.left(), user.bottom() + 1 + 8, user.width(), user.height());
        reg = QRect(pass.left(), pass.bottom() + 1 + 20, pass.width(), 100);
        login = QRect(pass.left(), reg.bottom() + 1 + 14, pass.width(), 44);
        caption = QRect(0, login.bottom() + 1 + 14, 0, captionHeight);
        remember = QRect(pass.left() + 4, 0, 50, 30);
        // setLeft() and setRight() move one edge and keep the other, so the zero width given above
        // is only a start. With the switch at 404 to 453 the caption runs from 504 to the password
        // field's right edge at 749.
        caption.setLeft(remember.right() + 1 + 50);
        caption.setRight(pass.right());
        forgot = centredX(login.width(), version.top() - 8 - forgotHeight, forgotHeight, width);
        // The bottom holds the forgotten-password button; the top is free.
        message.moveTop(12);
        passTF_->setGeometry(pass);
    } else {
        // Something to tell goes above a smaller logo: the terms line at the
        // bottom keeps its room.
        message.moveTop(8);
        // The logo's top and size always add up to 210, so the form below stays put when a message
        // shows. Hidden: top 10, size 200. Shown: the message ends at 43, so top 48, size 162.
        // Either way the user field starts at 230. isHidden() reads the label's own flag and so
        // works before the screen is first shown, when isVisible() would still be false.
        const int logoTop = messageLbl_->isHidden() ? 10 : message.bottom() + 1 + 4;
        logo = centredX(210 - logoTop, logoTop, 210 - logoTop, width);
        user = centredX(250, logo.bottom() + 1 + 20, 40, width);
        const QRect pass(user.left(), user.bottom() + 1 + 8, user.width(), user.height());
        caption = QRect(pass.left(), pass.bottom() + 1 + 14, 0, captionHeight);
        // The switch ends 4 points inside the field's right edge, and the caption fills what is
        // left of the row up to it.
        remember = QRect(pass.right() + 1 - 4 - 50, 0, 50, 30);
        caption.setRight(remember.left() - 1);
        login = QRect(pass.left() + 50, caption.bottom() + 1 + 14, pass.width() - 100, 44);
        forgot = QRect(pass.left(), login.bottom() + 1 + 8, pass.width(), forgotHeight);
        reg = QRect(login.left(), forgot.bottom() + 1 + 20, login.width(), login.height());
        passTF_->setGeometry(pass);
        if (termsUrl_) {
            // It ends above the version line rather than 6 points above the
            // bottom, where the two would be drawn over each other, and is
            // wide enough for its words on the one line left there.
            const int top = reg.bottom() + 1 + 9;
            // In a view of 600 by 600 the register button ends at 515, so the terms start at 525
            // and get 568 - 4 - 525 = 39 points. In a lower window the difference can fall below
            // zero, and the height is then held at 0.
            termsUrl_->setGeometry(centredX(std::min(360, width - 40), top, std::max(0, version.top() - 4 - top), width));
        }
    }
    // Both branches leave the switch at top 0, since its place follows from the caption: here it
    // is centred on that row.
    remember.moveTop(caption.center().y() - remember.height() / 2);
    logoView_->setGeometry(logo);
    userTF_->setGeometry(user);
    keepMeLoggedLbl_->setGeometry(caption);
    rememberMeBtn_->setGeometry(remember);
    loginButton_->setGeometry(login);
    forgotPassBtn_->setGeometry(forgot);
    registerBtn_->setGeometry(reg);
    messageLbl_->setGeometry(message);
}

bool LoginViewController::eventFilter(QObject* watched, QEvent* event)
{
    // The filter is installed while loadView() is still running, so isViewLoaded() is asked before
    // view().
    if (isViewLoaded() && watched == view()) {
        // Escape reaches the screen from whatever has the keyboard in it.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
            loginWait_ && loginWait_->isPending()) {
            // Escape is consumed only while a login is pending; at other times it passes on like
            // any other key.
            cancelLogin();
            return true;
        }
        if (event->type() == QEvent::Resize)
            layoutViews();
        else if (event->type() == QEvent::Show)
            viewDidAppear();
    }
    return BaseController::eventFilter(watched, event);
}

// ---- Remember-me

void LoginViewController::viewDidAppear()
{
    // Runs at a show event, so the switch takes up the stored setting again when the screen comes
    // back, and the fields are filled after a short delay.
    rememberMeBtn_->setOn(tessaly::Settings::shared().rememberMe());
    tessaly::Engine::current().scheduler().singleShot(rememberedFillDelayMs, this,
                                                      [this] { fillRememberedCredentials(); });
}

// Fills the form from the stored login, if remember-me is on. With both parts stored, both fields
// are set; with the user name alone, only that one; with neither, the form is left as it is.
void LoginViewController::fillRememberedCredentials()
{
    tessaly::Settings& settings = tessaly::Settings::shared();
    if (!settings.rememberMe())
        return;
    QPointer<LoginViewController> self(this);
    settings.loadCredentials([self](std::optional<tessaly::Credentials> credentials) {
        // The credentials arrive through a callback, so both conditions are checked again: the
        // screen may be gone or remember-me switched off in the meantime.
        if (!self || !tessaly::Settings::shared().rememberMe())
            return;
        if (credentials) {
            self->userTF_->setText(credentials->user);
            self->passTF_->setText(credentials->pass);
        } else if (const std::optional<QString> user =
                       tessaly::Settings::shared().textValue(tessaly::SettingsKeys::username)) {
            // No password could be kept (no keychain service): the user name
            // alone is remembered, and the player is told why.
            self->userTF_->setText(*user);
            // A message already showing, such as the one about settings from setup(), is not
            // replaced by this one.
            if (tessaly::Settings::shared().passwordsUnavailable() && self->messageLbl_->isHidden())
                self->tell(Keys::passwordNotRemembered());
        } else {
            return;
        }
        self->updateLoginButtonState();
    });
}

void LoginViewController::rememberMeTapped()
{
    // The click does the switching here: the new state is the opposite of what isOn() reports, and
    // it is stored at once, without waiting for a login.
    const bool on = !rememberMeBtn_->isOn();
    rememberMeBtn_->setOn(on);
    tessaly::Settings::shared().setRememberMe(on);
}

// ---- Login

void LoginViewController::loginTapped()
{
    DialogFactory::shared().showLoader(view());
    const tessaly::Credentials credentials{userTF_->text(), passTF_->text()};
    // The pair goes to the settings before the server has judged it, so a refused login has been
    // handed over as well.
    tessaly::Settings::shared().saveCredentials(credentials);
    sendLogin(credentials, 1);
}

// The one way out for both logins: type 1 carries user name and password, type 2 the e-mail
// address and the mailed code.
void LoginViewController::sendLogin(const tessaly::Credentials& credentials, int type)
{
    // The keyboard leaves the covered fields for the screen, where Escape
    // gives the login up.
    view()->setFocus(Qt::OtherFocusReason);
    // The wait starts before the request leaves, so an answer finds it already pending.
    loginWait_->sent();
    tessaly::Socket::shared().loginWithCredentials(credentials, type);
}

// Ends the wait first and then takes the steps that a timeout would have taken through the wait's
// callback.
void LoginViewController::cancelLogin()
{
    loginWait_->forget();
    loginGivenUp();
}

// Reached from the timeout and from cancelLogin(). The Socket drops the login, then the form is
// uncovered and the keyboard goes back to the password, which sendLogin() took it from.
void LoginViewController::loginGivenUp()
{
    tessaly::debugPrintPretty(this, QStringLiteral("The login under way was given up."));
    tessaly::Socket::shared().cancelLogin();
    removeLoader();
    updateLoginButtonState();
    passTF_->setFocus(Qt::OtherFocusReason);
}

void LoginViewController::updateLoginButtonState()
{
    // Only the texts count, not the connection: a user name with an empty password keeps the
    // button off, while a single space in each field turns it on.
    loginButton_->setEnabled(!userTF_->text().isEmpty() && !passTF_->text().isEmpty());
}

void LoginViewController::enterKeyTapped(PokerTextField* sender)
{
    if (sender->tag() == userTag) {
        // A line edit selects its whole text when focus comes by Tab. The two calls below put the
        // cursor at the start and drop the selection, so the next key does not replace a
        // remembered password.
        passTF_->setFocus(Qt::TabFocusReason);
        passTF_->setCursorPosition(0);
        passTF_->deselect();
        return;
    }
    // Return stands for the button: an empty pair is neither sent nor saved
    // over the remembered login.
    if (!loginButton_->isEnabled())
        return;
    sender->clearFocus();
    loginTapped();
}

void LoginViewController::removeLoader()
{
    DialogFactory::shared().hideLoader();
}

void LoginViewController::handleLoggedIn()
{
    removeLoader();
    // This player's table designs (the defaults of any not saved), before a
    // table or the theme tab reads them.
    SkinControllerDataSource::shared().loadSelections();
    // Emitted last, with the designs loaded and no member used afterwards, so the owner is free to
    // replace this screen.
    emit loggedIn();
}

void LoginViewController::handleWrongPassword()
{
    // The engine shows the server's error itself; the typed texts stay.
    removeLoader();
    hideOverlay(true);
}

void LoginViewController::handleLoginLost()
{
    // The typed texts stay: logging in again is one press.
    removeLoader();
    tell(Keys::loginLost());
}

void LoginViewController::settingsReceived()
{
    registerBtn_->setHidden(tessaly::UserManager::shared().registrationDisabled());
}

void LoginViewController::toToRegistration()
{
    const QString address = tessaly::UserManager::shared().registrationURL();
    // QUrl accepts a text without a scheme, such as "join", as a valid relative address. A valid
    // URL is therefore not yet one the browser can open, and the result of openWebLink() decides.
    const QUrl url(address);
    if (!address.isEmpty() && url.isValid()) {
        // Only a web address leaves for the browser. One that cannot go
        // there (no scheme, another scheme, no browser) would leave the
        // button doing nothing: the player gets the client's own form.
        if (tessaly::openWebLink(address))
            return;
        tessaly::debugPrintPretty(this, QStringLiteral("The registration address \"%1\" cannot be opened in the "
                                                       "browser; the sign-up form is shown instead.")
                                            .arg(address));
    }
    emit registrationRequested();
}

void LoginViewController::localize()
{
    userTF_->setPlaceholderText(Keys::userName());
    passTF_->setPlaceholderText(Keys::password());
    keepMeLoggedLbl_->setText(Keys::rememberPassword());
    forgotPassBtn_->setAttributedTitle(Keys::forgotPassword(), tessaly::Fonts::customFont(18), Qt::white);
    loginButton_->setTitle(Keys::login(), Qt::white, 15, 18);
    registerBtn_->setTitle(Keys::join(), Qt::white, 15, 18);
}

void LoginViewController::connectionStatusDidChange(tessaly::ConnectionStatus status)
{
    // The server answered the login either way: logged in, or back to
    // checked in with a refusal. One whose answer a lost connection took is
    // still under way, sent again after the next check-in.
    using tessaly::ConnectionStatus;
    // There is no test for a pending login, so answered() is also called for an ordinary check-in
    // with nothing under way. While loginCutOff() holds, the wait goes on and its timeout still
    // applies.
    if (loginWait_ && (status == ConnectionStatus::loggedin ||
                       (status == ConnectionStatus::checkedIn && !tessaly::Socket::shared().loginCutOff())))
        loginWait_->answered();
    showConnectionStatus(status);
}

// ---- Forgotten password and the login by mailed code

void LoginViewController::presentFieldAlert(const QString& title, const QString& text, const QString& placeholder,
                                            const QString& actionTitle, void (LoginViewController::*action)(OstrelAlertView*))
{
    auto alert = OstrelAlertView::create(title, text);
    alert->addTextField(placeholder);
    alert->addCancelAction();
    QPointer<LoginViewController> self(this);
    // Taken before the alert is moved into the alert manager, when the local pointer is emptied.
    // The action is stored in the alert itself and therefore holds only a weak pointer to it.
    QPointer<OstrelAlertView> weakAlert(alert.get());
    alert->addAction(actionTitle, [self, weakAlert, action] {
        if (self && weakAlert)
            (self->*action)(weakAlert);
    });
    alertManager().present(std::move(alert), view());
}

QString LoginViewController::fieldText(const OstrelAlertView* alert)
{
    // An alert without fields counts as an empty entry, which both callers already handle.
    return alert->textfields().isEmpty() ? QString() : alert->textfields().first()->text();
}

void LoginViewController::showForgotPasswordAlert()
{
    presentFieldAlert(Keys::forgotPassword(), Keys::pleaseEnterYourEmailBellow(), Keys::email(), Keys::send(),
                      &LoginViewController::sendPasswordRecovery);
}

void LoginViewController::sendPasswordRecovery(OstrelAlertView* alert)
{
    const QString email = fieldText(alert);
    if (!email.isEmpty() && tessaly::Utils::validateEmail(email)) {
        // Kept because the mailed code comes back without an address: loginWithCode() uses this
        // one as the user. An entry that fails the check leaves the earlier address in place.
        lastEmail_ = email;
        tessaly::Socket::shared().forgotPasswordForEmail(email);
        return;
    }
    tessaly::showPopupWithTitle(Keys::error(), Keys::invalidEmailFormat());
}

// Opened by the server's answer to the recovery request, and again by loginWithCode() when the
// code was left empty.
void LoginViewController::forgotPasswordCodeRecieved()
{
    presentFieldAlert(Keys::codeSent(), Keys::inputCode(), Keys::code(), Keys::confirm(),
                      &LoginViewController::loginWithCode);
}

void LoginViewController::loginWithCode(OstrelAlertView* alert)
{
    const QString code = fieldText(alert);
    if (code.isEmpty()) {
        // Asked again; the alert in hand goes once its button has run.
        forgotPasswordCodeRecieved();
        return;
    }
    // A code with no address sent from this screen has no user to go with:
    // the address is asked for instead of sending an empty one.
    if (lastEmail_.isEmpty()) {
        showForgotPasswordAlert();
        return;
    }
    // The code takes the place of the password. Unlike loginTapped(), nothing goes to the settings
    // here, so the code does not replace a remembered password.
    sendLogin(tessaly::Credentials{lastEmail_, code}, 2);
}

// ---- Terms view

void LoginViewController::termsPageDidFinish()
{
    const std::optional<QString> link = tessaly::Skin::shared().config().termsLink;
    if (!link)
        return;
    QPointer<SignUpWebView> terms(termsUrl_);
    // The link is copied into the task, which runs 100 ms later, after this function's local is
    // gone. The terms view may be deleted in that time too, hence the weak pointer.
    tessaly::Engine::current().scheduler().singleShot(termsScriptDelayMs, this, [terms, link = *link] {
        if (!terms)
            return;
        terms->page().addUrl(link);
        terms->page().updateColor(QStringLiteral("#ffffff"));
        terms->page().updateFontSize(QStringLiteral("12"));
    });
}

bool LoginViewController::termsShouldNavigate(const QUrl& url, bool linkActivated)
{
    // Web addresses leave for the browser. Judged by the scheme: the page's
    // own address carries the terms link in its query.
    if (url.scheme().startsWith(QLatin1String("http"), Qt::CaseInsensitive)) {
        tessaly::openWebLink(url.toString());
        return false;
    }
    return !linkActivated;
}

} // namespace varnel
