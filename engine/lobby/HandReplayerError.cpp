#include "engine/lobby/HandReplayerError.h"

namespace tessaly {

QString message(HandReplayerError error)
{
    switch (error) {
    case HandReplayerError::notDefined: return QStringLiteral("Hand number is not set");
    case HandReplayerError::notFound: return QStringLiteral("Hand not found.");
    case HandReplayerError::notEnded: return QStringLiteral("Hand still in progress.");
    case HandReplayerError::accessDenied: return QStringLiteral("You dont have permission to view this hand.");
    }
    return {};
}

} // namespace tessaly
