/*
 * Feeds request texts to RequestTextParser::parse() and checks what comes back: ok, error, the
 * fields as a JSON object, the keys in written order and type(). A table of readable texts runs
 * through one parameterized test, and a list of malformed ones must be refused without leaving
 * fields behind. Two further tests build requests with RequestText::quote() and
 * RequestText::describe() and parse them again, so that writing and reading have to agree.
 */
#include "engine/connection/RequestText.h"
#include "tests/support/RequestTextParser.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace tessaly::testing {
namespace {

// One row of the table below: the text to parse and what it must read as. The name becomes part of
// the test's name.
struct ReadCase {
    const char* name;
    QString text;
    // The fields as JSON.
    const char* fields;
    // Left empty, the order is not checked. It needs a list of its own because QJsonObject sorts
    // its keys and so loses the order in which the text gave them.
    QStringList keys;
};

// Turns a row's expected JSON into an object. It uses EXPECT because a fatal assertion can't be
// used in a function that returns a value; JSON that does not parse is reported and yields an
// empty object.
QJsonObject object(const char* json)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray(json), &error);
    EXPECT_TRUE(doc.isObject()) << json << ": " << error.errorString().toStdString();
    return doc.object();
}

class RequestTextParserReads : public ::testing::TestWithParam<ReadCase> {};

TEST_P(RequestTextParserReads, FieldsAndKeyOrder)
{
    const ReadCase& c = GetParam();
    const auto result = RequestTextParser::parse(c.text);
    // Fatal, so that a refused text shows the parser's own error and not a confusing difference
    // between fields.
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(result.fields, object(c.fields))
        << QJsonDocument(result.fields).toJson(QJsonDocument::Compact).toStdString();
    if (!c.keys.isEmpty())
        EXPECT_EQ(result.keys, c.keys);
}

// The brace in "Lyon}" and the escaped quote in b\"c stand inside quoted texts, so a reader that
// merely counted braces or quotes would end the profile too early. It is defined ahead of
// readCases, which copies it during initialization.
const QString profile = QStringLiteral(
    "{type : 5, MemberProfile : {\n"
    "    \"Address\": {\n        \"City\": \"Lyon}\",\n        \"Lines\": [\"a\", \"b\\\"c\"]\n    },\n"
    "    \"Username\": \"bob\"\n}}");

