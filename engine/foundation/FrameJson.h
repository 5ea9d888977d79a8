#pragma once

#include "engine/foundation/JsonReader.h"

#include <QByteArray>
#include <QLatin1StringView>
#include <QList>
#include <QMap>
#include <QString>

#include <simdjson.h>

#include <memory>
#include <optional>

namespace tessaly {

// A server frame read with simdjson's DOM, with the same lenient readings as
// JsonReader, so that a record reads the same values whichever parsed its
// frame. Qt stays the reference: a frame simdjson refuses is parsed again
// with Qt and read through JsonReader, and where the two libraries store a
// value differently the readings follow Qt (an integer between 2^63 and 2^64
// reads as the double Qt keeps; of a key written twice, the last value counts).
//
// Every value shares its frame's parsed document: a value kept after the
// frame (a message whose step runs later) stays valid.
class FrameValue {
public:
    FrameValue() = default; // the null value

    // The top-level object or array of a frame; nothing when the text is not
    // JSON (then *error, when given, says why).
    static std::optional<FrameValue> parse(const QByteArray& text, QString* error = nullptr);

    FrameValue operator[](QLatin1StringView key) const;
    FrameValue operator[](const char* key) const { return (*this)[QLatin1StringView(key)]; }
    FrameValue operator[](const QString& key) const;
    FrameValue operator[](qsizetype index) const;
    FrameValue operator[](int index) const { return (*this)[qsizetype(index)]; }

    // Whether Qt parsed the frame, simdjson having refused it.
    bool readByQt() const { return qt_.has_value(); }

    bool isNull() const;
    bool isBool() const;
    bool isNumber() const;
    bool isString() const;
    bool isArray() const;
    bool isObject() const;

    // The readings of JsonReader, rule for rule.
    bool toBool() const;
    std::optional<bool> toOptionalBool() const;
    qint64 toInt() const;
    std::optional<qint64> toOptionalInt() const;
    std::optional<qint64> toWholeNumber() const;
    double toDouble() const;
    std::optional<double> toOptionalDouble() const;
    QString toText() const;
    std::optional<QString> toOptionalText() const;
    QList<FrameValue> toList() const;
    std::optional<QMap<QString, FrameValue>> toMap() const;

private:
    struct Document;
    enum class Kind { null, boolean, number, text, array, object };
    FrameValue(std::shared_ptr<const Document> document, simdjson::dom::element element);
    explicit FrameValue(JsonReader qt) : qt_(std::move(qt)) {}
    Kind kind() const;
    // A number as Qt holds it: exact when it is a whole value within 64 bits,
    // otherwise its double.
    std::optional<qint64> exactNumber() const;
    double number() const;
    QString text() const;
    simdjson::dom::object object() const;
    simdjson::dom::array array() const;

    std::shared_ptr<const Document> document_;
    simdjson::dom::element element_;
    std::optional<JsonReader> qt_;
};

} // namespace tessaly
