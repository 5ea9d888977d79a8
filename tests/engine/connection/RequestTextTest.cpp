/*
 * Pins the exact text of requests to the server, then the numeric codes of message types and
 * connection statuses. RequestText is filled piece by piece through chained calls and gives two
 * renderings of the same pieces: wire() with the real values and logged() with secrets and images
 * masked. The static helpers behind it, for quoting, base64 lines, filter values and whole
 * numbers, are tested on their own. The enum tests convert integers to values and back and expect
 * nothing for unassigned numbers.
 */
#include "engine/connection/ConnectionStatus.h"
#include "engine/connection/MessageType.h"
#include "engine/connection/RequestText.h"

#include <QVariantList>
#include <QVariantMap>

#include <gtest/gtest.h>

namespace tessaly {
namespace {

struct QuoteCase {
    QString input;
    QString expected;
};

TEST(RequestTextTest, QuoteEscapesQuotesBackslashesAndLineBreaks)
{
    // Quotes and backslashes must be escaped in a single pass. The fourth input is the two
    // characters \' and becomes four, \\\'. Escaping quotes first and backslashes in a second pass
    // would double the backslash just added. Double quotes, braces and non-ASCII letters pass
    // unchanged.
    const QuoteCase cases[] = {
        {QStringLiteral("plain text"), QStringLiteral("plain text")},
        {QStringLiteral("it's"), QStringLiteral("it\\'s")},
        {QStringLiteral("back\\slash"), QStringLiteral("back\\\\slash")},
        {QStringLiteral("\\'"), QStringLiteral("\\\\\\'")},
        {QStringLiteral("two\nlines\r\n"), QStringLiteral("two\\nlines\\r\\n")},
        {QStringLiteral("tab\there"), QStringLiteral("tab\\there")},
        {QStringLiteral("say \"hi\" {x: 1}"), QStringLiteral("say \"hi\" {x: 1}")},
        {QStringLiteral("ünïcødé ♠"), QStringLiteral("ünïcødé ♠")},
        {QString(), QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RequestText::quote(c.input), c.expected) << c.input.toStdString();
}

TEST(RequestTextTest, InjectedFieldsStayInsideTheQuotedValue)
{
    RequestText request(u"{type : 20, Str1 : ");
    // The value tries to close its own quote and add an IdTable field. text() adds the outer
    // quotes and escapes the inner ones, while raw() appends its argument as it stands.
    request.text(u"x', IdTable : '99").raw(u"}");
    EXPECT_EQ(request.wire(), QStringLiteral("{type : 20, Str1 : 'x\\', IdTable : \\'99'}"));
}

TEST(RequestTextTest, SecretsAndImagesAreMaskedOnlyInTheLog)
{
    RequestText request(u"{type : 1, Str1 : ");
    // Three 'x' bytes encode to eHh4 on the wire, and the log gives only their count. The secret
    // is still escaped on the wire, and its mask of three stars does not show its length of five.
    request.text(u"bob").raw(u", Str2 : ").secret(u"pa'ss").raw(u", Img: ").image(QByteArray(3, 'x')).raw(u"}");
    EXPECT_EQ(request.wire(), QStringLiteral("{type : 1, Str1 : 'bob', Str2 : 'pa\\'ss', Img: 'eHh4'}"));
    EXPECT_EQ(request.logged(), QStringLiteral("{type : 1, Str1 : 'bob', Str2 : '***', Img: '<image of 3 bytes>'}"));
}

TEST(RequestTextTest, Base64BreaksLinesAfterEvery64Characters)
{
    EXPECT_EQ(RequestText::base64Lines({}), QString());
    // 48 bytes give 48 / 3 * 4 = 64 characters, exactly one full line, so no break is added.
    const QString one = RequestText::base64Lines(QByteArray(48, '\x01'));
    EXPECT_EQ(one.size(), 64);
    EXPECT_FALSE(one.contains(u'\n'));

    // The 49th byte starts a second line: 64 characters, a two-character break, then AQ== from
    // position 66.
    const QString two = RequestText::base64Lines(QByteArray(49, '\x01'));
    EXPECT_EQ(two.indexOf(u"\r\n"), 64);
    EXPECT_EQ(two.mid(66), QStringLiteral("AQ=="));

    const QString exact = RequestText::base64Lines(QByteArray(96, '\x02'));
    EXPECT_EQ(exact.size(), 64 + 2 + 64);
    EXPECT_EQ(exact.count(u"\r\n"), 1);
    EXPECT_FALSE(exact.endsWith(u'\n'));
    // By default fromBase64 skips characters outside the alphabet, so the line break does not
    // disturb decoding.
    EXPECT_EQ(QByteArray::fromBase64(exact.toLatin1()), QByteArray(96, '\x02'));
}

TEST(RequestTextTest, FilterValuesAreDescribedAsTheServerReadsThem)
{
    // A string on its own is written bare, but inside a list or map it gets double quotes and
    // escapes. An empty map is [:] to tell it from an empty list.
    EXPECT_EQ(RequestText::describe(7), QStringLiteral("7"));
    EXPECT_EQ(RequestText::describe(qint64(-12)), QStringLiteral("-12"));
    EXPECT_EQ(RequestText::describe(QStringLiteral("EUR")), QStringLiteral("EUR"));
    EXPECT_EQ(RequestText::describe(true), QStringLiteral("true"));
    EXPECT_EQ(RequestText::describe(QVariantList{}), QStringLiteral("[]"));
    EXPECT_EQ(RequestText::describe(QVariantMap{}), QStringLiteral("[:]"));
    EXPECT_EQ(RequestText::describe(QVariantList{QStringLiteral("a\"b'c\\"), 2, false}),
              QStringLiteral("[\"a\\\"b\\'c\\\\\", 2, false]"));
    EXPECT_EQ(RequestText::describe(QStringList{QStringLiteral("x\ny"), QStringLiteral("t\t")}),
              QStringLiteral("[\"x\\ny\", \"t\\t\"]"));
    EXPECT_EQ(RequestText::describe(QVariantMap{{QStringLiteral("k"), QStringLiteral("v")}}),
              QStringLiteral("[\"k\": \"v\"]"));
}

TEST(RequestTextTest, WholeNumbersWithinSixtyFourBits)
{
    // Both ends of the signed 64-bit range are accepted, and one past the upper end is refused. A
    // sign needs a digit right after it.
    for (const char* yes : {"0", "123", "+5", "-7", "9223372036854775807", "-9223372036854775808"})
        EXPECT_TRUE(RequestText::isWholeNumber(QString::fromLatin1(yes))) << yes;
    for (const char* no : {"", "+", "-", "12a", " 1", "1.5", "9223372036854775808", "AB12", "+-1"})
        EXPECT_FALSE(RequestText::isWholeNumber(QString::fromLatin1(no))) << no;
}

TEST(MessageTypeTest, CodesMapBothWays)
{
    EXPECT_EQ(messageTypeFrom(1), MessageType::login);
    EXPECT_EQ(messageTypeFrom(3), MessageType::version);
    EXPECT_EQ(messageTypeFrom(0), MessageType::unknown);
    EXPECT_EQ(messageTypeFrom(607), MessageType::SetStraddle);
    EXPECT_EQ(messageTypeFrom(901), MessageType::InvalidateAuthToken);
    EXPECT_EQ(rawValue(MessageType::AccountSetReferral), 215);
    int known = 0;
    // The sweep also counts code 0, which maps to unknown. Adding or removing a type in this range
    // changes the total of 75 expected below.
    for (int code = -5; code < 1000; ++code) {
        if (auto type = messageTypeFrom(code)) {
            ++known;
            EXPECT_EQ(rawValue(*type), code);
        }
    }
    EXPECT_EQ(known, 75);
    EXPECT_FALSE(messageTypeFrom(6));
    EXPECT_FALSE(messageTypeFrom(-1));
}

TEST(ConnectionStatusTest, RawValuesAndKeys)
{
    for (int raw = 0; raw <= 8; ++raw)
        EXPECT_EQ(static_cast<int>(*connectionStatusFrom(raw)), raw);
    EXPECT_FALSE(connectionStatusFrom(9));
    EXPECT_FALSE(connectionStatusFrom(-1));
    EXPECT_EQ(localisationKey(ConnectionStatus::checkingIn), QStringLiteral("TITLE.CHECKECKING"));
    EXPECT_EQ(localisationKey(ConnectionStatus::none), QStringLiteral("LABEL.UNKNOWN"));
    // Statuses are compared by order, so the enumerators cannot be rearranged freely.
    EXPECT_LT(ConnectionStatus::connecting, ConnectionStatus::connected);
}

} // namespace
} // namespace tessaly
