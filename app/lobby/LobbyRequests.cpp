/*
 * Connects signals of the lobby's panels to calls on the shared socket, so the panels need not
 * know the connection. Watching a section passes on to its four inner views, each with its own
 * overload. Nothing is stored here: the connections are the only state, and they end when either
 * the panel or this object is destroyed. Watch a panel once, since a second call would connect it
 * again and send each request twice.
 */
#include "app/lobby/LobbyRequests.h"

#include "app/lobby/LobbyChatView.h"
#include "app/lobby/LobbyPreviewTableView.h"
#include "app/lobby/LobbyPreviewTournamentView.h"
#include "app/lobby/LobbySectionContainerView.h"
#include "app/lobby/LobbyWaitingView.h"
#include "app/lobby/MixTablePreviewView.h"
#include "engine/connection/Socket.h"

namespace varnel {

namespace {

tessaly::Socket& socket()
{
    return tessaly::Socket::shared();
}

// Shared by the table preview and the waiting list, whose signals carry the same arguments; the
// flag becomes the 1 or 0 that the socket call takes.
void joinWaitingList(qint64 tableID, bool join)
{
    socket().joinWaitingList(tableID, join ? 1 : 0);
}

} // namespace

LobbyRequests::LobbyRequests(QObject* parent) : QObject(parent) {}

void LobbyRequests::watch(LobbyChatView& chat)
{
    connect(&chat, &LobbyChatView::historyWanted, this, [] { socket().getChatLobby(); });
    connect(&chat, &LobbyChatView::earlierWanted, this,
            [](qint64 beforeMessageID) { socket().getChatLobbyWithLastMessageID(beforeMessageID); });
    // As typed: the request builder escapes it.
    connect(&chat, &LobbyChatView::messageTyped, this, [](const QString& text) { socket().sendChatLobbyMessage(text); });
    // Has to come after the connections, otherwise a wish for history raised inside this call
    // would reach nobody.
    chat.settingRecieved();
}

// The section must already have all four views, as each pointer is dereferenced here.
void LobbyRequests::watch(LobbySectionContainerView& section)
{
    watch(*section.previewRing());
    watch(*section.waitingList());
    watch(*section.previewTournament());
    watch(*section.mixTablePreview());
}

void LobbyRequests::watch(LobbyPreviewTableView& preview)
{
    connect(&preview, &LobbyPreviewTableView::waitingListToggled, this, &joinWaitingList);
}

void LobbyRequests::watch(LobbyWaitingView& waitingList)
{
    connect(&waitingList, &LobbyWaitingView::waitingListToggled, this, &joinWaitingList);
}

void LobbyRequests::watch(LobbyPreviewTournamentView& preview)
{
    // The value passes through unchanged, 1 to register and 0 to unregister; funds and
    // confirmation were settled in the preview before it emitted.
    connect(&preview, &LobbyPreviewTournamentView::registrationToggled, this,
            [](qint64 tournamentID, int value) { socket().toggleRegistrationForTournamentID(tournamentID, value); });
}

void LobbyRequests::watch(MixTablePreviewView& preview)
{
    connect(&preview, &MixTablePreviewView::detailsWanted, this,
            [](qint64 tableID) { socket().getMixedDetailsForTableWithID(tableID); });
}

} // namespace varnel
