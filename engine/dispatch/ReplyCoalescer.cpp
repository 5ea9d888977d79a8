#include "engine/dispatch/ReplyCoalescer.h"

#include "engine/connection/ServerResponseType.h"
#include "engine/dispatch/ResponseHandler.h"
#include "engine/foundation/RawValue.h"

#include <utility>

namespace tessaly {

namespace {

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
        return true;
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
