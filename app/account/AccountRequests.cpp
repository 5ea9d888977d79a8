/*
 * Forwards the settings page's signals to the shared socket. One call to watch() makes the
 * connections, and from then on each signal runs a small lambda that passes its arguments straight
 * to a request. The object keeps no state of its own, and nothing here waits for a reply.
 */
#include "app/account/AccountRequests.h"

#include "app/account/ExclusionMacPopup.h"
#include "app/account/MobileVerificationView.h"
#include "app/account/SettingView.h"
#include "app/account/VerificationView.h"
#include "engine/connection/Socket.h"

namespace varnel {

namespace {

tessaly::Socket& socket()
{
    return tessaly::Socket::shared();
}

// The kind of check the settings page asks of a promotion code.
constexpr qint64 accountPromoCode = 2;

} // namespace

AccountRequests::AccountRequests(QObject* parent) : QObject(parent) {}

// Call this once for a page: a second call would connect the signals again and send each request
// twice. The connections use this object as context, so they end when it is destroyed, even if the
// page lives on.
void AccountRequests::watch(SettingView& settings)
{
    // The switch position goes to the server as a number, 1 for on and 0 for off.
    connect(&settings, &SettingView::runItTwiceToggled, this, [](bool on) { socket().setRunItTwice(on ? 1 : 0); });
    connect(&settings, &SettingView::autoMuckToggled, this, [](bool on) { socket().setAutoMuck(on ? 1 : 0); });
    connect(&settings, &SettingView::passwordChangeRequested, this,
            [](const QString& newPassword, const QString& currentPassword) {
                socket().resetPasswordTo(newPassword, currentPassword);
            });
    connect(&settings, &SettingView::avatarChosen, this, [](const QByteArray& image) { socket().uploadAvatar(image); });
    if (VerificationView* verification = settings.verificationView()) {
        connect(verification, &VerificationView::governmentIdChosen, this,
                [](const QByteArray& image) { socket().uploadGovernmentId(image); });
        connect(verification, &VerificationView::promoCodeEntered, this,
                [](const QString& code) { socket().checkPromoCode(code, accountPromoCode); });
    }
    if (MobileVerificationView* mobile = settings.mobileVerificationView()) {
        connect(mobile, &MobileVerificationView::smsCodeWanted, this, [] { socket().sendSMSCode(); });
        connect(mobile, &MobileVerificationView::smsCodeEntered, this,
                [](const QString& code) { socket().verifySMS(code); });
    }
    if (ExclusionMacPopup* exclusion = settings.exclusionPopup())
        connect(exclusion, &ExclusionMacPopup::selfExclusionRequested, this,
                [](qint64 period, const QString& password) { socket().requestSelfExclusion(period, password); });
}

} // namespace varnel
