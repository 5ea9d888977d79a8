/*
 * Fills a tournament window with a centred label naming the tournament's id, and keeps the timer
 * and the unsubscribe call that belong to that id.
 */
#include "app/lobby/TournamentViewController.h"

#include "engine/connection/Socket.h"
#include "engine/foundation/Scheduler.h"
#include "engine/lobby/LobbyTable.h"

#include <QLabel>
#include <QVBoxLayout>

namespace varnel {

TournamentViewController::TournamentViewController(qint64 tournamentID, QObject* parent)
    : BaseController(parent), tournamentID_(tournamentID)
{
}

// Defined here because the header only declares Timer, and destroying the unique_ptr needs the
// complete type.
TournamentViewController::~TournamentViewController() = default;

void TournamentViewController::setup()
{
    auto* layout = new QVBoxLayout(view());
    auto* label = new QLabel(QStringLiteral("Tournament %1").arg(tournamentID_));
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
}

std::shared_ptr<tessaly::LobbyTable> TournamentViewController::tournament() const
{
    // The lobby list comes with the tournament screens.
    return nullptr;
}

// Stops the timer before letting it go. Afterwards timer() returns null, and a second call does
// nothing.
void TournamentViewController::stopTimer()
{
    if (timer_)
        timer_->stop();
    timer_.reset();
}

void TournamentViewController::unsubscribeIfNotInvolved()
{
    if (!tournament())
        return;
    tessaly::Socket::shared().subscribeToTournament(tournamentID_, std::nullopt, false);
}

} // namespace varnel
