#pragma once

#include "engine/foundation/FrameParser.h"
#include "engine/foundation/JsonReader.h"

#include <QByteArray>
#include <QString>

#include <simdjson.h>

#include <cstring>
#include <memory>
#include <optional>
#include <type_traits>

namespace tessaly {

// What simdjson parsed one text into. Shared by every JsonReader read from
// it, so that a value kept after its frame stays valid.
struct FrameDocument {
    simdjson::dom::parser parser;
};

// The simdjson side of a JsonReader, for the readers that walk a document
// themselves (JsonReader's readings, JsonFields).
struct FrameAccess {
    static_assert(sizeof(simdjson::dom::element) == sizeof(JsonReader::Element) &&
                  std::is_trivially_copyable_v<simdjson::dom::element>);

    static JsonReader make(const std::shared_ptr<const FrameDocument>& document, simdjson::dom::element element)
    {
        JsonReader value;
        value.document_ = document;
        std::memcpy(value.element_.bytes, &element, sizeof element);
        return value;
    }
    static JsonReader make(std::shared_ptr<const FrameDocument>&& document, simdjson::dom::element element)
    {
        JsonReader value;
        value.document_ = std::move(document);
        std::memcpy(value.element_.bytes, &element, sizeof element);
        return value;
    }
    // Points a value of the document at another of its elements: a walk over
    // an array moves one value along instead of making one per element.
    static void moveTo(JsonReader& value, simdjson::dom::element element)
    {
        std::memcpy(value.element_.bytes, &element, sizeof element);
    }
    static simdjson::dom::element element(const JsonReader& value)
    {
        simdjson::dom::element element;
        std::memcpy(&element, value.element_.bytes, sizeof element);
        return element;
    }
    static const std::shared_ptr<const FrameDocument>& document(const JsonReader& value) { return value.document_; }
    static const QJsonValue& qt(const JsonReader& value) { return value.value_; }
};

} // namespace tessaly
