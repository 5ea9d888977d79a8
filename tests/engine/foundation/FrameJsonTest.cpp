/*
 * Holds JsonReader::parse, which reads with simdjson where it can, against JsonReader::parseWithQt
 * on the same bytes. The shared helper parses a text both ways, demands the same success or
 * refusal, checks which of the two did the reading, and then compares the readings. Texts that
 * simdjson refuses must still come out as Qt reads them. The later tests look at what that
 * comparison leaves open: nesting depth, values that outlive their frame, whole values and key
 * lookups, and walking elements in place.
 */
#include "engine/foundation/FrameParser.h"
#include "engine/foundation/JsonElements.h"
#include "engine/foundation/JsonReader.h"
#include "tests/support/FrameReadings.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace tessaly;
using tessaly::testing::differenceInReadings;

namespace {

// The frame read both ways: simdjson's readings must be Qt's.
void expectSameReadings(const QByteArray& text, bool simdjsonReadsIt = true)
{
    // Names the frame in each failure below, as one test calls this helper with many texts.
    SCOPED_TRACE(text.toStdString());
    const auto qt = JsonReader::parseWithQt(text);
    const auto frame = JsonReader::parse(text);
    // Two refusals count as agreement. The assertion leaves only this helper, so the caller goes
    // on with its next text.
    ASSERT_EQ(qt.has_value(), frame.has_value());
    if (!qt)
        return;
    // Without this check a frame handed over to Qt would be compared with Qt's own reading, and
    // the comparison would pass without testing simdjson.
    EXPECT_EQ(frame->readByQt(), !simdjsonReadsIt);
    const auto difference = differenceInReadings(*qt, *frame);
    EXPECT_FALSE(difference.has_value()) << difference.value_or(QString()).toStdString();
}

TEST(FrameReader, EveryLenientReadingIsQts)
{
    for (const char* value :
         {"null", "true", "false", "0", "-0", "2", "2.7", "-2.7", "0.5", "1.0", "1e2", "-1e2", "1E-2", "1e300", "-1e-300",
          "9007199254740993", "9223372036854775807", "-9223372036854775808",
          // Integers of 2^63 up to 2^64 - 1: Qt keeps them as doubles.
          "9223372036854775808", "18446744073709551615", "9223372036854775808.0", "9.3e18",
          "\"113\"", "\" 42 \"", "\"12.9\"", "\"-12.9\"", "\"9223372036854775807\"", "\"1e999\"", "\"nan\"", "\"abc\"",
          "\"\"", "\"Yes\"", "\"T\"", "\"1\"", "\"no\"", "\"caf\\u00e9 \\ud83c\\udca1\"", "\"tab\\tquote\\\"\"",
          "\"nul\\u0000in\"", "\"Sch\xc3\xb6n\"", "[]", "{}", "[1, \"2\", [3], {\"a\": null}]"}) {
        // Each value is read once as a member and once as an element. It needs the wrapping
        // because a bare scalar such as 5 is refused as a whole document.
        expectSameReadings(QByteArray("{\"v\": ") + value + "}");
        expectSameReadings(QByteArray("[") + value + "]");
    }
}

TEST(FrameReader, FramesOfTheTableReadAsQtReadsThem)
{
    expectSameReadings(R"({"ServerMsg": [{"MsgType": 13, "IdTable": 12, "IdPlayer": 7, "Value": 100, "Value2": 16777217,
        "Cards": [{"Number": 2, "Suit": 0}, {"Number": 14, "Suit": 3}], "Text": "Ann", "Values": [1.5, 2, "x"]},
        {"MsgType": 40, "IdTable": 12, "Pot": {"Amount": 300, "Winners": [{"IdPlayer": 7, "HandResult": 1}]}}]})");
    // A key written twice reads as its last value, at every depth.
    expectSameReadings(R"({"IdTable": 1, "Pot": {"Amount": 1, "Amount": "2"}, "IdTable": 12})");
    const auto frame = JsonReader::parse(R"({"IdTable": 1, "IdTable": 12})");
    ASSERT_TRUE(frame);
    // The key is looked up once as a plain literal and once as a QString; both forms must find the
    // last value, 12, and not the first, 1.
    EXPECT_EQ((*frame)["IdTable"].toInt(), 12);
    EXPECT_EQ((*frame)[QStringLiteral("IdTable")].toInt(), 12);
}

