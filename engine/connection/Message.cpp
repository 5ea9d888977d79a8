/*
 * Turns one pushed chat record into the fields the chat keeps, and derives the forms to show from
 * them on request. The constructor takes most fields through ServerMsg, and the nested player data
 * and the date straight from the JSON. The link methods go through checkForUrls, run afresh on
 * each call, so a change to text shows in the next answer. The date stays as the server's text and
 * is parsed each time it is asked for.
 */
#include "engine/connection/Message.h"

#include "engine/connection/ServerMsg.h"
#include "engine/foundation/Colors.h"
#include "engine/foundation/DateFormats.h"
#include "engine/foundation/Engine.h"
#include "engine/foundation/Localization.h"
#include "engine/foundation/ServerText.h"
#include "engine/foundation/WholeNumber.h"

#include <QRegularExpression>

namespace tessaly {

Message::Message(const JsonReader& json) : id_(ServerMsg(json).Value)
{
    const ServerMsg record(json);
    const JsonReader player = json["PlayerData"];
    // Without a PlayerData object playerData stays empty, and isAdmin() is then false: a missing
    // player is not taken for player id 0.
    if (player.isObject())
        playerData = PlayerData(player);
    playerName = player["Name"].toText();
    playerID = record.IdPlayer;
    // Cut as it is read: every view and reader of the chat takes it from here.
    text = cutServerText(record.text, shownLineLength);
    tableID = record.IdTable;
    referenceMessageID = toInt(record.Value2).value_or(0);
    isDeletion = record.Value3 == 1;
    date_ = json["Date"].toText();
}

QList<QUrl> checkForUrls(const QString& text)
{
    // Addresses with a scheme, and those written without one: starting with
    // "www.", or a host name ending in a top-level domain of letters
    // ("example.com/promo"), read as web addresses. A host right after "@" is
    // an e-mail address's. Closing punctuation after an address is not part
    // of it.
    static const QRegularExpression pattern(
        QStringLiteral(R"((?:\b[A-Za-z][A-Za-z0-9+.-]*://|\bwww\.)[^\s<>"]+)"
                       R"(|(?<![@\w.-])(?:[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?\.)+[A-Za-z]{2,63}\b)"
                       R"((?![@-])(?::[0-9]{1,5})?(?:[/?#][^\s<>"]*)?)"),
        QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression trailing(QStringLiteral(R"([.,;:!?')\]]+$)"));
    QList<QUrl> urls;
    auto matches = pattern.globalMatch(text);
    while (matches.hasNext()) {
        QString candidate = matches.next().captured();
        candidate.remove(trailing);
        QUrl url = QUrl::fromUserInput(candidate);
        if (url.isValid() && !url.host().isEmpty())
            urls.append(url);
    }
    return urls;
}

Message::AttributedText Message::attributedText() const
{
    AttributedText result;
    result.text = text.value_or(QString());
    result.underlineColor = Colors::adminChatColor();
    // Other players' messages keep their text but get no ranges, whatever links they hold.
    if (!isAdmin())
        return result;
    for (const QUrl& url : checkForUrls(result.text)) {
        const QString absolute = url.toString();
        const qsizetype at = result.text.indexOf(absolute);
        if (at >= 0)
            result.underlined.append({at, absolute.size()});
    }
    return result;
}

bool Message::isAdminLink() const
{
    return isAdmin() && !checkForUrls(text.value_or(QString())).isEmpty();
}

std::optional<QUrl> Message::link() const
{
    const QList<QUrl> urls = checkForUrls(text.value_or(QString()));
    if (urls.isEmpty())
        return std::nullopt;
    return urls.first();
}

QString Message::dateToShow() const
{
    const std::optional<QDateTime> date = DateFormats::parseIso8601(date_);
    if (!date)
        return clean(QStringLiteral("TEXT.INVALIDDATE"));
    const QDateTime now = Engine::current().scheduler().now();
    // Positive for a date ahead of now: 30 hours ahead is 108000 s / 86400 = 1.25 and shows the
    // date too, while an hour ago is about -0.04 and shows the time alone.
    const double days = double(now.secsTo(*date)) / 86400.0;
    const QString pattern = days >= 1 ? DateFormats::dateAndTimePattern() : QStringLiteral("HH:mm");
    return DateFormats::loggedString(*date, pattern, QTimeZone::systemTimeZone());
}

std::optional<QDateTime> Message::sentAt() const
{
    return DateFormats::parseIso8601(date_);
}

StyledText Message::textToShow() const
{
    StyledText styled;
    const auto style = [](QColor color) { return StyledText::Style{QStringLiteral("Arial"), 14, color}; };
    styled.append(playerName.value_or(QString()), style(Qt::red));
    // The blank belongs to the white run, so it stays even when the name is missing.
    styled.append(QStringLiteral(" ") + text.value_or(QString()), style(Qt::white));
    return styled;
}

} // namespace tessaly
