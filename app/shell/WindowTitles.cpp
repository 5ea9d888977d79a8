/*
 * Builds each title afresh from what the engine holds for an id and keeps nothing itself. A
 * table's title is put together from up to two parts, a tournament's is one name. Server names
 * pass through isolatedServerText and the fixed words come from the localization, so a title has
 * to be asked for again after a language change.
 */
#include "app/shell/WindowTitles.h"

#include "engine/foundation/Localization.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/ServerText.h"
#include "engine/foundation/Variant2.h"
#include "engine/lobby/LobbyList.h"
#include "engine/lobby/LobbyTable.h"
#include "engine/lobby/OpenTournaments.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/HandReplayData.h"
#include "engine/table/TableManager.h"

namespace varnel {

namespace {

QString joined(const QString& what, const QString& kind)
{
    // An empty part takes the dash with it: no name and the kind "Tournament" read just
    // "Tournament".
    if (what.isEmpty())
        return kind;
    if (kind.isEmpty())
        return what;
    return what + QStringLiteral(" \u2013 ") + kind;
}

} // namespace

QString WindowTitles::table(qint64 tableID)
{
    tessaly::TableManager& tables = tessaly::TableManager::shared();
    // Answered before the table lookup, since the replayed hand lies in currentTableReplayerData;
    // without one the replayer's label stands alone.
    if (tableID == tessaly::TableManager::currentReplayerTableID) {
        const auto& replay = tables.currentTableReplayerData;
        const QString hand = replay ? tessaly::clean(QStringLiteral("TEXT.HANDID")) + u' ' + QString::number(replay->handNumber)
                                    : QString();
        return joined(hand, tessaly::clean(QStringLiteral("LABEL.REPLAYER")));
    }
    const auto model = tables.activeTableWithId(tableID);
    if (!model || !model->summary)
        return QString();
    const tessaly::LobbyTable& summary = *model->summary;
    const QString kind = summary.isTournament()
                             ? tessaly::LocalizationKeys::tournament()
                             : tessaly::getStringName(tessaly::variant2From(summary.variant).value_or(tessaly::Variant2::all));
    return joined(tessaly::isolatedServerText(summary.name()), kind);
}

QString WindowTitles::tournament(qint64 tournamentID)
{
    // The open tournaments come first, the lobby's list is the fallback; an unknown or unnamed
    // tournament gets the general word.
    const tessaly::LobbyTable* entry = tessaly::OpenTournaments::shared().find(tournamentID);
    if (!entry)
        entry = tessaly::LobbyList::shared().find(tournamentID);
    const QString name = entry ? tessaly::isolatedServerText(entry->name()) : QString();
    return name.isEmpty() ? tessaly::LocalizationKeys::tournament() : name;
}

} // namespace varnel
