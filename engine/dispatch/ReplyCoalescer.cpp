#include "engine/dispatch/ReplyCoalescer.h"

#include "engine/connection/ServerResponseType.h"
#include "engine/dispatch/ResponseHandler.h"
#include "engine/foundation/RawValue.h"

#include <utility>

namespace tessaly {

namespace {

// A whole lobby list the handler will apply: its entries sit under the key
// its reply kind names. A list it would drop (no entries, or not a list of
// objects) must never take the place of a good one held before it.
bool isLobbyList(const JsonReader& frame)
{
    const std::optional<QString> response = frame["Response"].toOptionalText();
    if (!response)
        return false;
    switch (fromRawValue<ServerResponseType>(*response).value_or(ServerResponseType::unknown)) {
    case ServerResponseType::ringSummaries:
    case ServerResponseType::tournamentsSummaries:
    case ServerResponseType::sitNGoSummaries:
    case ServerResponseType::spinNGoSummaries:
        return frame[*response].toObjectList().has_value();
    default:
        return false;
    }
}

} // namespace

void ReplyCoalescer::receive(const JsonReader& frame, bool moreWaiting)
{
    if (isLobbyList(frame)) {
        heldList_ = frame;
        if (!moreWaiting)
            release();
        return;
    }
    release();
    ResponseHandler::shared().handleResponse(frame);
}

void ReplyCoalescer::release()
{
    if (!heldList_)
        return;
    const JsonReader list = *std::exchange(heldList_, std::nullopt);
    ResponseHandler::shared().handleResponse(list);
}

} // namespace tessaly
