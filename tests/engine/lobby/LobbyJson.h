#pragma once

#include "engine/foundation/JsonReader.h"
#include "engine/lobby/LobbyTable.h"

#include <QByteArray>

#include <memory>

namespace tessaly::testing {

inline JsonReader json(const char* text)
{
    return JsonReader::parse(QByteArray(text)).value_or(JsonReader{});
}

inline LobbyTablePtr entry(const char* text)
{
    return std::make_shared<LobbyTable>(json(text));
}

} // namespace tessaly::testing