TEST(FrameReader, DeepAndWideFramesAreComparedInOnePass)
{
    // Walked again under each lookup, 60 levels of objects in arrays would
    // take 2^30 * 3^30 walks: the comparison would never end.
    QByteArray deep;
    // Each round opens an object and an array, so 30 rounds make the 60 levels; the second loop
    // closes them in reverse order.
    for (int level = 0; level < 30; ++level)
        deep += "{\"Players\": [";
    deep += "{\"Name\": \"Ada\"}";
    for (int level = 0; level < 30; ++level)
        deep += "]}";
    expectSameReadings(deep);
    QByteArray wide = "[";
    // The comma goes before each element but the first, which gives 5000 objects with Ids 0 to
    // 4999.
    for (int i = 0; i < 5000; ++i)
        wide += QByteArray(i ? "," : "") + "{\"Id\": " + QByteArray::number(i) + "}";
    expectSameReadings(wide + "]");
}

TEST(FrameReader, WhatSimdjsonRefusesQtDecides)
{
    // Beyond 64 bits: simdjson refuses the frame, Qt reads a double.
    expectSameReadings(R"({"Value": 18446744073709551616, "IdTable": 3})", false);
    // One below the smallest 64-bit integer, -9223372036854775808.
    expectSameReadings(R"({"Value": -9223372036854775809})", false);
    expectSameReadings(R"({"Value": -9223372036854775809123})", false);
    // Not UTF-8: Qt reads it with replacement characters.
    expectSameReadings("{\"Text\": \"a\xff\xfe b\"}", false);
    // A lone surrogate escape.
    expectSameReadings(R"({"Text": "\ud800"})", false);
    // Neither takes these.
    for (const char* text : {"", "   ", "5", "\"text\"", "{", "{\"a\": 1,}", "[1 2]", "{} []", "{\"a\": 01}", "nul"}) {
        // Declared inside the loop, so no message is carried over from the text before.
        QString error;
        EXPECT_FALSE(JsonReader::parse(text, &error).has_value()) << text;
        EXPECT_FALSE(JsonReader::parseWithQt(text).has_value()) << text;
    }
    QString error;
    // The result is dropped on purpose: what counts is that a text refused by both readers leaves
    // a message.
    JsonReader::parse("{\"a\": }", &error);
    EXPECT_FALSE(error.isEmpty());
}

TEST(FrameReader, DeepFramesReadAsQtReadsThem)
{
    // The depths lie on both sides of 1024. Only acceptance is compared, so the test fixes no
    // limit of its own, just that both readers share it.
    for (int depth : {900, 1000, 1023, 1024, 1025, 1100}) {
        SCOPED_TRACE(depth);
        const QByteArray text = QByteArray(depth, '[') + QByteArray(depth, ']');
        EXPECT_EQ(JsonReader::parse(text).has_value(), JsonReader::parseWithQt(text).has_value());
    }
}

TEST(FrameReader, AValueKeptAfterItsFrameStaysReadable)
{
    // One connection's parser: the kept message's frame must not be parsed
    // over by the frames after it, which reuse the parser's memory.
    FrameParser parser;
    // Lives outside the block below, so it outlasts both the text and the frame it is taken from.
    JsonReader message;
    {
        QByteArray text = R"({"ServerMsg": [{"MsgType": 31, "IdTable": 12, "Text": "Ann takes seat 3"}]})";
        const auto frame = parser.parse(text);
        ASSERT_TRUE(frame);
        // Only a frame read by simdjson puts the parser's reused memory to the test.
        ASSERT_FALSE(frame->readByQt());
        message = (*frame)["ServerMsg"][0];
        // Overwrites the caller's bytes: a kept value that still pointed into them would read as a
        // run of x.
        text.fill('x');
    }
    // These frames have the same shape as the kept one, so reused memory would show up below as
    // IdTable 99 instead of 12.
    for (int i = 0; i < 3; ++i) {
        const auto other = parser.parse(R"({"ServerMsg": [{"MsgType": 1, "IdTable": 99, "Text": "other frame"}]})");
        ASSERT_TRUE(other);
        EXPECT_EQ((*other)["ServerMsg"][0]["IdTable"].toInt(), 99);
    }
    EXPECT_EQ(message["IdTable"].toInt(), 12);
    EXPECT_EQ(message["Text"].toText(), "Ann takes seat 3");
    // A lookup on a missing value gives another missing value, so the whole chain ends in an empty
    // optional.
    EXPECT_FALSE(message["Missing"]["deeper"][3].toOptionalInt().has_value());
}

