/*
 * Fixes what JsonReader makes of each kind of JSON value, and how the number helpers toInt and
 * isInt treat the edges of the 64-bit range. A table drives the scalar readings: each row becomes
 * its own test, which fetches the value through valueOf and compares every reading with the row.
 * The plain readings always give something, falling back to false, 0 or empty text, while the
 * optional ones tell whether the value had a fitting type. The remaining tests cover chained
 * lookups, parse errors, list and map readings, and the strict whole-number reading.
 */
#include "engine/foundation/JsonReader.h"
#include "engine/foundation/WholeNumber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <ostream>

using namespace tessaly;

namespace {

constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();

// One JSON value (as it appears in a document, or "missing") and what every
// scalar reading makes of it.
struct Row {
    const char* json;
    // Any number but zero is true, even 0.5, whose integer reading is 0. Text is true for words
    // such as "Yes", "y", "T" and "1", but not for "2".
    bool boolean;
    // Set only for JSON true and false; numbers and text leave it empty even where the plain
    // reading is true.
    std::optional<bool> optionalBool;
    // Drops the fraction towards zero, so -2.7 gives -2, and also reads numbers held in text. What
    // does not fit in 64 bits gives 0.
    qint64 integer;
    // Empty for text, even for "113", which the plain reading turns into 113.
    std::optional<qint64> optionalInt;
    double number;
    std::optional<double> optionalNumber;
    const char* text;
    // Set only for JSON text: the number 2 reads as "2" in the plain column but has nothing here.
    std::optional<const char*> optionalText;
};

// GoogleTest finds this by its name and the type of its argument, and prints the JSON in a failure
// instead of the bytes of the struct.
void PrintTo(const Row& row, std::ostream* os) { *os << row.json; }

JsonReader valueOf(const char* json)
{
    // No JSON text stands for an absent value, so it is made by looking up a key in an empty
    // object.
    if (QByteArray(json) == "missing")
        return JsonReader(QJsonObject{})["v"];
    // The value is wrapped in an object because the parser refuses a bare scalar as a document.
    const auto document = JsonReader::parse(QByteArray("{\"v\": ") + json + "}");
    EXPECT_TRUE(document.has_value()) << json;
    // The expectation above does not stop the test, so a failed parse must give an empty reader
    // here rather than open an empty optional.
    return document ? (*document)["v"] : JsonReader{};
}

class LenientReading : public ::testing::TestWithParam<Row> {};

TEST_P(LenientReading, GivesTheTableValue)
{
    const Row& row = GetParam();
    const JsonReader value = valueOf(row.json);
    EXPECT_EQ(value.toBool(), row.boolean);
    EXPECT_EQ(value.toOptionalBool(), row.optionalBool);
    EXPECT_EQ(value.toInt(), row.integer);
    EXPECT_EQ(value.toOptionalInt(), row.optionalInt);
    EXPECT_DOUBLE_EQ(value.toDouble(), row.number);
    // Presence is compared first, since the tolerant comparison below takes plain doubles and both
    // optionals must hold one.
    ASSERT_EQ(value.toOptionalDouble().has_value(), row.optionalNumber.has_value());
    if (row.optionalNumber)
        EXPECT_DOUBLE_EQ(*value.toOptionalDouble(), *row.optionalNumber);
    EXPECT_EQ(value.toText(), QString::fromUtf8(row.text));
    ASSERT_EQ(value.toOptionalText().has_value(), row.optionalText.has_value());
    if (row.optionalText)
        EXPECT_EQ(*value.toOptionalText(), QString::fromUtf8(*row.optionalText));
}

// Short enough for the table's columns, and it converts to an empty optional of whichever type the
// column has.
const auto none = std::nullopt;

// The integer and double columns part beyond 53 bits: 9007199254740993 is 2^53 + 1 and stays exact
// as an integer, but the nearest double is 9007199254740992. For 2^63, one more than the largest
// integer, the integer reading gives 0 and the double keeps the value.
INSTANTIATE_TEST_SUITE_P(
    Readings, LenientReading,
    ::testing::Values(
        //  json                      bool   opt    int      optInt  double   optDouble text    optText
        Row{"missing",                false, none,  0,       none,   0,       none,     "",     none},
        Row{"null",                   false, none,  0,       none,   0,       none,     "",     none},
        Row{"true",                   true,  true,  1,       1,      1,       1.0,      "true", none},
        Row{"false",                  false, false, 0,       0,      0,       0.0,      "false", none},
        Row{"0",                      false, none,  0,       0,      0,       0.0,      "0",    none},
        Row{"2",                      true,  none,  2,       2,      2,       2.0,      "2",    none},
        Row{"2.7",                    true,  none,  2,       2,      2.7,     2.7,      "2.7",  none},
        Row{"-2.7",                   true,  none,  -2,      -2,     -2.7,    -2.7,     "-2.7", none},
        Row{"0.5",                    true,  none,  0,       0,      0.5,     0.5,      "0.5",  none},
        // 64-bit integers stay exact, also beyond a double's 53 bits.
        Row{"9007199254740993",       true,  none,  9007199254740993, 9007199254740993, 9007199254740992.0, 9007199254740992.0,
            "9007199254740993", none},
        Row{"9223372036854775807",    true,  none,  kMax,    kMax,   9.223372036854775807e18, 9.223372036854775807e18,
            "9223372036854775807", none},
        Row{"-9223372036854775808",   true,  none,  kMin,    kMin,   -9.223372036854775808e18, -9.223372036854775808e18,
            "-9223372036854775808", none},
        // Too large for an integer: no wrap, no crash.
        Row{"9223372036854775808",    true,  none,  0,       none,   9.223372036854775808e18, 9.223372036854775808e18,
            "9223372036854776000", none},
        Row{"1e300",                  true,  none,  0,       none,   1e300,   1e300,    "1e+300", none},
        Row{"\"113\"",                false, none,  113,     none,   113,     none,     "113",  "113"},
        Row{"\" 42 \"",               false, none,  42,      none,   42,      none,     " 42 ", " 42 "},
        Row{"\"12.9\"",               false, none,  12,      none,   12.9,    none,     "12.9", "12.9"},
        Row{"\"-12.9\"",              false, none,  -12,     none,   -12.9,   none,     "-12.9", "-12.9"},
        Row{"\"9223372036854775807\"", false, none, kMax,    none,   9.223372036854775807e18, none,
            "9223372036854775807", "9223372036854775807"},
        Row{"\"1e999\"",              false, none,  0,       none,   0,       none,     "1e999", "1e999"},
        Row{"\"nan\"",                false, none,  0,       none,   0,       none,     "nan",  "nan"},
        Row{"\"abc\"",                false, none,  0,       none,   0,       none,     "abc",  "abc"},
        Row{"\"\"",                   false, none,  0,       none,   0,       none,     "",     ""},
        Row{"\"Yes\"",                true,  none,  0,       none,   0,       none,     "Yes",  "Yes"},
        Row{"\"YES\"",                true,  none,  0,       none,   0,       none,     "YES",  "YES"},
        Row{"\"y\"",                  true,  none,  0,       none,   0,       none,     "y",    "y"},
        Row{"\"T\"",                  true,  none,  0,       none,   0,       none,     "T",    "T"},
        Row{"\"TRUE\"",               true,  none,  0,       none,   0,       none,     "TRUE", "TRUE"},
        Row{"\"1\"",                  true,  none,  1,       none,   1,       none,     "1",    "1"},
        Row{"\"2\"",                  false, none,  2,       none,   2,       none,     "2",    "2"},
        Row{"\"no\"",                 false, none,  0,       none,   0,       none,     "no",   "no"},
        Row{"\"false\"",              false, none,  0,       none,   0,       none,     "false", "false"},
        Row{"[1]",                    false, none,  0,       none,   0,       none,     "",     none},
        Row{"{\"a\": 1}",             false, none,  0,       none,   0,       none,     "",     none}));

TEST(JsonReader, LookupsChainThroughAnythingWithoutFailing)
{
    const auto json = JsonReader::parse(R"({"a": {"b": [10, {"c": "deep"}]}, "n": 5})");
    ASSERT_TRUE(json);
    EXPECT_EQ((*json)["a"]["b"][1]["c"].toText(), "deep");
    EXPECT_EQ((*json)["a"]["b"][0].toInt(), 10);
    // The array has two elements, so 2 is one past the end; like the negative index below, it
    // gives null instead of failing.
    EXPECT_TRUE((*json)["a"]["b"][2].isNull());
    EXPECT_TRUE((*json)["a"]["b"][-1].isNull());
    // Keys and indexes asked of a number give null as well, and the chain goes on from there.
    EXPECT_TRUE((*json)["n"]["x"][0]["y"].isNull());
    EXPECT_TRUE((*json)["A"].isNull()); // keys are case-sensitive
    EXPECT_TRUE(JsonReader{}["x"][3].isNull());
}

TEST(JsonReader, ParseGivesTheTopLevelOrAnError)
{
    QString error;
    EXPECT_FALSE(JsonReader::parse("{not json", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(JsonReader::parse(""));
    EXPECT_TRUE(JsonReader::parse("[1, 2]")->isArray());
    EXPECT_TRUE(JsonReader::parse("{}")->isObject());
}

TEST(JsonReader, ListReadings)
{
    // The reader is copied out of a temporary optional and must stay usable after that optional is
    // gone.
    const auto json = *JsonReader::parse(R"({
        "texts": ["a", "b"], "mixed": ["a", 1], "empty": [],
        "objects": [{"k": "v"}, {"k": 1}], "textObjects": [{"k": "v"}, {"x": "y"}],
        "object": {"k": "v", "n": 2}, "number": 3})");

    EXPECT_EQ(json["texts"].toList().size(), 2);
    EXPECT_TRUE(json["number"].toList().isEmpty());
    // The plain list reading gives an empty list for a number too; only the optional one tells "no
    // list" from "empty list".
    EXPECT_FALSE(json["number"].toOptionalList());
    EXPECT_EQ(json["empty"].toOptionalList()->size(), 0);

    EXPECT_EQ(json["texts"].toTextList(), QStringList({"a", "b"}));
    // One element that is no text refuses the whole list, instead of being skipped or converted.
    EXPECT_FALSE(json["mixed"].toTextList());
    EXPECT_EQ(json["empty"].toTextList(), QStringList{});
    EXPECT_FALSE(json["object"].toTextList());

    // Only the elements themselves must be objects; what their members hold does not matter,
    // unlike in toTextObjectList below.
    EXPECT_EQ(json["objects"].toObjectList()->size(), 2);
    EXPECT_FALSE(json["texts"].toObjectList());
    EXPECT_FALSE(json["objects"].toTextObjectList()); // one value is a number
    ASSERT_TRUE(json["textObjects"].toTextObjectList());
    EXPECT_EQ(json["textObjects"].toTextObjectList()->at(1).value("x"), "y");

    ASSERT_TRUE(json["object"].toMap());
    EXPECT_EQ(json["object"].toMap()->value("n").toInt(), 2);
    EXPECT_FALSE(json["texts"].toMap());
    // The same object passes toMap, but its member "n" is a number, and a text map needs text in
    // every member.
    EXPECT_FALSE(json["object"].toTextMap());
}

TEST(JsonReader, WholeNumberIsStrict)
{
    const auto json = *JsonReader::parse(R"([4, 4.0, 4.5, "4", true, 1e300])");
    EXPECT_EQ(json[0].toWholeNumber(), 4);
    // 4.0 has no fraction and so counts as whole.
    EXPECT_EQ(json[1].toWholeNumber(), 4);
    EXPECT_FALSE(json[2].toWholeNumber());
    // Text and booleans are refused here, although toInt on the reader turns "113" into 113 and
    // true into 1.
    EXPECT_FALSE(json[3].toWholeNumber());
    EXPECT_FALSE(json[4].toWholeNumber());
    // Has no fraction, but lies far beyond 64 bits.
    EXPECT_FALSE(json[5].toWholeNumber());
}

TEST(WholeNumber, ToIntDropsTheFractionAndRefusesWhatDoesNotFit)
{
    // A double holds 2^63 exactly but not kMax, which is 2^63 - 1 and rounds up to it. A range
    // check against kMax converted to double would therefore let 2^63 through.
    constexpr double twoPow63 = 9223372036854775808.0;
    EXPECT_EQ(toInt(2.7), 2);
    EXPECT_EQ(toInt(-2.7), -2);
    // The range is lopsided: -2^63 is exactly kMin and fits, while 2^63 is one too many.
    EXPECT_EQ(toInt(-twoPow63), kMin);
    EXPECT_FALSE(toInt(twoPow63));
    // Every ordered comparison with NaN is false, so a check that only looks for values below or
    // above the range would miss it.
    EXPECT_FALSE(toInt(std::nan("")));
    EXPECT_FALSE(toInt(std::numeric_limits<double>::infinity()));

    EXPECT_TRUE(isInt(3.0));
    EXPECT_TRUE(isInt(-twoPow63));
    // Here a fraction is a refusal, whereas toInt drops it and would give 3.
    EXPECT_FALSE(isInt(3.5));
    EXPECT_FALSE(isInt(twoPow63));
    EXPECT_FALSE(isInt(std::nan("")));
}

} // namespace
