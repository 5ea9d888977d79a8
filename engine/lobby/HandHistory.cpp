#include "engine/lobby/HandHistory.h"

#include "engine/foundation/JsonReader.h"
#include "engine/table/Card.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTimeZone>

namespace tessaly {

namespace {

std::optional<QDateTime> parseUtc(const QString& text)
{
    // Exactly the pattern: fractional seconds or an offset are no match.
    static const QRegularExpression pattern(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}Z$"));
    if (!pattern.match(text).hasMatch())
        return std::nullopt;
    QDateTime parsed = QDateTime::fromString(text.chopped(1), QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    if (!parsed.isValid())
        return std::nullopt;
    parsed.setTimeZone(QTimeZone::utc());
    return parsed;
}

} // namespace

HandHistory::HandHistory(const JsonReader& json)
    : handNumber(json["HandNumber"].toInt())
    , variant(variant2From(json["Variant"].toInt()).value_or(Variant2::TexasHoldEm))
    , date(parseUtc(json["Date"].toText()))
{
    for (const JsonReader& element : json["Cards"].toList()) {
        if (auto card = Card::getCard(element))
            cards.push_back(std::move(card));
    }
}

QString HandHistory::dateToShow() const
{
    if (!date)
        return QStringLiteral("Invalid Date.");
    return QLocale().toString(date->toLocalTime(), QStringLiteral("MMM d, HH:mm"));
}

} // namespace tessaly
