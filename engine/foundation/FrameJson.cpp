#include "engine/foundation/FrameJson.h"

#include <QStringEncoder>

namespace tessaly {

namespace {

// Qt refuses a text nested deeper than 1024 levels; anything near that goes
// to Qt, so that the two never disagree on whether a text is JSON.
constexpr std::size_t deepestFrame = 1000;

} // namespace

std::optional<JsonReader> FrameParser::parse(const QByteArray& text, QString* error)
{
    return parse(text.constData(), text.size(), false, error);
}

std::optional<JsonReader> FrameParser::parse(QStringView text, QString* error)
{
    // Stateless: a lone surrogate at the end is not held back for a next piece.
    QStringEncoder encoder(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
    const qsizetype room = encoder.requiredSpace(text.size()) + qsizetype(simdjson::SIMDJSON_PADDING);
    if (utf8_.size() < room)
        utf8_.resize(room);
    char* const start = utf8_.data();
    const char* const end = encoder.appendToBuffer(start, text);
    if (encoder.hasError()) {
        // A lone surrogate: QString::toUtf8 writes it as '?', the encoder
        // otherwise; the frame reads as it always did.
        const QByteArray bytes = text.toUtf8();
        return parse(bytes.constData(), bytes.size(), false, error);
    }
    return parse(start, end - start, true, error);
}

std::optional<JsonReader> FrameParser::parse(const char* text, qsizetype size, bool padded, QString* error)
{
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
