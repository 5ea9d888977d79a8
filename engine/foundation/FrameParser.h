#pragma once

#include "engine/foundation/JsonReader.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <memory>
#include <optional>

namespace tessaly {

// Parses the frames of one connection. simdjson's parser keeps its memory
// from one frame to the next; a frame whose values are still held somewhere
// keeps its own, and the next frame gets a new one.
class FrameParser {
public:
    // As JsonReader::parse, of UTF-8.
    std::optional<JsonReader> parse(QByteArrayView text, QString* error = nullptr);
    // The same for a text followed by at least padding readable bytes: read
    // where it lies, not copied first.
    std::optional<JsonReader> parsePadded(QByteArrayView text, QString* error = nullptr);
    static constexpr qsizetype padding = 64;

private:
    // simdjson reads up to 64 bytes past a text; a text without that room is
    // copied first.
    std::optional<JsonReader> parse(const char* text, qsizetype size, bool padded, QString* error);

    std::shared_ptr<FrameDocument> document_;
};

} // namespace tessaly
