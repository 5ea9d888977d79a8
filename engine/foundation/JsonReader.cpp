/*
 * Gives one set of readings over a JSON value that is held either as a QJsonValue or as an element
 * of a simdjson document; a null document_ marks the first. kind() sorts both into the same kinds,
 * and flag(), number(), exactNumber() and text() then fetch the content. The public readings are
 * built on these, so both sources follow the same rules. Parsing goes through FrameParser, which
 * turns to parseWithQt() for what simdjson refuses. The functions at the end walk arrays without
 * building a list.
 */
#include "engine/foundation/JsonReader.h"

#include "engine/foundation/FrameJson.h"
#include "engine/foundation/JsonElements.h"
#include "engine/foundation/LenientText.h"
#include "engine/foundation/WholeNumber.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

namespace tessaly {

namespace {

using simdjson::dom::element;
using simdjson::dom::element_type;

// A Qt number's whole value when it fits 64 bits, kept exact: Qt stores such
// numbers as integers, and toInteger() gives the default for any other value,
// so two different defaults agree only on a real integer.
std::optional<qint64> exactQtNumber(const QJsonValue& number)
{
    // One call for every integer but the smallest, which takes a second.
    constexpr qint64 smallest = std::numeric_limits<qint64>::min();
    // 5 comes back from the first call. 2.5 gives smallest here and 0 from the second call, so it
    // is no integer. The smallest integer itself gives smallest both times and is returned.
    const qint64 first = number.toInteger(smallest);
    if (first == smallest && number.toInteger(0) != smallest)
        return std::nullopt;
    return first;
}

// Qt keeps a whole double within 64 bits as that integer (toInteger), and
// nothing else.
std::optional<qint64> wholeDouble(double value)
{
    // The upper bound is exclusive because 2^63 is one more than a qint64 holds, while -2^63 fits.
    // NaN fails the first test, being unequal to itself; infinity passes it and is stopped by the
    // bounds. Without them the cast below would be undefined.
    if (std::trunc(value) != value || value < -9223372036854775808.0 || value >= 9223372036854775808.0)
        return std::nullopt;
    return qint64(value);
}

// The object or array itself, not the result holding it: ranging over a
// temporary result's value reads freed memory.
simdjson::dom::object objectOf(element value) { return simdjson::dom::object(value.get_object().value_unsafe()); }
// Here and in objectOf(), value_unsafe() skips the error check, so the caller must have
// established the type first.
simdjson::dom::array arrayOf(element value) { return simdjson::dom::array(value.get_array().value_unsafe()); }

// Copies the bytes, so the text does not depend on the document afterwards.
QString textOf(std::string_view view) { return QString::fromUtf8(view.data(), qsizetype(view.size())); }

// Qt keeps the last of a key written twice.
template<typename Same>
JsonReader memberOf(const JsonReader& object, Same same)
{
    // The walk goes on after a match: {"a":1,"a":2} gives 2. Without a match the result has a null
    // document_, which is how the callers tell a miss.
    const element value = FrameAccess::element(object);
    std::optional<element> found;
    for (const auto field : objectOf(value)) {
        if (same(field.key))
            found = field.value;
    }
    return found ? FrameAccess::make(FrameAccess::document(object), *found) : JsonReader();
}

// Rebuilds the value as Qt's own, calling itself once for every element and member, so the cost
// grows with the whole subtree.
QJsonValue qtValueOf(element value)
{
    switch (value.type()) {
    case element_type::BOOL:
        return value.get_bool().value_unsafe();
    case element_type::INT64:
        // The cast picks the constructor: where int64_t is long, it would match none of
        // QJsonValue's number constructors exactly.
        return QJsonValue(qint64(value.get_int64().value_unsafe()));
    case element_type::UINT64:
        // simdjson uses this type only for integers above the largest qint64. As a double they are
        // rounded: 9223372036854775809 becomes 9223372036854775808.
        return double(value.get_uint64().value_unsafe());
    case element_type::DOUBLE:
        return value.get_double().value_unsafe();
    case element_type::STRING:
        return textOf(value.get_string().value_unsafe());
    case element_type::ARRAY: {
        QJsonArray array;
        for (const element item : arrayOf(value))
            array.append(qtValueOf(item));
        return array;
    }
    case element_type::OBJECT: {
        QJsonObject object;
        // insert() replaces an earlier value of the same key, so the last one stays, as in
        // memberOf().
        for (const auto field : objectOf(value))
            object.insert(textOf(field.key), qtValueOf(field.value));
        return object;
    }
    default:
        return QJsonValue::Null;
    }
}

} // namespace

std::optional<JsonReader> JsonReader::parse(const QByteArray& text, QString* error)
{
    // The parser may go at the end of this call: the returned value holds its own share of the
    // document.
    FrameParser parser;
    return parser.parse(text, error);
}

std::optional<JsonReader> JsonReader::parseWithQt(const QByteArray& text, QString* error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(text, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        // error may be null, and is written only when parsing fails.
        if (error)
            *error = QStringLiteral("%1 at offset %2").arg(parseError.errorString()).arg(parseError.offset);
        return std::nullopt;
    }
    if (document.isObject())
        return JsonReader(document.object());
    return JsonReader(document.array());
}

// ---- The two libraries' values, read alike

JsonReader::Kind JsonReader::kind() const
{
    if (!document_) {
        switch (value_.type()) {
        case QJsonValue::Bool:
            return Kind::boolean;
        case QJsonValue::Double:
            return Kind::number;
        case QJsonValue::String:
            return Kind::text;
        case QJsonValue::Array:
            return Kind::array;
        case QJsonValue::Object:
            return Kind::object;
        // Qt gives Undefined for a key an object lacks, which keeps a missing member apart from a
        // written null. The simdjson branch below has no such case, since a failed lookup there
        // returns a value without a document.
        case QJsonValue::Undefined:
            return Kind::absent;
        default:
            return Kind::null;
        }
    }
    switch (FrameAccess::element(*this).type()) {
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

bool JsonReader::flag() const
{
    if (!document_)
        return value_.toBool();
    // Valid only once kind() has said boolean: value_unsafe() does not check.
    return FrameAccess::element(*this).get_bool().value_unsafe();
}

std::optional<qint64> JsonReader::exactNumber() const
{
    if (!document_)
        return exactQtNumber(value_);
    const element value = FrameAccess::element(*this);
    switch (value.type()) {
    case element_type::INT64:
        return value.get_int64().value_unsafe();
    case element_type::DOUBLE:
        // A double without a fraction counts as exact: 3.0 gives 3, 2.5 gives nothing.
        return wholeDouble(value.get_double().value_unsafe());
    default:
        // An integer of 2^63 or more, which Qt keeps as a double.
        return std::nullopt;
    }
}

double JsonReader::number() const
{
    if (!document_)
        return value_.toDouble();
    const element value = FrameAccess::element(*this);
    switch (value.type()) {
    case element_type::INT64:
        return double(value.get_int64().value_unsafe());
    case element_type::UINT64:
        return double(value.get_uint64().value_unsafe());
    default: {
        // Qt keeps a whole number as an integer, "-0.0" as 0: no amount
        // reads as minus zero.
        const double number = value.get_double().value_unsafe();
        return number == 0 ? 0.0 : number;
    }
    }
}

QString JsonReader::text() const
{
    if (!document_)
        return value_.toString();
    return textOf(FrameAccess::element(*this).get_string().value_unsafe());
}

QJsonValue JsonReader::raw() const
{
    if (!document_)
        return value_;
    return qtValueOf(FrameAccess::element(*this));
}

JsonReader JsonReader::operator[](const QString& key) const
{
    if (!document_)
        return value_.isObject() ? JsonReader(value_.toObject().value(key)) : JsonReader();
    if (kind() != Kind::object)
        return {};
    // Kept in a named local because the view below points into its bytes.
    const QByteArray wanted = key.toUtf8();
    const std::string_view wantedView(wanted.constData(), std::size_t(wanted.size()));
    JsonReader found = memberOf(*this, [&wantedView](std::string_view name) { return name == wantedView; });
    // A found member carries the object's document even when it is a JSON null, so a null
    // document_ can only mean that the key is missing.
    return found.document_ ? found : absent();
}

JsonReader JsonReader::operator[](QLatin1StringView key) const
{
    if (!document_)
        return value_.isObject() ? JsonReader(value_.toObject().value(key)) : JsonReader();
    if (kind() != Kind::object)
        return {};
    // The document's keys are UTF-8: a Latin-1 key is only byte-for-byte the
    // same when it is ASCII, so any other goes through its UTF-8 spelling.
    if (std::any_of(key.begin(), key.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
        return (*this)[QString(key)];
    // Compares the key's own bytes without a converted copy. A letter such as "é" could not match
    // this way: it is one byte, E9, in Latin-1 and two, C3 A9, in UTF-8.
    const std::string_view wanted(key.data(), std::size_t(key.size()));
    JsonReader found = memberOf(*this, [&wanted](std::string_view name) { return name == wanted; });
    return found.document_ ? found : absent();
}

JsonReader JsonReader::operator[](qsizetype index) const
{
    if (!document_) {
        if (!value_.isArray())
            return {};
        const QJsonArray array = value_.toArray();
        if (index < 0 || index >= array.size())
            return {};
        return JsonReader(array.at(index));
    }
    // A negative index has to be stopped here, as the cast below would turn it into a huge one.
    if (kind() != Kind::array || index < 0)
        return {};
    element found;
    // simdjson's at() steps through the array from its start and fails past the end. Reading a
    // long array by index therefore costs quadratic time; toList() or forEachElement() passes over
    // it once.
    if (arrayOf(FrameAccess::element(*this)).at(std::size_t(index)).get(found) != simdjson::SUCCESS)
        return {};
    return FrameAccess::make(document_, found);
}

// ---- Readings

bool JsonReader::toBool() const
{
    // Any number but 0 is true, 0.5 included; null, absent, arrays and objects are false.
    switch (kind()) {
    case Kind::boolean:
        return flag();
    case Kind::number:
        return number() != 0;
    case Kind::text:
        return lenientTextAsBool(text());
    default:
        return false;
    }
}

std::optional<bool> JsonReader::toOptionalBool() const
{
    if (kind() == Kind::boolean)
        return flag();
    return std::nullopt;
}

qint64 JsonReader::toInt() const
{
    // Text is handled here because toOptionalInt() gives nothing for it: "12" goes to
    // lenientTextAsInt(), and what that cannot read becomes 0.
    if (kind() == Kind::text)
        return lenientTextAsInt(text()).value_or(0);
    return toOptionalInt().value_or(0);
}

std::optional<qint64> JsonReader::toOptionalInt() const
{
    // Every id and amount of every message is read here: a document's value
    // is decided on its type alone, with the rules of the switch below.
    if (document_) {
        const element value = FrameAccess::element(*this);
        switch (value.type()) {
        case element_type::BOOL:
            return value.get_bool().value_unsafe() ? 1 : 0;
        case element_type::INT64:
            return value.get_int64().value_unsafe();
        case element_type::UINT64:
            // Goes through double, as the Qt branch does for such a number, so both sources give
            // the same result. The namespace is spelled out because the member toInt() hides the
            // free function.
            return tessaly::toInt(double(value.get_uint64().value_unsafe()));
        case element_type::DOUBLE: {
            const double number = value.get_double().value_unsafe();
            if (auto whole = wholeDouble(number))
                return whole;
            return tessaly::toInt(number);
        }
        default:
            return std::nullopt;
        }
    }
    switch (kind()) {
    case Kind::boolean:
        return flag() ? 1 : 0;
    case Kind::number:
        // The exact value comes first because a double holds whole numbers exactly only up to
        // 2^53: 9007199254740993 would come back as 9007199254740992.
        if (auto exact = exactNumber())
            return exact;
        return tessaly::toInt(number());
    default:
        return std::nullopt;
    }
}

std::optional<qint64> JsonReader::toWholeNumber() const
{
    // Stricter than toOptionalInt(): true, "3", 2.5 and integers from 2^63 up give nothing, while
    // 3.0 gives 3.
    if (kind() != Kind::number)
        return std::nullopt;
    return exactNumber();
}

double JsonReader::toDouble() const
{
    if (kind() == Kind::text)
        return lenientTextAsDouble(text()).value_or(0);
    return toOptionalDouble().value_or(0);
}

std::optional<double> JsonReader::toOptionalDouble() const
{
    switch (kind()) {
    case Kind::boolean:
        return flag() ? 1.0 : 0.0;
    case Kind::number:
        return number();
    default:
        return std::nullopt;
    }
}

std::optional<double> JsonReader::toSinglePrecision() const
{
    const double n = toDouble();
    if (!std::isfinite(n) || std::abs(n) > double(std::numeric_limits<float>::max()))
        return std::nullopt;
    // Rounds to the nearest float and widens again: 0.1 comes back as about 0.100000001.
    return double(float(n));
}

QString JsonReader::toText() const
{
    switch (kind()) {
    case Kind::text:
        return text();
    case Kind::boolean:
        return flag() ? QStringLiteral("true") : QStringLiteral("false");
    case Kind::number:
        // Whole numbers are printed as integers, so 5.0 reads "5" and large ids never take an
        // exponent. Others get the fewest digits that read back as the same double.
        if (auto exact = exactNumber())
            return QString::number(*exact);
        return QString::number(number(), 'g', QLocale::FloatingPointShortest);
    default:
        return {};
    }
}

std::optional<QString> JsonReader::toOptionalText() const
{
    if (kind() == Kind::text)
        return text();
    return std::nullopt;
}

QList<JsonReader> JsonReader::toList() const { return toOptionalList().value_or(QList<JsonReader>{}); }

std::optional<QList<JsonReader>> JsonReader::toOptionalList() const
{
    // Nothing means that the value is no array; an empty array gives an empty list. toList() drops
    // that difference.
    if (kind() != Kind::array)
        return std::nullopt;
    QList<JsonReader> list;
    if (!document_) {
        const QJsonArray array = value_.toArray();
        list.reserve(array.size());
        for (const QJsonValue& element : array)
            list.append(JsonReader(element));
        return list;
    }
    const simdjson::dom::array array = arrayOf(FrameAccess::element(*this));
    // Only a reservation: simdjson caps the count it stores at 16777215, and the loop decides the
    // list's length.
    list.reserve(qsizetype(array.size()));
    // Each entry holds its own share of the document, so the list may outlive this reader.
    for (const element value : array)
        list.append(FrameAccess::make(document_, value));
    return list;
}

std::optional<QStringList> JsonReader::toTextList() const
{
    auto list = toOptionalList();
    if (!list)
        return std::nullopt;
    QStringList texts;
    texts.reserve(list->size());
    for (const JsonReader& element : *list) {
        // All or nothing: ["a",1] gives nothing, not a shortened list, and [] gives an empty one.
        if (element.kind() != Kind::text)
            return std::nullopt;
        texts.append(element.text());
    }
    return texts;
}

std::optional<QList<JsonReader>> JsonReader::toObjectList() const
{
    auto list = toOptionalList();
    if (!list)
        return std::nullopt;
    for (const JsonReader& element : *list) {
        if (!element.isObject())
            return std::nullopt;
    }
    return list;
}

std::optional<QList<QMap<QString, QString>>> JsonReader::toTextObjectList() const
{
    // A single misfit rejects the whole: [{"a":"x"},{"b":1}] gives nothing, because toTextMap()
    // refuses the second object.
    auto objects = toObjectList();
    if (!objects)
        return std::nullopt;
    QList<QMap<QString, QString>> maps;
    maps.reserve(objects->size());
    for (const JsonReader& object : *objects) {
        auto map = object.toTextMap();
        if (!map)
            return std::nullopt;
        maps.append(*map);
    }
    return maps;
}

std::optional<QMap<QString, JsonReader>> JsonReader::toMap() const
{
    if (kind() != Kind::object)
        return std::nullopt;
    // QMap sorts by key, so the written order is lost: {"b":1,"a":2} is walked as a, b.
    QMap<QString, JsonReader> map;
    if (!document_) {
        const QJsonObject object = value_.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            map.insert(it.key(), JsonReader(it.value()));
        return map;
    }
    // In frame order: the last of a key written twice stays.
    for (const auto field : objectOf(FrameAccess::element(*this)))
        map.insert(textOf(field.key), FrameAccess::make(document_, field.value));
    return map;
}

std::optional<QMap<QString, QString>> JsonReader::toTextMap() const
{
    auto map = toMap();
    if (!map)
        return std::nullopt;
    QMap<QString, QString> texts;
    for (auto it = map->cbegin(); it != map->cend(); ++it) {
        // null is not text, so {"a":null} gives nothing. Only the last value of a repeated key is
        // tested, as toMap() has already dropped the earlier ones.
        if (it.value().kind() != Kind::text)
            return std::nullopt;
        texts.insert(it.key(), it.value().text());
    }
    return texts;
}

} // namespace tessaly

namespace tessaly {

// Takes a plain function pointer and a context pointer, which lets the template in the header stay
// free of simdjson's types.
void detail::eachElement(const JsonReader& array, void (*each)(void*, const JsonReader&), void* call)
{
    if (!array.isArray())
        return;
    if (array.readByQt()) {
        for (const QJsonValue& value : FrameAccess::qt(array).toArray())
            each(call, JsonReader(value));
        return;
    }
    // One value shares the document and moves along the array.
    JsonReader current = FrameAccess::make(FrameAccess::document(array), FrameAccess::element(array));
    // current starts as the array itself only to take a share of its document. moveTo() runs
    // before each call, so the callback never sees the array: for [7,8] it gets 7, then 8.
    for (const element value : arrayOf(FrameAccess::element(array))) {
        FrameAccess::moveTo(current, value);
        each(call, current);
    }
}

qsizetype elementCount(const JsonReader& array)
{
    // This test must precede arrayOf(), which does not check the type itself.
    if (!array.isArray())
        return 0;
    if (array.readByQt())
        return FrameAccess::qt(array).toArray().size();
    return qsizetype(arrayOf(FrameAccess::element(array)).size());
}

bool isObjectArray(const JsonReader& array)
{
    if (!array.isArray())
        return false;
    if (array.readByQt()) {
        for (const QJsonValue& value : FrameAccess::qt(array).toArray()) {
            if (!value.isObject())
                return false;
        }
        return true;
    }
    // Looks at types alone and stops at the first misfit, where toObjectList() would first build a
    // reader for every element.
    for (const element value : arrayOf(FrameAccess::element(array))) {
        if (value.type() != element_type::OBJECT)
            return false;
    }
    return true;
}

} // namespace tessaly
