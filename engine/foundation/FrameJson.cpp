#include "engine/foundation/FrameJson.h"

namespace tessaly {

namespace {

// Qt refuses a text nested deeper than 1024 levels; anything near that goes
// to Qt, so that the two never disagree on whether a text is JSON.
constexpr std::size_t deepestFrame = 1000;

} // namespace

std::optional<JsonReader> FrameParser::parse(QByteArrayView text, QString* error)
{
    return parse(text.data(), text.size(), false, error);
}

std::optional<JsonReader> FrameParser::parsePadded(QByteArrayView text, QString* error)
{
    static_assert(padding >= qsizetype(simdjson::SIMDJSON_PADDING));
    return parse(text.data(), text.size(), true, error);
}

std::optional<JsonReader> FrameParser::parse(const char* text, qsizetype size, bool padded, QString* error)
{
    // A null text (an empty QByteArray seen through a view) is the empty text.
    if (!text) {
        text = "";
        size = 0;
        padded = false;
    }
    // The parser is reused unless a value of its last frame is still held.
    if (!document_ || document_.use_count() > 1)
        document_ = std::make_shared<FrameDocument>();
    simdjson::dom::parser& parser = document_->parser;
    if (std::size_t(size) <= parser.capacity() || parser.allocate(std::size_t(size), deepestFrame) == simdjson::SUCCESS) {
        simdjson::dom::element root;
        if (parser.parse(text, std::size_t(size), !padded).get(root) == simdjson::SUCCESS &&
            (root.type() == simdjson::dom::element_type::OBJECT || root.type() == simdjson::dom::element_type::ARRAY))
            return FrameAccess::make(std::shared_ptr<const FrameDocument>(document_), root);
    }
    // Refused (a number beyond 64 bits, text that is not UTF-8, a top-level
    // scalar, too deep): Qt decides, as it did before simdjson read frames.
    return JsonReader::parseWithQt(QByteArray::fromRawData(text, size), error);
}

} // namespace tessaly
