#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace tessaly {

struct FrameDocument;
struct FrameAccess;

// One JSON value with the lenient readings that every JSON format of the
// client uses (the skin, the registration fields, the site settings and every
// server frame). A reading never fails: a missing key or a value of another
// kind gives the reading's default, or nothing for the optional readings.
//
// Lookups chain safely: a key of a value that is not an object, a missing key,
// or an index out of range gives the null value, and any lookup in the null
// value gives the null value again.
//
// Integers stay exact over the whole 64-bit range; numbers too large for one
// read as 0 (or nothing), never as a wrapped value.
//
// A value is read either from Qt's QJsonValue or from simdjson's document of
// a parsed text (what parse() gives, and a server frame): the readings are
// the same rules over either, and where the two libraries store a value
// differently they follow Qt (an integer between 2^63 and 2^64 reads as the
// double Qt keeps; of a key written twice, the last value counts). A value
// from a document shares it: kept after its frame (a message whose step runs
// later), it stays valid.
class JsonReader {
public:
    JsonReader() = default; // the null value
    JsonReader(QJsonValue value) : value_(std::move(value)) {}
    JsonReader(const QJsonObject& object) : value_(object) {}
    JsonReader(const QJsonArray& array) : value_(array) {}

    // The top-level object or array of a JSON text; nothing when the text is
    // not JSON (then *error, when given, says why). Read with simdjson; a text
    // simdjson refuses (a number beyond 64 bits, text that is not UTF-8, too
    // deep) is parsed again with Qt, which decides. A connection parses with
    // its own FrameParser, which reuses its memory.
    static std::optional<JsonReader> parse(const QByteArray& text, QString* error = nullptr);
    // Qt alone: the reference simdjson's readings are held to.
    static std::optional<JsonReader> parseWithQt(const QByteArray& text, QString* error = nullptr);

    // Whether the value is Qt's (built from Qt values, or a text simdjson
    // refused), not simdjson's.
    bool readByQt() const { return !document_; }

    JsonReader operator[](const QString& key) const;
    // Keys written in the code are plain ASCII: looked up as they are,
    // without making a text of them first.
    JsonReader operator[](QLatin1StringView key) const;
    JsonReader operator[](const char* key) const { return (*this)[QLatin1StringView(key)]; }
    JsonReader operator[](qsizetype index) const;
    JsonReader operator[](int index) const { return (*this)[qsizetype(index)]; }

    bool isNull() const { return kind() <= Kind::null; }
    bool isBool() const { return kind() == Kind::boolean; }
    bool isNumber() const { return kind() == Kind::number; }
    bool isString() const { return kind() == Kind::text; }
    bool isArray() const { return kind() == Kind::array; }
    bool isObject() const { return kind() == Kind::object; }
    // Whether an object has the key, whatever its value (null included).
    bool contains(const QString& key) const { return isObject() && (*this)[key].kind() != Kind::absent; }
    bool contains(QLatin1StringView key) const { return isObject() && (*this)[key].kind() != Kind::absent; }
    bool contains(const char* key) const { return contains(QLatin1StringView(key)); }
    // The value as Qt holds it, made on demand from a document: for what
    // hands JSON on whole (a notification, the log).
    QJsonValue raw() const;

    // JSON true/false as is; a number: not zero; a text: "true", "y", "t",
    // "yes" or "1" in any capitals; anything else false.
    bool toBool() const;
    // Only a JSON true or false.
    std::optional<bool> toOptionalBool() const;

    // A number: its integer part (towards zero); a text: read as a decimal
    // number, then its integer part; true 1, false 0; anything else 0.
    qint64 toInt() const;
    // A number: its integer part; true 1, false 0; anything else (a text
    // included) nothing.
    std::optional<qint64> toOptionalInt() const;
    // Strict: only a JSON number with a whole value that fits 64 bits.
    std::optional<qint64> toWholeNumber() const;

    // A number as is; a text read as a decimal number; true 1, false 0;
    // anything else 0.
    double toDouble() const;
    // A number as is; true 1, false 0; anything else (a text included) nothing.
    std::optional<double> toOptionalDouble() const;
    // toDouble() as a 32-bit float holds it (0.1 reads 0.100000001490116);
    // nothing beyond a float's range.
    std::optional<double> toSinglePrecision() const;

    // A text as is; a number as its decimal text; true/false as "true"/"false";
    // anything else the empty text.
    QString toText() const;
    // Only a text.
    std::optional<QString> toOptionalText() const;

    // The elements of an array, in order; anything else the empty list.
    QList<JsonReader> toList() const;
    // The elements of an array; anything else nothing.
    std::optional<QList<JsonReader>> toOptionalList() const;
    // An array whose elements are all texts; anything else nothing.
    std::optional<QStringList> toTextList() const;
    // An array whose elements are all objects; anything else nothing.
    std::optional<QList<JsonReader>> toObjectList() const;
    // An array of objects whose values are all texts; anything else nothing.
    std::optional<QList<QMap<QString, QString>>> toTextObjectList() const;
    // An object as a map from its keys to their values; anything else nothing.
    std::optional<QMap<QString, JsonReader>> toMap() const;
    // An object whose values are all texts; anything else nothing.
    std::optional<QMap<QString, QString>> toTextMap() const;

private:
    friend struct FrameAccess;
    // absent before null: both read as null.
    enum class Kind { absent, null, boolean, number, text, array, object };
    // simdjson's element (a document and a position in it), kept as bytes so
    // that this header does without simdjson's.
    struct Element {
        alignas(void*) unsigned char bytes[2 * sizeof(void*)] = {};
    };

    // A key an object lacks: read as null, but not contained.
    static JsonReader absent() { return JsonReader(QJsonValue(QJsonValue::Undefined)); }
    Kind kind() const;
    bool flag() const;
    // A number as Qt holds it: exact when it is a whole value within 64 bits.
    std::optional<qint64> exactNumber() const;
    double number() const;
    QString text() const;

    QJsonValue value_{QJsonValue::Null};
    std::shared_ptr<const FrameDocument> document_;
    Element element_;
};

} // namespace tessaly
