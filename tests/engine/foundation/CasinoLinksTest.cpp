/*
 * Feeds small JSON texts to CasinoInfo and checks what it reads and which launch address it builds
 * from them. createUrl() starts from the landing address, then adds the text parameters sent by
 * the server and the caller's own items, and gives nothing when the start is not a usable web
 * address. The helpers below build the object and split an address into decoded pairs, whose order
 * is part of each comparison.
 */
#include "engine/foundation/CasinoInfo.h"
#include "tests/support/EngineFixture.h"

#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace tessaly;

namespace {

// The parse result is dereferenced unchecked, so the text must be valid JSON.
CasinoInfo casino(const char* json)
{
    return CasinoInfo(*JsonReader::parse(QByteArray(json)));
}

QList<QPair<QString, QString>> items(const QUrl& url)
{
    return QUrlQuery(url).queryItems(QUrl::FullyDecoded);
}

using Items = QList<QPair<QString, QString>>;

TEST(CasinoLinks, ReadsLenientlyAndKeepsParameterValuesAsSent)
{
    // A list where an object belongs counts as no parameters, and the number 7 is read as the text
    // "7".
    const CasinoInfo listParameters = casino(R"({"Parameters": [1, 2], "Name": 7, "LandingUrl": "https://games.example/a"})");
    EXPECT_TRUE(listParameters.parameters().isEmpty());
    EXPECT_EQ(listParameters.name(), "7");
    const CasinoInfo empty = casino("{}");
    EXPECT_TRUE(empty.parameters().isEmpty());
    EXPECT_EQ(empty.landingUrl(), "");
    EXPECT_EQ(empty.logo(), "");
    const CasinoInfo mixed = casino(R"({"Parameters": {"product": "slots", "lines": 20, "flag": null}})");
    EXPECT_EQ(mixed.parameters().value("product"), QJsonValue("slots"));
    EXPECT_EQ(mixed.parameters().value("lines"), QJsonValue(20));
    // A null value still keeps its key.
    EXPECT_TRUE(mixed.parameters().contains("flag"));
}

TEST(CasinoLinks, AddressKeepsExistingItemsFirstAndOnlyTextParameters)
{
    const CasinoInfo game = casino(
        R"({"LandingUrl": "https://games.example/start?lang=en", "Parameters": {"product": "slots", "lines": 20}})");
    const std::optional<QUrl> url = game.createUrl({{"token", "abc"}});
    ASSERT_TRUE(url);
    // The number 20 is left out because only text values go into the address.
    EXPECT_EQ(items(*url), (Items{{"lang", "en"}, {"product", "slots"}, {"token", "abc"}}));

    // A replacement names a parameter the server sent: it appears once.
    EXPECT_EQ(items(*game.createUrl({{"product", "poker"}})), (Items{{"lang", "en"}, {"product", "poker"}}));
    // Its value is unchanged for the next address.
    EXPECT_EQ(game.parameters().value("product"), QJsonValue("slots"));
}

TEST(CasinoLinks, StartAddressWithTheSameItemKeepsBoth)
{
    // Unlike a server parameter, an item already in the start address is not replaced, so token
    // appears twice with the old value first.
    const CasinoInfo game = casino(R"({"LandingUrl": "https://games.example/start?token=old"})");
    EXPECT_EQ(items(*game.createUrl({{"token", "new"}})), (Items{{"token", "old"}, {"token", "new"}}));
}

TEST(CasinoLinks, NothingToAddGivesTheStartAddressBack)
{
    // The fragment after # must survive as well as the query.
    const CasinoInfo game = casino(R"({"LandingUrl": "https://games.example/start?a=1#top"})");
    EXPECT_EQ(game.createUrl({})->toString(QUrl::FullyEncoded), "https://games.example/start?a=1#top");
}

TEST(CasinoLinks, ValuesArePercentEncoded)
{
    const CasinoInfo game = casino(R"({"LandingUrl": "https://games.example/start"})");
    // The second value holds characters that have a meaning in a query. Left bare, & would split
    // the item, # would begin a fragment, and + could be read back as a space.
    const QUrl url = *game.createUrl({{"name", "Jörg Müller"}, {"op", "a+b&c=d/e#f"}});
    const QString text = url.toString(QUrl::FullyEncoded);
    EXPECT_TRUE(text.contains("name=J%C3%B6rg%20M%C3%BCller")) << qPrintable(text);
    EXPECT_TRUE(text.contains("op=a%2Bb%26c%3Dd%2Fe%23f")) << qPrintable(text);
    EXPECT_FALSE(url.hasFragment());
    EXPECT_EQ(items(url), (Items{{"name", "Jörg Müller"}, {"op", "a+b&c=d/e#f"}}));
}

TEST(CasinoLinks, OnlyWebAddressesAreOpened)
{
    // Covers foreign schemes, a missing scheme, an empty text, a missing host and a space inside
    // the host.
    for (const char* address : {"javascript:alert(1)", "file:///etc/passwd", "games.example/start", "", "ftp://x.example/",
                                "https://", "http://exa mple.com/"}) {
        const QString json = QStringLiteral(R"({"LandingUrl": "%1"})").arg(address);
        EXPECT_EQ(CasinoInfo(*JsonReader::parse(json.toUtf8())).createUrl({{"token", "t"}}), std::nullopt) << address;
    }
    // The scheme is accepted whatever its case.
    EXPECT_TRUE(casino(R"({"LandingUrl": "HTTP://games.example/"})").createUrl({}));
}

TEST(CasinoLinks, AppendingAnAbsentValueOrToAnInvalidAddressChangesNothing)
{
    QUrl url("https://games.example/start?a=1");
    CasinoInfo::appendingQueryItem(url, "b", std::nullopt);
    EXPECT_EQ(url, QUrl("https://games.example/start?a=1"));
    // Strict mode keeps the address invalid, where the tolerant default might try to repair it.
    QUrl invalid("http://exa mple.com/", QUrl::StrictMode);
    CasinoInfo::appendingQueryItem(invalid, "b", QString("2"));
    EXPECT_FALSE(invalid.isValid());
}

} // namespace
