/*
 * Turns the server's replay refusal codes into text for the player, with replayRefusal choosing
 * between a specific and a general message.
 */
#include "engine/lobby/HandReplayerError.h"

#include "engine/foundation/Localization.h"

namespace tessaly {

QString message(HandReplayerError error)
{
    switch (error) {
    case HandReplayerError::notDefined: return clean(QStringLiteral("TEXT.REPLAY.NOHANDNUMBER"));
    case HandReplayerError::notFound: return clean(QStringLiteral("TEXT.REPLAY.NOTFOUND"));
    case HandReplayerError::notEnded: return clean(QStringLiteral("TEXT.REPLAY.NOTENDED"));
    case HandReplayerError::accessDenied: return clean(QStringLiteral("TEXT.REPLAY.ACCESSDENIED"));
    }
    return {};
}

QString replayRefusal(qint64 raw)
{
    // Code 402 becomes notEnded and gets its own text; 500 is outside 400 to 403 and gets the
    // general one.
    if (const std::optional<HandReplayerError> error = handReplayerErrorFrom(raw))
        return message(*error);
    return clean(QStringLiteral("TEXT.REPLAY.FAILED"));
}

} // namespace tessaly