TEST(FrameReader, WholeValuesAndKeysReadAsQtHoldsThem)
{
    const QByteArray text = R"({"Text": "Ann", "Gone": null, "Pot": {"Amount": 1, "Amount": 2.5, "Winners": [7, true]},
        "Big": 9223372036854775808, "Value": -3})";
    const auto frame = JsonReader::parse(text);
    const auto qt = JsonReader::parseWithQt(text);
    ASSERT_TRUE(frame && qt);
    ASSERT_FALSE(frame->readByQt());
    // What hands JSON on whole gets Qt's value, made from the document.
    EXPECT_EQ(frame->raw(), qt->raw());
    EXPECT_EQ((*frame)["Pot"].raw(), (*qt)["Pot"].raw());
    for (const char* key : {"Text", "Gone", "Pot", "Missing"}) {
        EXPECT_EQ(frame->contains(key), qt->contains(key)) << key;
        EXPECT_EQ(frame->contains(QString::fromLatin1(key)), qt->contains(QString::fromLatin1(key))) << key;
    }
    // Winners is an array, and asking an array for a key answers false in both readers.
    EXPECT_FALSE((*frame)["Pot"]["Winners"].contains("Amount"));
    EXPECT_FALSE((*qt)["Pot"]["Winners"].contains("Amount"));

    // A Latin-1 key beyond ASCII finds the member spelled in UTF-8, as Qt does.
    const QByteArray accented = "{\"Caf\xc3\xa9\": 4, \"\xc2\x93inds\": [1]}";
    const auto accentedFrame = JsonReader::parse(accented);
    ASSERT_TRUE(accentedFrame && !accentedFrame->readByQt());
    // Here é is the single byte E9, while the document spells it C3 A9, so comparing raw bytes
    // would miss the member.
    for (const char* key : {"Caf\xe9", "\x93inds"}) {
        EXPECT_TRUE(accentedFrame->contains(key)) << key;
        EXPECT_EQ((*accentedFrame)[key].raw(), (*JsonReader::parseWithQt(accented))[key].raw()) << key;
    }
}

TEST(FrameReader, ElementsWalkedInPlaceAreTheListsElements)
{
    const QByteArray text = R"({"Cards": [{"Number": 2}, 7, "x", [1], null, {"Number": 14}], "Pots": [{"Amount": 1}, {}],
        "Empty": [], "Object": {"a": 1}, "Text": "abc"})";
    for (const auto& frame : {JsonReader::parse(text), JsonReader::parseWithQt(text)}) {
        ASSERT_TRUE(frame);
        SCOPED_TRACE(frame->readByQt() ? "Qt" : "simdjson");
        for (const char* key : {"Cards", "Pots", "Empty", "Object", "Text", "Missing"}) {
            const JsonReader value = (*frame)[key];
            std::vector<JsonReader> walked;
            // The callback gets a reference, so the reader is copied to keep it beyond the walk.
            forEachElement(value, [&walked](const JsonReader& element) { walked.push_back(element); });
            // The copies kept from the walk each read their own element.
            const QList<JsonReader> listed = value.toList();
            // Must stop here on a mismatch, as the loop below indexes both lists by the same
            // position.
            ASSERT_EQ(walked.size(), std::size_t(listed.size())) << key;
            for (qsizetype i = 0; i < listed.size(); ++i)
                EXPECT_EQ(walked[std::size_t(i)].raw(), listed[i].raw()) << key << " " << i;
            // Cards mixes objects with other values and Pots holds objects only; the check must
            // agree with the list reading in both cases.
            EXPECT_EQ(isObjectArray(value), value.toObjectList().has_value()) << key;
        }
    }
}

} // namespace
