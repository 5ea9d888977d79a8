/*
 * Builds a settled pot from its message and words the line that tells who won it. The constructor
 * fills the pot part through PotDetail and the two player lists through winnersOf; winningMessage
 * later looks up the open table by IdTable for the seated names and the variant.
 */
#include "engine/table/PotResult.h"

#include "engine/foundation/JsonElements.h"
#include "engine/foundation/Localization.h"
#include "engine/foundation/ServerText.h"
#include "engine/foundation/Variant2.h"
#include "engine/lobby/HandStrength.h"
#include "engine/lobby/LobbyTable.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/TableInfo.h"
#include "engine/table/TableManager.h"

#include <QStringList>

namespace tessaly {

namespace {

QList<PotWinner> winnersOf(const JsonReader& entries)
{
    QList<PotWinner> list;
    forEachElement(entries, [&list](const JsonReader& entry) { list.append(PotWinner(entry)); });
    return list;
}

} // namespace

PotResult::PotResult(const MessageFields& json)
    : PotDetail(json[MessageFields::Pot])
    , loosers(winnersOf(json[MessageFields::Pot]["Loosers"]))
    , winners(winnersOf(json[MessageFields::Pot]["Winners"]))
{
    // The base class has read IdTable from inside the pot object; the table at the top level of
    // the message replaces it, and winningMessage finds the table by it.
    IdTable = json[MessageFields::IdTable].toInt();
}

QString PotResult::winningMessage() const
{
    if (winners.isEmpty())
        return {};
    const PotWinner& first = winners.first();
    const auto table = TableManager::shared().activeTableWithId(IdTable);
    if (!table || !table->info)
        return {};

    QStringList names;
    for (const Player& player : table->info->players) {
        // Walking the seats rather than the winners gives seat order and names a player once even
        // when he has several winning entries. A winner no longer seated is left out.
        const bool won = std::any_of(winners.cbegin(), winners.cend(),
                                     [&](const PotWinner& winner) { return winner.playerID == player.id; });
        if (won)
            names << isolatedServerText(player.name);
    }

    // The hand is described from the first winner alone, even when several share the pot. A result
    // that maps to no hand type counts as hidden and, outside the draw and Omaha cases, ends in
    // the plain line about winning the pot.
    const auto category = handTypeFrom(first.handResult);
    const HandStrength strength(category.value_or(HandType::hidden), first.cards);
    QString line;
    // The order of the cases matters: triple draw takes the table's own hand text before the Omaha
    // flags or the hand type are looked at.
    if (table->summary && variant2From(table->summary->variant) == Variant2::TripleDraw) {
        line = clean(QStringLiteral("TEXT.WON.WITH")).replace(QStringLiteral("#hand"), table->handStrengthString());
    } else if (isOmahaHi) {
        line = clean(QStringLiteral("TEXT.WON.WITHHI")).replace(QStringLiteral("#hand"), strength.getStringValue());
    } else if (isOmahaLow) {
        QStringList ranks;
        for (const auto& card : first.cards)
            ranks << shortName(card->name);
        line = clean(QStringLiteral("TEXT.WON.WITHLO")).replace(QStringLiteral("#hand"), ranks.join(u' '));
    } else if (category && *category != HandType::hidden) {
        line = clean(QStringLiteral("TEXT.WON.WITH")).replace(QStringLiteral("#hand"), strength.getStringValue());
    } else {
        line = clean(QStringLiteral("TEXT.WON.POT"));
    }
    // The names go in last: a name is never read as a token.
    return line.replace(QStringLiteral("#names"), names.join(QStringLiteral(", ")));
}

} // namespace tessaly
