/*
 * Turns a server error code into what the player sees and what the client undoes. Each error first
 * ends the wait on screen, then a switch picks the alert and, for some codes, a state change or a
 * notification. Codes without a case fall through to a check of the server's text and at last to a
 * plain alert with that text. The handler keeps no state of its own: it acts on the socket, the
 * table manager and the notification bus. Work that must wait for the player is passed to the
 * alert as a callback.
 */
#include "engine/dispatch/ErrorHandler.h"

#include "engine/connection/ServerMessage.h"
#include "engine/connection/Socket.h"
#include "engine/foundation/AlertPresenter.h"
#include "engine/foundation/AmountText.h"
#include "engine/foundation/JsonReader.h"
#include "engine/foundation/LinkOpener.h"
#include "engine/foundation/Localization.h"
#include "engine/foundation/NotificationCenter.h"
#include "engine/foundation/Skin.h"
#include "engine/table/TableManager.h"

namespace tessaly {

namespace {

// An integer of the message, or nothing when the key holds no whole number.
std::optional<qint64> integer(const JsonReader& message, const char* key)
{
    return message[key].toWholeNumber();
}

QString errorTitle()
{
    return clean(QStringLiteral("TEXT.ERROR"));
}

// The table whose seat an error refuses: one it names when it answers a
// seat, or names no other kind of message.
QVariant refusedSeatsTable(const JsonReader& message)
{
    // No table, or table 0, gives an invalid QVariant: the loader is still hidden, but no seat
    // request is named as refused.
    const std::optional<qint64> tableId = integer(message, "IdTable");
    if (!tableId || *tableId == 0)
        return {};
    // A missing MsgType counts as a match. With IdTable 12, the result is 12 when MsgType is
    // absent, PlayerTakeSeat or Error; with another kind it is empty, so an unrelated error at
    // table 12 does not end a seat request there.
    const std::optional<qint64> kind = integer(message, "MsgType");
    if (kind && *kind != rawValue(ServerMessage::PlayerTakeSeat) && *kind != rawValue(ServerMessage::Error))
        return {};
    return QVariant::fromValue(*tableId);
}

} // namespace

void ErrorHandler::alert(const QString& title, const QString& message, std::function<void()> afterOk)
{
    showPopupWithTitle(title, message, std::move(afterOk));
}

// checkedIn is the state the settings reply sets before a login, so the connection is again where
// it was before the player's login was answered.
void ErrorHandler::backToCheckedIn()
{
    Socket::shared().setStatus(ConnectionStatus::checkedIn);
}

// Without a whole number in IdTournament nothing is marked; the caller shows its alert in either
// case.
void ErrorHandler::unregister(const JsonReader& message)
{
    if (const std::optional<qint64> tournamentId = integer(message, "IdTournament"))
        TableManager::shared().markTournamentUnregistered(*tournamentId);
}

// Fills the two placeholders of the localised text: #minamount from Value3 and #amountpaid from
// Value2, each read as 0 when missing. The placeholder names must match those in the translations,
// or the text keeps them unreplaced.
QString ErrorHandler::notEnoughRakeText(const JsonReader& message)
{
    const std::optional<Currency>& currency = Skin::shared().currency();
    const auto amount = [&currency](qint64 units) {
        // Without a skin currency the raw units are shown with no symbol. With one, 0 skips the
        // amount formatting and becomes a bare "0", which still gets the currency's symbol suffix.
        if (!currency)
            return QString::number(units);
        const QString text = units == 0 ? QStringLiteral("0") : AmountText::units(units, *currency, false, true);
        return text + AmountText::symbolSuffix(*currency);
    };
    QString text = clean(QStringLiteral("TEXT.NOTENOUGHRAKEACCUMULATED"));
    text.replace(QStringLiteral("#minamount"), amount(integer(message, "Value3").value_or(0)));
    text.replace(QStringLiteral("#amountpaid"), amount(integer(message, "Value2").value_or(0)));
    return text;
}

// The message is only borrowed for this call, while an alert's callback runs later. Callbacks
// therefore capture copies of the values they need, never the message itself.
void ErrorHandler::handle(ServerErrorCode errorCode, const JsonReader& message)
{
    const QString text = message["Text"].toOptionalText().value_or(clean(QStringLiteral("LABEL.UNKNOWN")));
    // An answer ends the wait for it: the loader, and the seat asked for at
    // the table a refusal names (the box below says why).
    postNotification(NotificationNames::hideLoader, refusedSeatsTable(message));

    using C = ServerErrorCode;
    switch (errorCode) {
    // The notification waits for OK here, so the player reads the reason before the screens react.
    // code8 below does the reverse: it posts goToLogin first and shows its alert afterwards.
    case C::code7:
        backToCheckedIn();
        alert(errorTitle(), clean(QStringLiteral("TEXT.LOGGEDFROMANOTHERDEVICE")),
              [] { postNotification(NotificationNames::loginDetectedInAnotherDevice); });
        return;
    case C::code8:
        postNotification(NotificationNames::goToLogin);
        alert(clean(QStringLiteral("LABEL.DISCONNECTED")), clean(QStringLiteral("LABLE.ANOTHERDEVICEERROR")));
        return;
    case C::code9:
        backToCheckedIn();
        alert(errorTitle(), clean(QStringLiteral("TEXT.BLACKLISTEDADDRESS")));
        return;
    // Both codes reset the connection and post wrongPassword; only the alert's wording tells an
    // unknown user from a wrong password.
    case C::code10:
    case C::code11:
        backToCheckedIn();
        postNotification(NotificationNames::wrongPassword);
        alert(errorTitle(), clean(errorCode == C::code10 ? QStringLiteral("LABEL.USERNOTFOUND")
                                                         : QStringLiteral("TEXT.WRONGPASSWORD")));
        return;
    case C::code15:
        // The server's text is the address of the new version; only a web
        // address is ever opened.
        alert(clean(QStringLiteral("LABEL.UPGRADE")), clean(QStringLiteral("LABEL.OUTDATEDVERSION")),
              [text] { openWebLink(text); });
        return;
    case C::code16:
        alert(errorTitle(), clean(QStringLiteral("TEXT.SKINERROR")));
        return;
    case C::code20:
        alert(errorTitle(), clean(QStringLiteral("LABEL.MINIMUMAMOUNT")));
        return;
    case C::code22:
        alert(errorTitle(), clean(QStringLiteral("LABEL.NOFUNDS")));
        return;
    // The codes that show the server's own words use text, which already holds the localised
    // fallback for a message without any.
    case C::code29:
    case C::code34:
        backToCheckedIn();
        alert(errorTitle(), text);
        return;
    // The tournament is marked as unregistered before the alert goes up, so the correction does
    // not depend on the player pressing OK.
    case C::code64:
        unregister(message);
        alert(errorTitle(), clean(QStringLiteral("LABEL.NOTENOUGHFUNDS")));
        return;
    case C::code65:
        alert(errorTitle(), clean(QStringLiteral("TEXT.RESTRICTEDTABLEFORLISTOFPLAYERS")));
        return;
    case C::code66:
        unregister(message);
        alert(QString(), clean(QStringLiteral("TEXT.DEPOSITINGPLAYERSTOURNAMENT")));
        return;
    case C::code68:
        alert(errorTitle(), clean(QStringLiteral("LABEL.SAMECOMPUTERERROR")));
        return;
    // The ids are read now and captured by value. After OK the tournament takes precedence:
    // IdTournament 5 with IdTable 9 posts wrongTournamentPassword for 5, IdTable 9 alone posts
    // wrongTablePassword for 9, and with neither nothing is posted.
    case C::code70: {
        const qint64 tournamentId = integer(message, "IdTournament").value_or(-1);
        const qint64 tableId = integer(message, "IdTable").value_or(-1);
        alert(errorTitle(), clean(QStringLiteral("LABEL.PASSWORDMISSMATCH")), [tournamentId, tableId] {
            if (tournamentId != -1)
                postNotification(NotificationNames::wrongTournamentPassword, tournamentId);
            else if (tableId != -1)
                postNotification(NotificationNames::wrongTablePassword, tableId);
        });
        return;
    }
    case C::code80:
    case C::code81:
        alert(errorTitle(), text);
        return;
    case C::code160:
        unregister(message);
        alert(errorTitle(), notEnoughRakeText(message));
        return;
    case C::code161:
        alert(QString(), clean(QStringLiteral("TEXT.DONTHAVETICKETSTOREGISTER")));
        return;
    case C::code206:
        backToCheckedIn();
        alert(clean(QStringLiteral("TEXT.EMAILNOTVERIFIED")), clean(QStringLiteral("TEXT.CHECKEMAILFORLINK")));
        return;
    case C::code300:
        alert(errorTitle(), clean(QStringLiteral("TEXT.DEPOSITAMOUNTTOOSMALL")));
        return;
    case C::code302:
        alert(QString(), clean(QStringLiteral("TEXT.PENDINGDEPOSITWAITFORAPPROVAL")));
        return;
    case C::code303:
        alert(QString(), clean(QStringLiteral("TEXT.AMOUNTTOBIG")));
        return;
    default:
        break;
    }
    // Reached only by codes without a case above. The match is exact and on the server's
    // untranslated text, so a change of wording there would lead to the plain alert below. No
    // alert is shown here; listeners get the table id, or -1 when the message names none.
    if (text == QLatin1String("Password mismatch")) {
        postNotification(NotificationNames::wrongTablePassword, integer(message, "IdTable").value_or(-1));
        return;
    }
    alert(errorTitle(), text);
}

} // namespace tessaly
