/*
 * Reads a tournament result from JSON and turns it into the popup's title and text. Place and
 * prize are judged separately: third place with 2500 units is congratulated and told both, while
 * first place without a prize gets the winner's title and a text with the place alone. The prize's
 * currency is looked up through the open tables when the text is asked for, not when the result is
 * read.
 */
#include "engine/table/TournamentEndResult.h"

#include "engine/foundation/AmountText.h"
#include "engine/foundation/JsonReader.h"
#include "engine/foundation/Localization.h"
#include "engine/foundation/Skin.h"
#include "engine/foundation/TextHelpers.h"
#include "engine/lobby/LobbyTable.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/TableManager.h"

namespace tessaly {

TournamentEndResult::TournamentEndResult(const JsonReader& json)
    : IdPlayer(json["IdPlayer"].toInt())
    , IdTournament(json["IdTournament"].toInt())
    , Player(json["PlayerData"])
    , Value(json["Value"].toInt())
    , Value2(json["Value2"].toInt())
    , Value3(json["Value3"].toInt())
{
}

QString TournamentEndResult::popupTitle() const
{
    // Tested before the place, so a prize decides the title for the winner too.
    if (wonPrize())
        return clean(QStringLiteral("TEXT.CONGRATULATIONS"));
    return clean(Value == 1 ? QStringLiteral("LABEL.YOUWON") : QStringLiteral("LABEL.YOULOST"));
}

std::optional<QString> TournamentEndResult::prizeText() const
{
    for (const auto& table : TableManager::shared().activeTables) {
        if (!table || !table->info || table->info->IdTournament != IdTournament)
            continue;
        if (table->summary && table->summary->tournamentCurrency) {
            if (const auto currency = Skin::shared().currencyWithID(*table->summary->tournamentCurrency))
                // The sign never ends a line apart from its amount.
                return AmountText::units(Value2, *currency, false, false) +
                       AmountText::symbolSuffix(*currency).replace(u' ', QChar(0x00A0));
        }
        // The first table of the tournament settles it: if it yields no currency, later tables are
        // not tried.
        break;
    }
    return std::nullopt;
}

QString TournamentEndResult::popupDescription() const
{
    const QString place = TextHelpers::getOrdinal(Value);
    // Without the tournament's currency the units cannot be put into money
    // (they would read 100 times too much): the place is shown alone.
    const std::optional<QString> prize = wonPrize() ? prizeText() : std::nullopt;
    // Reached both when no prize was won and when its currency was not found.
    if (!prize)
        return clean(QStringLiteral("LABEL.TOURNAMENTPOSITION")).replace(QStringLiteral("#value"), place);
    if (Value == 1)
        return clean(QStringLiteral("LABEL.YOUWONTHETOURNAMENT")).replace(QStringLiteral("#won"), *prize);
    return clean(QStringLiteral("LABEL.TOURNAMENTPLACE"))
        .replace(QStringLiteral("#won"), *prize)
        .replace(QStringLiteral("#value"), place);
}

} // namespace tessaly
