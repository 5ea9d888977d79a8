#pragma once

#include "engine/foundation/FrameParser.h"
#include "engine/foundation/JsonReader.h"

#include <QString>

#include <optional>

namespace tessaly::testing {

// Walks a value read by Qt and the same value read from simdjson's document
// and compares every reading at every depth, keys and indexes included. The
// first difference, with its path ("/Players/2/Name: toInt 3 vs 4"); nothing
// when the two read alike.
std::optional<QString> differenceInReadings(const JsonReader& qt, const JsonReader& frame);

} // namespace tessaly::testing
