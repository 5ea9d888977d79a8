// The lenient readings of a JSON text: every reading of every value, and
// lookups by keys and indexes the input itself picks, never fail and agree
// with one another.
#include "engine/foundation/JsonReader.h"
#include "fuzz/FuzzSupport.h"

#include <QJsonDocument>

#include <cmath>

using tessaly::JsonReader;
using tessaly::fuzz::propertyFailed;

namespace {

// Renders a value for a failure report. QJsonDocument takes only an object or an array at its top,
// so scalars go through toText instead.
QByteArray shown(const JsonReader& value)
{
    if (value.isObject())
        return QJsonDocument(value.raw().toObject()).toJson(QJsonDocument::Compact);
    if (value.isArray())
        return QJsonDocument(value.raw().toArray()).toJson(QJsonDocument::Compact);
    return value.toText().toUtf8();
}

// Builds the printed form only once a check has failed, so the many checks that hold cost no
// serialising.
void check(bool holds, const char* what, const JsonReader& value)
{
    if (!holds)
        propertyFailed(what, shown(value));
}

void readAll(const JsonReader& value, int depth)
{
    const bool flag = value.toBool();
    const auto optionalFlag = value.toOptionalBool();
    // An empty optional passes, because the plain reading still has to return something. Only a
    // present optional is held to the plain one, and the integer, double and text checks below
    // follow the same pattern.
    check(!optionalFlag || *optionalFlag == flag, "toOptionalBool disagrees with toBool", value);

    const qint64 integer = value.toInt();
    const auto optionalInteger = value.toOptionalInt();
    const auto whole = value.toWholeNumber();
    check(!optionalInteger || *optionalInteger == integer, "toOptionalInt disagrees with toInt", value);
    // A whole number implies an optional integer of the same value; the reverse is not demanded.
    check(!whole || (optionalInteger && *whole == *optionalInteger), "toWholeNumber disagrees with toOptionalInt",
          value);
    check(!whole || value.isNumber(), "toWholeNumber of a value that is no number", value);

    const double real = value.toDouble();
    const auto optionalReal = value.toOptionalDouble();
    // NaN never equals itself, so two NaN readings have to be accepted as agreement separately.
    check(!optionalReal || *optionalReal == real || (std::isnan(*optionalReal) && std::isnan(real)),
          "toOptionalDouble disagrees with toDouble", value);
    // The bound lies just under 2^53 (9007199254740992), where a double still holds each integer
    // exactly and the cast to qint64 stays in range. Within it -2.7 must read as -2, cut towards
    // zero.
    if (value.isNumber() && std::isfinite(real) && std::abs(real) < 9.0e15)
        check(integer == qint64(std::trunc(real)), "toInt is not the integer part", value);

    const QString text = value.toText();
    const auto optionalText = value.toOptionalText();
    check(!optionalText || *optionalText == text, "toOptionalText disagrees with toText", value);

    const QList<JsonReader> list = value.toList();
    const auto optionalList = value.toOptionalList();
    check(optionalList.has_value() == value.isArray(), "toOptionalList of a non-array", value);
    check(!optionalList || optionalList->size() == list.size(), "toOptionalList disagrees with toList", value);
    (void)value.toTextList();
    (void)value.toObjectList();
    (void)value.toTextObjectList();
    const auto map = value.toMap();
    check(map.has_value() == value.isObject(), "toMap of a non-object", value);
    (void)value.toTextMap();

    // Bounds the recursion on deeply nested input. The top value has depth 0, so a value at depth
    // 33 still has its readings compared above but is not descended into.
    if (depth > 32)
        return;
    // Lookups the input picks: its own texts as keys and its own numbers as
    // indexes, in range or not, on any kind of value.
    (void)value[text];
    (void)value[qsizetype(integer)];
    (void)value[qsizetype(-1)];
    (void)value["Response"]["ServerMsg"][0]["MsgType"].toInt();
    for (qsizetype i = 0; i < list.size(); ++i) {
        check(value[i].raw() == list.at(i).raw(), "index lookup disagrees with toList", value);
        readAll(list.at(i), depth + 1);
    }
    if (map) {
        for (auto it = map->cbegin(); it != map->cend(); ++it) {
            check(value[it.key()].raw() == it.value().raw(), "key lookup disagrees with toMap", value);
            readAll(it.value(), depth + 1);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    tessaly::fuzz::startApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QString error;
    const auto json = JsonReader::parse(tessaly::fuzz::bytes(data, size), &error);
    // Refused input is a normal outcome and ends the run here, provided the parser filled in the
    // error text.
    if (!json) {
        if (error.isEmpty())
            propertyFailed("a text that is not JSON gave no reason");
        return 0;
    }
    readAll(*json, 0);
    // A value as a text of its own: the readings of a scalar at the top.
    readAll(JsonReader(QJsonValue(QString::fromUtf8(tessaly::fuzz::bytes(data, size)))), 0);
    return 0;
}
