#pragma once

#include "engine/foundation/JsonReader.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

namespace tessaly {

// Parses the frames of one connection. simdjson's parser keeps its memory
// from one frame to the next; a frame whose values are still held somewhere
// keeps its own, and the next frame gets a new one.
class FrameParser {
public:
    // As JsonReader::parse.
    std::optional<JsonReader> parse(const QByteArray& text, QString* error = nullptr);

private:
    std::shared_ptr<FrameDocument> document_;
};

} // namespace tessaly
