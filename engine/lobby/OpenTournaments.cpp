/*
 * Holds on to a tournament's entry while windows show it, alongside the lobby list. retain and
 * release count windows per id, and find swaps a kept entry for the list's newer object. entry
 * calls find first, so that swap is done before the shared pointer is read.
 */
#include "engine/lobby/OpenTournaments.h"

#include "engine/foundation/Engine.h"
#include "engine/lobby/LobbyList.h"

namespace tessaly {

OpenTournaments& OpenTournaments::shared()
{
    return Engine::current().service<OpenTournaments>();
}

QStringList OpenTournaments::loginState() const
{
    QStringList kept;
    for (auto it = kept_.cbegin(); it != kept_.cend(); ++it)
        kept << QStringLiteral("tournament window %1").arg(it.key());
    return kept;
}

LobbyTablePtr OpenTournaments::listed(qint64 tournamentId)
{
    LobbyList& list = LobbyList::shared();
    const LobbyTable* found = list.find(tournamentId);
    if (!found)
        return nullptr;
    // The lookup gives a bare pointer, so the list is walked for the shared pointer to that
    // object; wrapping the bare one would start a second owner count.
    for (const LobbyTablePtr& entry : list.tables())
        if (entry.get() == found)
            return entry;
    return nullptr;
}

void OpenTournaments::retain(qint64 tournamentId)
{
    // The first window creates the record with a count of 0. An unlisted tournament leaves the
    // entry null, and find fills it once the list has it.
    Kept& kept = kept_[tournamentId];
    ++kept.windows;
    if (!kept.entry)
        kept.entry = listed(tournamentId);
}

void OpenTournaments::release(qint64 tournamentId)
{
    const auto found = kept_.find(tournamentId);
    if (found == kept_.end())
        return;
    if (--found->windows <= 0)
        kept_.erase(found);
}

LobbyTable* OpenTournaments::find(qint64 tournamentId)
{
    LobbyTable* inList = LobbyList::shared().find(tournamentId);
    const auto found = kept_.find(tournamentId);
    if (found == kept_.end())
        return inList;
    // An id the list has dropped gives null here, which leaves the kept entry as it was.
    if (inList && inList != found->entry.get()) {
        LobbyTablePtr fresh = listed(tournamentId);
        // A new lobby list carries no details: the window keeps showing the
        // players it had until the next details arrive.
        if (fresh && !fresh->tourneyInfo && found->entry)
            fresh->tourneyInfo = found->entry->tourneyInfo;
        found->entry = std::move(fresh);
    }
    return found->entry ? found->entry.get() : inList;
}

LobbyTablePtr OpenTournaments::entry(qint64 tournamentId)
{
    const LobbyTable* found = find(tournamentId);
    if (!found)
        return nullptr;
    const auto kept = kept_.constFind(tournamentId);
    if (kept != kept_.cend() && kept->entry.get() == found)
        return kept->entry;
    return listed(tournamentId);
}

LobbyTableList OpenTournaments::unlisted()
{
    LobbyTableList entries;
    LobbyList& list = LobbyList::shared();
    // Objects are compared, not ids, so an entry the list has since replaced also counts as
    // unlisted until find swaps it.
    for (const Kept& kept : std::as_const(kept_))
        if (kept.entry && list.find(kept.entry->id) != kept.entry.get())
            entries.push_back(kept.entry);
    return entries;
}

} // namespace tessaly
