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
    if (wonPrize())
        return clean(QStringLiteral("TEXT.CONGRATULATIONS"));
    return clean(Value == 1 ? QStringLiteral("LABEL.YOUWON") : QStringLiteral("LABEL.YOULOST"));
}

QString TournamentEndResult::prizeText() const
{
    for (const auto& table : TableManager::shared().activeTables) {
        if (!table || !table->info || table->info->IdTournament != IdTournament)
            continue;
        if (table->summary && table->summary->tournamentCurrency) {
            if (const auto currency = Skin::shared().currencyWithID(*table->summary->tournamentCurrency))
                return AmountText::units(Value2, *currency, false, false) + AmountText::symbolSuffix(*currency);
        }
        break;
    }
    return QString::number(Value2);
}

QString TournamentEndResult::popupDescription() const
{
    const QString place = TextHelpers::getOrdinal(Value);
    if (!wonPrize())
        return clean(QStringLiteral("LABEL.TOURNAMENTPOSITION")).replace(QStringLiteral("#value"), place);
    const QString prize = prizeText();
    if (Value == 1)
        return clean(QStringLiteral("LABEL.YOUWONTHETOURNAMENT")).replace(QStringLiteral("#won"), prize);
    return clean(QStringLiteral("LABEL.TOURNAMENTPLACE"))
        .replace(QStringLiteral("#won"), prize)
        .replace(QStringLiteral("#value"), place);
}

} // namespace tessaly
