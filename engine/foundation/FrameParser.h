#pragma once

#include "engine/foundation/JsonReader.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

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
    // A frame as the socket hands it over, encoded into a buffer kept from
    // one frame to the next rather than into a new text each time.
    std::optional<JsonReader> parse(QStringView text, QString* error = nullptr);

private:
    // simdjson reads up to 64 bytes past a text; a text without that room is
    // copied first.
    std::optional<JsonReader> parse(const char* text, qsizetype size, bool padded, QString* error);

    std::shared_ptr<FrameDocument> document_;
    QByteArray utf8_;
};

} // namespace tessaly
