/*
 * Checks the strict decoding of payment gateways from JSON and the choice of gateways and texts
 * shown to the player. The helpers gateway() and field() build complete records, and the tests
 * remove or spoil one part at a time, so a failure points at that part. Decoded lists are then
 * filtered by currency, where id -1 stands for a gateway that fits any currency. The last test
 * picks a text by language and builds a selection field from plain names.
 */
#include "engine/account/GatewayResponseInfo.h"
#include "engine/account/GatewayViewType.h"
#include "AccountFixture.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace tessaly;
using tessaly::testing::makeCurrency;

namespace {

// Returns a record that decodes as it stands. It has no "fields" entry, which is optional, so
// tests add one when they need it.
QJsonObject gateway(const QString& name, qint64 currencyId)
{
    return QJsonObject{
        {"name", name},
        {"logo", "logo.png"},
        {"displayName", QJsonArray{QJsonObject{{"langId", "en"}, {"value", name}}}},
        {"description", QJsonArray{}},
        {"currencyId", currencyId},
        {"trustLevel", 1},
        {"onlyVerified", false},
        {"showAmountField", true},
        {"showSubmit", true},
    };
}

QJsonObject field()
{
    // The language "mn" and the three values are chosen for the conversions checked after
    // decoding.
    return QJsonObject{
        {"typeOfView", "dropdown"}, {"shouldCacheIt", true}, {"isAmountField", false},
        {"values", QJsonArray{"a", "", "b"}}, {"hint", QJsonArray{QJsonObject{{"langId", "mn"}, {"value", "h"}}}},
        {"inputType", "text"}, {"required", true}, {"fieldName", "account"}, {"regex", ".*"},
    };
}

class GatewayTest : public tessaly::testing::AccountFixture {};

TEST_F(GatewayTest, DecodesAWholeGatewayWithFields)
{
    QJsonObject json = gateway("PerfectMoneyVoucher", 3);
    json["fields"] = QJsonArray{field()};
    const auto decoded = GatewayResponseInfo::decode(json);
    ASSERT_TRUE(decoded);
    EXPECT_TRUE(decoded->isVoucher());
    EXPECT_EQ(decoded->currencyId, 3);
    ASSERT_EQ(decoded->fieldsObjects().size(), 1);
    const GatewayFieldItem item = decoded->fieldsObjects()[0];
    // Three values go in and two come out: the middle one is dropped, and the others keep their
    // order.
    EXPECT_EQ(item.valueStrings(), (QStringList{"a", "b"}));
    // The server's short code "mn" is widened to the full locale name.
    EXPECT_EQ(item.hint[0].fLangID(), "mn-MN");
    EXPECT_EQ(item.fieldName, "account");
}

TEST_F(GatewayTest, StrictDecodingFailsTheRecordAndItsList)
{
    EXPECT_TRUE(GatewayResponseInfo::decode(gateway("a", 1)));
    QJsonObject nullFields = gateway("a", 1);
    // An explicit null counts the same as a missing entry, unlike the wrong type among the broken
    // cases below.
    nullFields["fields"] = QJsonValue::Null;
    EXPECT_TRUE(GatewayResponseInfo::decode(nullFields));
    QJsonObject emptyFields = gateway("a", 1);
    emptyFields["fields"] = QJsonArray{};
    EXPECT_TRUE(GatewayResponseInfo::decode(emptyFields)->fieldsObjects().isEmpty());
    EXPECT_TRUE(GatewayResponseInfo::decode(gateway("a", 1))->fieldsObjects().isEmpty());

    struct Broken {
        const char* why;
        // Changes a valid gateway in place, leaving the rest of it intact.
        std::function<void(QJsonObject&)> spoil;
    };
    const Broken cases[] = {
        {"missing showSubmit", [](QJsonObject& o) { o.remove("showSubmit"); }},
        {"currency as text", [](QJsonObject& o) { o["currencyId"] = "3"; }},
        {"fractional currency", [](QJsonObject& o) { o["currencyId"] = 3.5; }},
        {"flag as number", [](QJsonObject& o) { o["onlyVerified"] = 1; }},
        {"null name", [](QJsonObject& o) { o["name"] = QJsonValue::Null; }},
        {"fields not a list", [](QJsonObject& o) { o["fields"] = QJsonObject{}; }},
        {"a field without regex", [](QJsonObject& o) {
             // Starts from a complete field, so the missing regex is the sole reason for the
             // failure.
             QJsonObject f = field();
             f.remove("regex");
             o["fields"] = QJsonArray{f};
         }},
        {"a value that is not a text", [](QJsonObject& o) {
             QJsonObject f = field();
             // One valid text precedes the number, so the check has to reach beyond the first
             // value.
             f["values"] = QJsonArray{"a", 2};
             o["fields"] = QJsonArray{f};
         }},
        {"a display text without value", [](QJsonObject& o) { o["displayName"] = QJsonArray{QJsonObject{{"langId", "en"}}}; }},
    };
    for (const Broken& c : cases) {
        // A fresh copy for each case keeps the defects from adding up.
        QJsonObject spoilt = gateway("bad", 1);
        c.spoil(spoilt);
        QString error;
        EXPECT_FALSE(GatewayResponseInfo::decode(spoilt, &error)) << c.why;
        EXPECT_FALSE(error.isEmpty()) << c.why;
        // The good gateway comes first, yet the result is empty: one bad record discards the whole
        // list, including what was already decoded.
        const QList<GatewayResponseInfo> list =
            GatewayResponseInfo::decodeList(QJsonArray{gateway("good", 1), spoilt});
        EXPECT_TRUE(list.isEmpty()) << c.why;
    }
    EXPECT_TRUE(GatewayResponseInfo::decodeList(QJsonValue("junk")).isEmpty());
    // An element that is not an object fails the list in the same way.
    EXPECT_TRUE(GatewayResponseInfo::decodeList(QJsonArray{gateway("a", 1), 5}).isEmpty());
    // A negative currency id is valid input here.
    EXPECT_EQ(GatewayResponseInfo::decodeList(QJsonArray{gateway("a", 1), gateway("b", -1)}).size(), 2);
}

TEST_F(GatewayTest, GatewaysOfTheCurrentCurrencyThenThoseForEvery)
{
    // The gateways are interleaved on purpose, so the result shows both the grouping and the order
    // within a group.
    const QList<GatewayResponseInfo> list =
        GatewayResponseInfo::decodeList(QJsonArray{gateway("first", 3), gateway("every", -1), gateway("five", 5),
                                                   gateway("fourth", 3)});
    ASSERT_EQ(list.size(), 4);
    auto names = [](const QList<GatewayResponseInfo>& gateways) {
        QStringList out;
        for (const auto& g : gateways)
            out << g.name;
        return out;
    };
    // Without a current currency even the gateway with id -1 is left out.
    EXPECT_TRUE(currentCurrencyGateways(list).isEmpty()) << "no current currency yet";
    useCurrencies({makeCurrency(3, 100, 2)});
    // Matches for currency 3 come first in server order, then the -1 gateway, although it was
    // second in the input.
    EXPECT_EQ(names(currentCurrencyGateways(list)), (QStringList{"first", "fourth", "every"}));
    // The explicit currency 7 takes the place of the current one. No gateway has it, so just the
    // -1 gateway remains.
    EXPECT_EQ(names(currentCurrencyGateways(list, 7)), QStringList{"every"});
}

TEST_F(GatewayTest, TextForTheUserLanguage)
{
    // Mongolian comes first so that a fallback to the first text can be told from a fallback to
    // English.
    const QList<LocalizableServerString> texts{{"mn", "mongolian"}, {"en", "english"}};
    EXPECT_EQ(current(texts, "mn-MN").value, "mongolian");
    EXPECT_EQ(current(texts, "en").value, "english");
    // No French text exists, so the first entry is taken, not the English one.
    EXPECT_EQ(current(texts, "fr").value, "mongolian");
    // With no texts at all there is still an object to use, marked as English.
    const LocalizableServerString none = current({}, "fr");
    EXPECT_EQ(none.langId, "en");
    EXPECT_EQ(none.value, "");

    // Builds a required dropdown that is not cached. Its middle choice is dropped, as with decoded
    // fields.
    const GatewayFieldItem choice = GatewayFieldItem::createForGateways({"Visa", "", "Bank"});
    EXPECT_EQ(choice.typeOfView, "dropdown");
    EXPECT_TRUE(choice.required);
    EXPECT_FALSE(choice.shouldCacheIt);
    EXPECT_EQ(choice.valueStrings(), (QStringList{"Visa", "Bank"}));
    EXPECT_FALSE(buttonText(GatewayViewType::Deposit).isEmpty());
}

} // namespace
