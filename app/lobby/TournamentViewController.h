#pragma once

#include "app/controls/BaseController.h"

#include <QtGlobal>

#include <memory>

namespace tessaly {
class LobbyTable;
class Timer;
}

namespace varnel {

// The controller of one tournament window. For now it holds the
// tournament's place: its id, its countdown and its subscription.
class TournamentViewController : public BaseController {
    Q_OBJECT
public:
    explicit TournamentViewController(qint64 tournamentID, QObject* parent = nullptr);
    ~TournamentViewController() override;

    qint64 tournamentID() const { return tournamentID_; }
    // The tournament's lobby entry, when the lobby list holds it.
    std::shared_ptr<tessaly::LobbyTable> tournament() const;
    tessaly::Timer* timer() const { return timer_.get(); }
    void stopTimer();

    // Ends the subscription unless the player plays or watches there.
    void unsubscribeIfNotInvolved();

protected:
    void setup() override;

private:
    qint64 tournamentID_;
    std::unique_ptr<tessaly::Timer> timer_;
};

} // namespace varnel
