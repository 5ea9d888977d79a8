#pragma once

#include <QObject>

namespace varnel {

class LobbyChatView;
class LobbyPreviewTableView;
class LobbyPreviewTournamentView;
class LobbySectionContainerView;
class LobbyWaitingView;
class MixTablePreviewView;

// Sends what the lobby's panels ask for: the lobby chat's history, earlier
// pages and typed lines; the previews' waiting lists, registrations and mixed
// tables' details. The panels only report the player's acts; the lobby's
// controller makes this object and hands it its panels.
class LobbyRequests : public QObject {
    Q_OBJECT
public:
    explicit LobbyRequests(QObject* parent = nullptr);

    // Also asks for the history now when the chat wants it.
    void watch(LobbyChatView& chat);
    // Its previews and waiting list.
    void watch(LobbySectionContainerView& section);
    void watch(LobbyPreviewTableView& preview);
    void watch(LobbyPreviewTournamentView& preview);
    void watch(LobbyWaitingView& waitingList);
    void watch(MixTablePreviewView& preview);
};

} // namespace varnel