// Quotes decide the type: '-5' stays a text while a bare -11 becomes a number. 9007199254740993 is
// 2^53 + 1, which a double cannot hold, and 99999999999999999999 exceeds 64 bits and so stays a
// text. Among the filters a bare text may contain a comma (Hold, em all), [:] is an empty object
// and [] an empty array, and brackets with "Low": 1 inside read as an object. In the banking row a
// double-quoted text that holds an object is read as that object.
const ReadCase readCases[] = {
        ReadCase{"login", "{type : 1, Str1 : 'bob', Str2 : 'pw'}", R"({"type":1,"Str1":"bob","Str2":"pw"})",
                 {"type", "Str1", "Str2"}},
        ReadCase{"checkIn",
                 "{type: 3, Str1: 'macOS', Str2: 'varnel', Str3: '1.2', Str4: 'Debian GNU/Linux 12 bookworm', "
                 "Str5: '0f8fad5b-d9cb-469f-a165-70867728950e', Value2: 7}",
                 R"({"type":3,"Str1":"macOS","Str2":"varnel","Str3":"1.2","Str4":"Debian GNU/Linux 12 bookworm",
                     "Str5":"0f8fad5b-d9cb-469f-a165-70867728950e","Value2":7})",
                 {"type", "Str1", "Str2", "Str3", "Str4", "Str5", "Value2"}},
        ReadCase{"noFields", "{type : 2}", R"({"type":2})", {"type"}},
        ReadCase{"blankBeforeBrace", "{type : 211 }", R"({"type":211})", {}},
        ReadCase{"blankAfterBrace", "{type : 21, IdTable: 5, Value2: 1 } ", R"({"type":21,"IdTable":5,"Value2":1})", {}},
        ReadCase{"noBlankAfterColon", "{type : 403, Variant: 1, PlayerCards:'AsKd', PublicCards:'', NbPlayers: 2, HiLo : false }",
                 R"({"type":403,"Variant":1,"PlayerCards":"AsKd","PublicCards":"","NbPlayers":2,"HiLo":false})", {}},
        ReadCase{"quotedNumbersStayTexts", "{type : 13, IdTable : '-5', Value2 : '100', HandNumber : '99'}",
                 R"({"type":13,"IdTable":"-5","Value2":"100","HandNumber":"99"})", {}},
        ReadCase{"negativeAndLarge", "{type : 104, IdTable: -11, Value: 9007199254740993}",
                 R"({"type":104,"IdTable":-11,"Value":9007199254740993})", {}},
        ReadCase{"tooLargeStaysText", "{type : 212, Value: 99999999999999999999 }",
                 R"({"type":212,"Value":"99999999999999999999"})", {}},
        ReadCase{"bareText", "{type : 212, Value: 12ab }", R"({"type":212,"Value":"12ab"})", {}},
        ReadCase{"lowerCaseKey", "{type : 900, str1 : 'live'}", R"({"type":900,"str1":"live"})", {}},
        ReadCase{"escapes", R"({type : 20, IdTable : '7', Str1 : 'it\'s \\ a\nb\tc\rd, Str2: \'x'})",
                 "{\"type\":20,\"IdTable\":\"7\",\"Str1\":\"it's \\\\ a\\nb\\tc\\rd, Str2: 'x\"}", {"type", "IdTable", "Str1"}},
        ReadCase{"rawLineBreaksInQuotes", "{type : 206, Str1: 'QUJD\r\nREVG' }", R"({"type":206,"Str1":"QUJD\r\nREVG"})", {}},
        ReadCase{"profile", profile,
                 R"({"type":5,"MemberProfile":{"Address":{"City":"Lyon}","Lines":["a","b\"c"]},"Username":"bob"}})",
                 {"type", "MemberProfile"}},
        ReadCase{"emptyProfile", "{type : 5, MemberProfile : {\n}}", R"({"type":5,"MemberProfile":{}})", {}},
        ReadCase{"filters", "{type : 100, Currency: '1', Filters:  {TableType: 0} }",
                 R"({"type":100,"Currency":"1","Filters":{"TableType":0}})", {"type", "Currency", "Filters"}},
        ReadCase{"filterForms",
                 R"({type : 100, Currency: '2', Filters:  {Speeds: ["1", "tw\"o"], TableType: 1, Name: Hold, em all, Limits: ["Low": 1, "High": true], Empty: [:], None: [], Flag: false, Cap: 2.5} })",
                 R"({"type":100,"Currency":"2","Filters":{"Speeds":["1","tw\"o"],"TableType":1,"Name":"Hold, em all",
                     "Limits":{"Low":1,"High":true},"Empty":{},"None":[],"Flag":false,"Cap":2.5}})",
                 {}},
        ReadCase{"banking",
                 R"({type : 322, Str2: 'bank', Value2: 2500, Currency: 1, Str1: " {account: 'AB12', code: 123}" })",
                 R"({"type":322,"Str2":"bank","Value2":2500,"Currency":1,"Str1":{"account":"AB12","code":123}})",
                 {"type", "Str2", "Value2", "Currency", "Str1"}},
};

// The last argument names each test after its row, so a new row needs a name that is unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Texts, RequestTextParserReads, ::testing::ValuesIn(readCases),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

