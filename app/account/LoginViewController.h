#pragma once

#include "app/controls/BaseController.h"
#include "engine/connection/ConnectionStatusDelegate.h"

#include <QPointer>
#include <QString>

#include <memory>

class QUrl;

namespace tessaly {
struct Credentials;
}

namespace varnel {

class AspectFillImage;
class DunmorButton;
class LabelText;
class OstrelAlertView;
class PendingRequest;
class PokerImageView;
class PokerTextField;
class SignUpWebView;
class SwitchControl;

// The first screen of the main window: user name, password, remember-me,
// login, forgotten password (with the login by mailed code that follows it),
// registration, the version and, for operators with terms, a small terms
// view. It shows the connection state over itself and tells its owner once
// the engine reports the login, or when the player asks to register here.
class LoginViewController : public BaseController, public tessaly::ConnectionStatusDelegate {
    Q_OBJECT
public:
    static constexpr int rememberedFillDelayMs = 200;
    static constexpr int termsScriptDelayMs = 100;
    // A login the server has not answered by then is given up: the form is
    // the player's again, with a word why.
    static constexpr int loginAnswerTimeoutMs = 20000;

    explicit LoginViewController(QObject* parent = nullptr);
    ~LoginViewController() override;

    PokerTextField* userTF() const { return userTF_; }
    PokerTextField* passTF() const { return passTF_; }
    SwitchControl* rememberMeBtn() const { return rememberMeBtn_; }
    LabelText* keepMeLoggedLbl() const { return keepMeLoggedLbl_; }
    DunmorButton* loginButton() const { return loginButton_; }
    DunmorButton* forgotPassBtn() const { return forgotPassBtn_; }
    DunmorButton* registerBtn() const { return registerBtn_; }
    LabelText* versionNumLabel() const { return versionNumLabel_; }
    // What the player is to know before logging in (settings that will not
    // be kept); hidden while empty.
    LabelText* messageLbl() const { return messageLbl_; }
    PokerImageView* logoView() const { return logoView_; }
    SignUpWebView* termsUrl() const { return termsUrl_; }
    const QString& lastEmail() const { return lastEmail_; }
    // From a login sent until the server answers it, or it is given up.
    PendingRequest* loginWait() const { return loginWait_.get(); }

    // Actions.
    void loginTapped();
    // Gives the login under way up (Escape): the form is usable at once.
    void cancelLogin();
    void enterKeyTapped(PokerTextField* sender);
    void rememberMeTapped();
    void toToRegistration();
    void localize() override;
    void updateLoginButtonState();

    // Forgotten password and the login by mailed code.
    void showForgotPasswordAlert();
    void sendPasswordRecovery(OstrelAlertView* alert);
    void forgotPasswordCodeRecieved();
    void loginWithCode(OstrelAlertView* alert);

    // Terms view: its page finished loading; whether a navigation may go on.
    void termsPageDidFinish();
    bool termsShouldNavigate(const QUrl& url, bool linkActivated);

    void connectionStatusDidChange(tessaly::ConnectionStatus status) override;

signals:
    void loggedIn();
    // The operator has no registration page: the client's own form is wanted.
    void registrationRequested();

protected:
    QWidget* loadView() override;
    void setup() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void viewDidAppear();
    void fillRememberedCredentials();
    void handleLoggedIn();
    void handleWrongPassword();
    void handleLoginLost();
    void settingsReceived();
    void removeLoader();
    void sendLogin(const tessaly::Credentials& credentials, int type);
    void loginGivenUp();
    void layoutViews();
    // Shows the text in the message area above the version; nothing hides it.
    void tell(const QString& text);
    // An alert with one text field, cancel, and an action that gets the alert.
    void presentFieldAlert(const QString& title, const QString& text, const QString& placeholder,
                           const QString& actionTitle, void (LoginViewController::*action)(OstrelAlertView*));
    static QString fieldText(const OstrelAlertView* alert);

    QString lastEmail_;
    PokerImageView* logoView_ = nullptr;
    AspectFillImage* backgroundView_ = nullptr;
    DunmorButton* forgotPassBtn_ = nullptr;
    DunmorButton* registerBtn_ = nullptr;
    DunmorButton* loginButton_ = nullptr;
    LabelText* versionNumLabel_ = nullptr;
    SignUpWebView* termsUrl_ = nullptr;
    PokerTextField* userTF_ = nullptr;
    PokerTextField* passTF_ = nullptr;
    SwitchControl* rememberMeBtn_ = nullptr;
    LabelText* keepMeLoggedLbl_ = nullptr;
    LabelText* messageLbl_ = nullptr;
    bool listeningToConnection_ = false;
    std::unique_ptr<PendingRequest> loginWait_;
};

} // namespace varnel
