/*
 * Receives a message and returns without acting on it; derived handlers may override this.
 */
#include "engine/connection/ServerMessageHandler.h"

namespace tessaly {

void ServerMessageHandler::handleServerMessage(const QJsonObject&) {}

} // namespace tessaly
