#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace tessaly {

// Why the server refused to send a recorded hand.
enum class HandReplayerError : int {
    notDefined = 400,
    notFound = 401,
    notEnded = 402,
    accessDenied = 403,
};

constexpr std::optional<HandReplayerError> handReplayerErrorFrom(qint64 raw)
{
    if (raw < 400 || raw > 403)
        return std::nullopt;
    return static_cast<HandReplayerError>(raw);
}

constexpr int rawValue(HandReplayerError error) { return static_cast<int>(error); }

// The text the player is shown for the error.
QString message(HandReplayerError error);
// What the player reads for a replay answered with any result code other
// than success: the error's own text, or a general one for a code outside
// the list.
QString replayRefusal(qint64 raw);

} // namespace tessaly
