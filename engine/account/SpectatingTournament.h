#pragma once

#include <QtGlobal>

namespace tessaly {

// A tournament table the player watches.
struct SpectatingTournament {
    qint64 tourneyID = 0;
    qint64 tableID = 0;
    friend bool operator==(const SpectatingTournament&, const SpectatingTournament&) = default;
};

} // namespace tessaly