TEST(RequestTextParser, RefusesMalformedTexts)
{
    // Covers a missing opening or closing brace, an open quote, an unknown escape, text after the
    // end, a missing colon, a repeated key, missing values, a missing comma inside a list and a
    // doubled one between fields.
    const QStringList texts{
        "",
        "type : 1",
        "{type : 1",
        "{type : 1, Str1 : 'open}",
        "{type : 1, Str1 : 'bad \\q escape'}",
        "{type : 1} extra",
        "{type 1}",
        "{type : 1, type : 2}",
        "{type : 1, Str1 : }",
        "{type : 5, MemberProfile : {\"a\": }}",
        "{type : 100, Filters:  {TableType: [\"a\" 1]} }",
        "{type : 322, Str1: \" {account: 'x'} }",
        "{type : 1,, Str1 : 'x'}",
    };
    for (const QString& text : texts) {
        const auto result = RequestTextParser::parse(text);
        // A refusal has three parts: ok is false, the error says something, and no field read
        // before the fault is handed out.
        EXPECT_FALSE(result.ok) << text.toStdString();
        EXPECT_FALSE(result.error.isEmpty()) << text.toStdString();
        EXPECT_TRUE(result.fields.isEmpty()) << text.toStdString();
    }
}

// Callers can ask for the type without checking first: -1 stands for a missing type as well as for
// one that is a text.
TEST(RequestTextParser, TypeIsMinusOneWithoutANumericType)
{
    EXPECT_EQ(RequestTextParser::parse(u"{Value: 1}").type(), -1);
    EXPECT_EQ(RequestTextParser::parse(u"{type : 'x'}").type(), -1);
    EXPECT_EQ(RequestTextParser::parse(u"{type : 125, Value: 0}").type(), 125);
}

// The client's quoting and the server's reading are one rule seen from both
// ends: whatever a player types comes back unchanged and adds no field.
TEST(RequestTextParser, ReadsBackWhatTheClientQuoted)
{
    // The text that starts with a quote and a comma would end Str1 and add a Str2 if it went in
    // unescaped. The one ending in a backslash would otherwise escape the closing quote.
    const QStringList texts{"plain", "it's", "back\\slash", "two\\\\'", "line\nfeed\r\ttab", "', Str2 : 'injected",
                            "ends with \\", "", "{type : 2}", "é ☃"};
    for (const QString& text : texts) {
        // quote() escapes only the inside; the surrounding single quotes are written here.
        const QString request = "{type : 20, IdTable : '7', Str1 : '" + RequestText::quote(text) + "'}";
        const auto result = RequestTextParser::parse(request);
        ASSERT_TRUE(result.ok) << request.toStdString() << ": " << result.error.toStdString();
        EXPECT_EQ(result.fields.value("Str1").toString(), text);
        // Comparing the keys shows a field that slipped out of the text, even where Str1 itself
        // looks right.
        EXPECT_EQ(result.keys, (QStringList{"type", "IdTable", "Str1"}));
    }
}

TEST(RequestTextParser, ReadsBackTheClientsFilterValues)
{
    // Each value is paired with the JSON it must read back as. The empty list and the empty map
    // are both here because they must stay distinct: one returns as [], the other as {}.
    const QList<std::pair<QVariant, QJsonValue>> values{
        {QVariant(qint64(5)), 5},
        {QVariant(true), true},
        {QVariant(QStringLiteral("Hold, em")), "Hold, em"},
        {QVariant(QStringList{"a", "b\"c", "d'e\\"}), QJsonArray{"a", "b\"c", "d'e\\"}},
        {QVariant(QVariantList{1, "x"}), QJsonArray{1, "x"}},
        {QVariant(QVariantList{}), QJsonArray{}},
        {QVariant(QVariantMap{{"k", 1}}), QJsonObject{{"k", 1}}},
        {QVariant(QVariantMap{}), QJsonObject{}},
    };
    for (const auto& [value, expected] : values) {
        // describe() brings its own quotes or brackets, so its result is inserted bare. It stands
        // last in Filters, where a comma inside the value, as in "Hold, em", must not start
        // another filter.
        const QString request = "{type : 100, Currency: '1', Filters:  {TableType: 0, F: " + RequestText::describe(value) + "} }";
        const auto result = RequestTextParser::parse(request);
        ASSERT_TRUE(result.ok) << request.toStdString() << ": " << result.error.toStdString();
        EXPECT_EQ(result.fields.value("Filters").toObject(), (QJsonObject{{"TableType", 0}, {"F", expected}}))
            << request.toStdString();
    }
}

} // namespace
} // namespace tessaly::testing
