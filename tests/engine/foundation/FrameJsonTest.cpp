#include "engine/foundation/FrameJson.h"
#include "engine/foundation/JsonReader.h"
#include "tests/support/FrameReadings.h"

#include <gtest/gtest.h>

#include <optional>

using namespace tessaly;
using tessaly::testing::differenceInReadings;

namespace {

// The frame read both ways: simdjson's readings must be Qt's.
void expectSameReadings(const QByteArray& text, bool simdjsonReadsIt = true)
{
    SCOPED_TRACE(text.toStdString());
    const auto qt = JsonReader::parse(text);
    const auto frame = FrameValue::parse(text);
    ASSERT_EQ(qt.has_value(), frame.has_value());
    if (!qt)
        return;
    EXPECT_EQ(frame->readByQt(), !simdjsonReadsIt);
    const auto difference = differenceInReadings(*qt, *frame);
    EXPECT_FALSE(difference.has_value()) << difference.value_or(QString()).toStdString();
}

TEST(FrameValue, EveryLenientReadingIsQts)
{
    for (const char* value :
         {"null", "true", "false", "0", "-0", "2", "2.7", "-2.7", "0.5", "1.0", "1e2", "-1e2", "1E-2", "1e300", "-1e-300",
          "9007199254740993", "9223372036854775807", "-9223372036854775808",
          // Integers of 2^63 up to 2^64 - 1: Qt keeps them as doubles.
          "9223372036854775808", "18446744073709551615", "9223372036854775808.0", "9.3e18",
          "\"113\"", "\" 42 \"", "\"12.9\"", "\"-12.9\"", "\"9223372036854775807\"", "\"1e999\"", "\"nan\"", "\"abc\"",
          "\"\"", "\"Yes\"", "\"T\"", "\"1\"", "\"no\"", "\"caf\\u00e9 \\ud83c\\udca1\"", "\"tab\\tquote\\\"\"",
          "\"nul\\u0000in\"", "\"Sch\xc3\xb6n\"", "[]", "{}", "[1, \"2\", [3], {\"a\": null}]"}) {
        expectSameReadings(QByteArray("{\"v\": ") + value + "}");
        expectSameReadings(QByteArray("[") + value + "]");
    }
}

TEST(FrameValue, FramesOfTheTableReadAsQtReadsThem)
{
    expectSameReadings(R"({"ServerMsg": [{"MsgType": 13, "IdTable": 12, "IdPlayer": 7, "Value": 100, "Value2": 16777217,
        "Cards": [{"Number": 2, "Suit": 0}, {"Number": 14, "Suit": 3}], "Text": "Ann", "Values": [1.5, 2, "x"]},
        {"MsgType": 40, "IdTable": 12, "Pot": {"Amount": 300, "Winners": [{"IdPlayer": 7, "HandResult": 1}]}}]})");
    // A key written twice reads as its last value, at every depth.
    expectSameReadings(R"({"IdTable": 1, "Pot": {"Amount": 1, "Amount": "2"}, "IdTable": 12})");
    const auto frame = FrameValue::parse(R"({"IdTable": 1, "IdTable": 12})");
    ASSERT_TRUE(frame);
    EXPECT_EQ((*frame)["IdTable"].toInt(), 12);
    EXPECT_EQ((*frame)[QStringLiteral("IdTable")].toInt(), 12);
}

TEST(FrameValue, WhatSimdjsonRefusesQtDecides)
{
    // Beyond 64 bits: simdjson refuses the frame, Qt reads a double.
    expectSameReadings(R"({"Value": 18446744073709551616, "IdTable": 3})", false);
    expectSameReadings(R"({"Value": -9223372036854775809})", false);
    expectSameReadings(R"({"Value": -9223372036854775809123})", false);
    // Not UTF-8: Qt reads it with replacement characters.
    expectSameReadings("{\"Text\": \"a\xff\xfe b\"}", false);
    // A lone surrogate escape.
    expectSameReadings(R"({"Text": "\ud800"})", false);
    // Neither takes these.
    for (const char* text : {"", "   ", "5", "\"text\"", "{", "{\"a\": 1,}", "[1 2]", "{} []", "{\"a\": 01}", "nul"}) {
        QString error;
        EXPECT_FALSE(FrameValue::parse(text, &error).has_value()) << text;
        EXPECT_FALSE(JsonReader::parse(text).has_value()) << text;
    }
    QString error;
    FrameValue::parse("{\"a\": }", &error);
    EXPECT_FALSE(error.isEmpty());
}

TEST(FrameValue, DeepFramesReadAsQtReadsThem)
{
    for (int depth : {900, 1000, 1023, 1024, 1025, 1100}) {
        SCOPED_TRACE(depth);
        const QByteArray text = QByteArray(depth, '[') + QByteArray(depth, ']');
        EXPECT_EQ(FrameValue::parse(text).has_value(), JsonReader::parse(text).has_value());
    }
}

TEST(FrameValue, AValueKeptAfterItsFrameStaysReadable)
{
    FrameValue message;
    {
        QByteArray text = R"({"ServerMsg": [{"MsgType": 31, "IdTable": 12, "Text": "Ann takes seat 3"}]})";
        const auto frame = FrameValue::parse(text);
        ASSERT_TRUE(frame);
        message = (*frame)["ServerMsg"][0];
        text.fill('x');
    }
    // Another frame parsed in between must not reuse the first one's memory.
    const auto other = FrameValue::parse(R"({"ServerMsg": [{"MsgType": 1, "IdTable": 99, "Text": "other"}]})");
    ASSERT_TRUE(other);
    EXPECT_EQ(message["IdTable"].toInt(), 12);
    EXPECT_EQ(message["Text"].toText(), "Ann takes seat 3");
    EXPECT_FALSE(message["Missing"]["deeper"][3].toOptionalInt().has_value());
}

} // namespace
