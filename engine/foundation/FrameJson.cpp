#include "engine/foundation/FrameJson.h"

#include "engine/foundation/LenientText.h"
#include "engine/foundation/WholeNumber.h"

#include <QLocale>

#include <cmath>
#include <string_view>

namespace tessaly {

namespace {

using simdjson::dom::element;
using simdjson::dom::element_type;

// Qt refuses a frame nested deeper than 1024 levels; anything near that goes
// to Qt, so that the two never disagree on whether a frame is JSON.
constexpr std::size_t deepestFrame = 1000;

// Qt keeps a whole double within 64 bits as that integer (toInteger), and
// nothing else.
std::optional<qint64> wholeDouble(double value)
{
    if (std::trunc(value) != value || value < -9223372036854775808.0 || value >= 9223372036854775808.0)
        return std::nullopt;
    return qint64(value);
}

bool sameKey(std::string_view key, QLatin1StringView wanted)
{
    return key.size() == std::size_t(wanted.size()) && std::equal(key.begin(), key.end(), wanted.data());
}

} // namespace

struct FrameValue::Document {
    simdjson::dom::parser parser;
};

FrameValue::FrameValue(std::shared_ptr<const Document> document, element value)
    : document_(std::move(document)), element_(value)
{
}

std::optional<FrameValue> FrameValue::parse(const QByteArray& text, QString* error)
{
    auto document = std::make_shared<Document>();
    const std::size_t size = std::size_t(text.size());
    if (document->parser.allocate(size, deepestFrame) == simdjson::SUCCESS) {
        element root;
        if (document->parser.parse(text.constData(), size).get(root) == simdjson::SUCCESS &&
            (root.type() == element_type::OBJECT || root.type() == element_type::ARRAY))
            return FrameValue(std::move(document), root);
    }
    // Refused (a number beyond 64 bits, text that is not UTF-8, a top-level
    // scalar, too deep): Qt decides, as it did before simdjson read frames.
    if (auto qt = JsonReader::parse(text, error))
        return FrameValue(std::move(*qt));
    return std::nullopt;
}

// The object or array itself, not the result holding it: ranging over a
// temporary result's value reads freed memory.
simdjson::dom::object FrameValue::object() const { return simdjson::dom::object(element_.get_object().value_unsafe()); }

simdjson::dom::array FrameValue::array() const { return simdjson::dom::array(element_.get_array().value_unsafe()); }

FrameValue::Kind FrameValue::kind() const
{
    if (qt_) {
        if (qt_->isBool())
            return Kind::boolean;
        if (qt_->isNumber())
            return Kind::number;
        if (qt_->isString())
            return Kind::text;
        if (qt_->isArray())
            return Kind::array;
        if (qt_->isObject())
            return Kind::object;
        return Kind::null;
    }
    if (!document_)
        return Kind::null;
    switch (element_.type()) {
    case element_type::BOOL:
        return Kind::boolean;
    case element_type::INT64:
    case element_type::UINT64:
    case element_type::DOUBLE:
        return Kind::number;
    case element_type::STRING:
        return Kind::text;
    case element_type::ARRAY:
        return Kind::array;
    case element_type::OBJECT:
        return Kind::object;
    default:
        return Kind::null;
    }
}

bool FrameValue::isNull() const { return kind() == Kind::null; }
bool FrameValue::isBool() const { return kind() == Kind::boolean; }
bool FrameValue::isNumber() const { return kind() == Kind::number; }
bool FrameValue::isString() const { return kind() == Kind::text; }
bool FrameValue::isArray() const { return kind() == Kind::array; }
bool FrameValue::isObject() const { return kind() == Kind::object; }

FrameValue FrameValue::operator[](QLatin1StringView key) const
{
    if (qt_)
        return FrameValue((*qt_)[key]);
    if (kind() != Kind::object)
        return {};
    // Qt keeps the last of a key written twice.
    std::optional<element> found;
    for (const auto field : object()) {
        if (sameKey(field.key, key))
            found = field.value;
    }
    return found ? FrameValue(document_, *found) : FrameValue();
}

FrameValue FrameValue::operator[](const QString& key) const
{
    if (qt_)
        return FrameValue((*qt_)[key]);
    if (kind() != Kind::object)
        return {};
    const QByteArray wanted = key.toUtf8();
    const std::string_view wantedView(wanted.constData(), std::size_t(wanted.size()));
    std::optional<element> found;
    for (const auto field : object()) {
        if (field.key == wantedView)
            found = field.value;
    }
    return found ? FrameValue(document_, *found) : FrameValue();
}

FrameValue FrameValue::operator[](qsizetype index) const
{
    if (qt_)
        return FrameValue((*qt_)[index]);
    if (kind() != Kind::array || index < 0)
        return {};
    element found;
    if (array().at(std::size_t(index)).get(found) != simdjson::SUCCESS)
        return {};
    return FrameValue(document_, found);
}

std::optional<qint64> FrameValue::exactNumber() const
{
    switch (element_.type()) {
    case element_type::INT64:
        return element_.get_int64().value_unsafe();
    case element_type::DOUBLE:
        return wholeDouble(element_.get_double().value_unsafe());
    default:
        // An integer of 2^63 or more, which Qt keeps as a double.
        return std::nullopt;
    }
}

double FrameValue::number() const
{
    switch (element_.type()) {
    case element_type::INT64:
        return double(element_.get_int64().value_unsafe());
    case element_type::UINT64:
        return double(element_.get_uint64().value_unsafe());
    default:
        return element_.get_double().value_unsafe();
    }
}

QString FrameValue::text() const
{
    const std::string_view view = element_.get_string().value_unsafe();
    return QString::fromUtf8(view.data(), qsizetype(view.size()));
}

bool FrameValue::toBool() const
{
    if (qt_)
        return qt_->toBool();
    switch (kind()) {
    case Kind::boolean:
        return element_.get_bool().value_unsafe();
    case Kind::number:
        return number() != 0;
    case Kind::text:
        return lenientTextAsBool(text());
    default:
        return false;
    }
}

std::optional<bool> FrameValue::toOptionalBool() const
{
    if (qt_)
        return qt_->toOptionalBool();
    if (kind() == Kind::boolean)
        return element_.get_bool().value_unsafe();
    return std::nullopt;
}

qint64 FrameValue::toInt() const
{
    if (qt_)
        return qt_->toInt();
    if (kind() == Kind::text)
        return lenientTextAsInt(text()).value_or(0);
    return toOptionalInt().value_or(0);
}

std::optional<qint64> FrameValue::toOptionalInt() const
{
    if (qt_)
        return qt_->toOptionalInt();
    switch (kind()) {
    case Kind::boolean:
        return element_.get_bool().value_unsafe() ? 1 : 0;
    case Kind::number:
        if (auto exact = exactNumber())
            return exact;
        return tessaly::toInt(number());
    default:
        return std::nullopt;
    }
}

std::optional<qint64> FrameValue::toWholeNumber() const
{
    if (qt_)
        return qt_->toWholeNumber();
    if (kind() != Kind::number)
        return std::nullopt;
    return exactNumber();
}

double FrameValue::toDouble() const
{
    if (qt_)
        return qt_->toDouble();
    if (kind() == Kind::text)
        return lenientTextAsDouble(text()).value_or(0);
    return toOptionalDouble().value_or(0);
}

std::optional<double> FrameValue::toOptionalDouble() const
{
    if (qt_)
        return qt_->toOptionalDouble();
    switch (kind()) {
    case Kind::boolean:
        return element_.get_bool().value_unsafe() ? 1.0 : 0.0;
    case Kind::number:
        return number();
    default:
        return std::nullopt;
    }
}

QString FrameValue::toText() const
{
    if (qt_)
        return qt_->toText();
    switch (kind()) {
    case Kind::text:
        return text();
    case Kind::boolean:
        return element_.get_bool().value_unsafe() ? QStringLiteral("true") : QStringLiteral("false");
    case Kind::number:
        if (auto exact = exactNumber())
            return QString::number(*exact);
        return QString::number(number(), 'g', QLocale::FloatingPointShortest);
    default:
        return {};
    }
}

std::optional<QString> FrameValue::toOptionalText() const
{
    if (qt_)
        return qt_->toOptionalText();
    if (kind() == Kind::text)
        return text();
    return std::nullopt;
}

QList<FrameValue> FrameValue::toList() const
{
    QList<FrameValue> list;
    if (qt_) {
        for (const JsonReader& element : qt_->toList())
            list.append(FrameValue(element));
        return list;
    }
    if (kind() != Kind::array)
        return list;
    for (const element value : array())
        list.append(FrameValue(document_, value));
    return list;
}

std::optional<QMap<QString, FrameValue>> FrameValue::toMap() const
{
    QMap<QString, FrameValue> map;
    if (qt_) {
        auto qtMap = qt_->toMap();
        if (!qtMap)
            return std::nullopt;
        for (auto it = qtMap->begin(); it != qtMap->end(); ++it)
            map.insert(it.key(), FrameValue(it.value()));
        return map;
    }
    if (kind() != Kind::object)
        return std::nullopt;
    // In frame order: the last of a key written twice stays.
    for (const auto field : object())
        map.insert(QString::fromUtf8(field.key.data(), qsizetype(field.key.size())), FrameValue(document_, field.value));
    return map;
}

} // namespace tessaly
