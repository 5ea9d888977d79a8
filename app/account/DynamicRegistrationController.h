#pragma once

#include "app/controls/BaseController.h"
#include "engine/foundation/RegisterField.h"
#include "engine/foundation/RegisterFieldType.h"
#include "engine/foundation/SkinRegisterField.h"
#include "engine/foundation/Throttler.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QRect>
#include <QStringList>

#include <map>
#include <memory>
#include <optional>

namespace varnel {

class AspectFillImage;
class AspectFitImage;
class Button;
class DunmorTextField;
class PopupButton;

// The sign-up form: one field per entry of the operator's field list, in the
// list's order, described by the registration catalogue. Fields are checked
// while the player types; user name, e-mail, referral and promo codes are
// also asked of the server, each on its own debounce, and an answer counts
// only for the text it was asked about. Submit sends one registration with
// every value under the server's name for it.
class DynamicRegistrationController : public BaseController {
    Q_OBJECT
public:
    static constexpr int checkDelayMs = 350;
    static constexpr int minimumAge = 18;

    explicit DynamicRegistrationController(QObject* parent = nullptr);
    ~DynamicRegistrationController() override;

    // The fields in the operator's order; each field's tag is its id.
    const QList<DunmorTextField*>& tfs() const { return tfs_; }
    DunmorTextField* textField(int tag) const;
    PopupButton* popupButton(int tag) const;
    Button* registerButton() const { return registerButton_; }
    Button* backButton() const { return backButton_; }
    // The field's title as the form shows it.
    QString titleOf(qint64 id) const;

    // Actions.
    void registerTapped();
    void backTapped();
    void valueChangedForPopupButton(PopupButton* sender);

    // Whether a player born on birth is old enough on today; a birthday
    // exactly minimumAge years back passes.
    static bool isOldEnough(const QDate& birth, const QDate& today);
    // Where a field's list button stands: inside the field's input, at its
    // right end (field is the whole row of that field).
    static QRect listButtonRect(const QRect& field, int buttonHeight);
    // What a promo-code answer says; the answer 1 is the only valid one.
    static QString promoAnswerText(std::optional<qint64> answer);
    // The fields' values by server name, or nothing after an alert.
    std::optional<QVariantMap> registrationValues();
    // E-mail format and password confirmation; false after a message popup.
    bool validateFields();

signals:
    // Back, or registered: the login screen is wanted again.
    void loginRequested();

protected:
    QWidget* loadView() override;
    void setup() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A server check of one field: its own debounce, the texts sent and not
    // yet answered (the server answers in order), and whether one waits.
    struct ServerCheck {
        std::unique_ptr<tessaly::Throttler> throttler;
        QStringList sent;
        bool scheduled = false;
    };

    void setupLogo();
    void setupBackButton();
    void setupRegisterButton();
    void setupFields();
    void attachTextHandler(DunmorTextField* field, tessaly::RegisterFieldType type);
    void layoutViews();

    void checkPasswordsMatch();
    void usernameChanged(const QString& text);
    void emailChanged(const QString& text);
    void referalChanged(const QString& text);
    void promoChanged(const QString& text);
    void checkBirthDate();
    // The local rule passed or failed for a field with a server check.
    void checkedLocally(tessaly::RegisterFieldType type, const QString& text, bool valid, const QString& invalidText);
    void scheduleServerCheck(tessaly::RegisterFieldType type, const QString& text);
    void cancelServerCheck(tessaly::RegisterFieldType type);
    void sendServerCheck(tessaly::RegisterFieldType type, const QString& text);
    // The answer's field, when the answer belongs to the text the field holds.
    DunmorTextField* fieldForAnswer(tessaly::RegisterFieldType type);
    void updateRegisterButton();

    void handleUsernameResponse(const tessaly::Notification& notification);
    void handleEmailResponse(const tessaly::Notification& notification);
    void handleReferalCodeResponse(const tessaly::Notification& notification);
    void handlePromoCodeResponse(const tessaly::Notification& notification);
    void registeredUserSuccessfullyWithObject(const tessaly::Notification& notification);

    const tessaly::RegisterField* descriptionOf(qint64 id) const;
    QString joinedTitles(const QList<qint64>& ids) const;

    QList<DunmorTextField*> tfs_;
    QHash<int, PopupButton*> popups_;
    Button* registerButton_ = nullptr;
    Button* backButton_ = nullptr;
    AspectFitImage* logoImage_ = nullptr;
    AspectFillImage* background_ = nullptr;
    QList<tessaly::RegisterField> allRegisterFields_;
    QList<tessaly::SkinRegisterField> skinRegisterFields_;
    std::map<tessaly::RegisterFieldType, ServerCheck> checks_;
};

} // namespace varnel
