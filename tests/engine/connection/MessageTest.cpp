// One chat line: its fields, links, underlines and date texts.
#include "engine/connection/Message.h"
#include "engine/foundation/Colors.h"
#include "engine/foundation/ServerText.h"
#include "tests/support/EngineFixture.h"

#include <QJsonDocument>
#include <QTimeZone>

namespace tessaly::testing {
namespace {

// Builds chat lines from the JSON a server would push, so the tests cover the reading of the
// fields as well as what is made of them.
class ChatMessage : public EngineFixture {
protected:
    static Message make(const QString& text, qint64 playerId, const QString& extra = {})
    {
        // The text is put in unescaped, so it must hold no quotes, backslashes or % markers that a
        // later arg would fill. The extra fields go in after PlayerData and have to start with a
        // comma.
        const QString json = QStringLiteral(R"({"MsgType": 1001, "Text": "%1", "PlayerData": {"Id": %2, "Name": "ann"}%3})")
                                 .arg(text)
                                 .arg(playerId)
                                 .arg(extra);
        // JSON that does not parse gives an empty object here, not an error: a slip in the extra
        // fields shows up as missing values.
        return Message(JsonReader(QJsonDocument::fromJson(json.toUtf8()).object()));
    }
};

TEST_F(ChatMessage, FieldsFromThePushedMessage)
{
    // The fraction of Value2 is dropped, so 7.5 refers to message 7. Value3 is 1 for a deletion.
    const Message m = make("hi", 512, R"(, "Value": 9, "Value2": 7.5, "Value3": 1, "IdTable": 4, "IdPlayer": 512)");
    EXPECT_EQ(m.id(), 9);
    EXPECT_EQ(m.referenceMessageID, 7);
    EXPECT_TRUE(m.isDeletion);
    EXPECT_EQ(m.tableID, 4);
    EXPECT_EQ(m.playerID, 512);
    EXPECT_EQ(m.playerName, "ann");
    EXPECT_EQ(m.text, "hi");
    EXPECT_FALSE(m.isAdmin());

    // Another Value3, here 2, is no deletion, and the absent Value2 and IdTable read as 0.
    const Message lobby = make("x", 1, R"(, "Value3": 2)");
    EXPECT_FALSE(lobby.isDeletion);
    EXPECT_EQ(lobby.referenceMessageID, 0);
    EXPECT_EQ(lobby.tableID, 0);
}

// A line is kept cut to a line's length as it is read, as a name is cut to
// a name's: a server's megabyte line is laid out and read no further. A
// character that would be split at the cut goes whole.
TEST_F(ChatMessage, RulingALongLineIsKeptCutAtALinesLength)
{
    // One character to a reader, but two UTF-16 units, which is what the line's length is counted
    // in.
    const QString face = QStringLiteral("\U0001F600");
    const struct {
        const char* name;
        QString text;
        QString kept;
    } cases[] = {
        {"a short line", QStringLiteral("gg wp"), QStringLiteral("gg wp")},
        {"a line of the length", QString(shownLineLength, u'a'), QString(shownLineLength, u'a')},
        {"a megabyte line", QString(1 << 20, u'a'), QString(shownLineLength - 1, u'a') + QChar(u'\u2026')},
        {"a pair of units at the cut", QString(shownLineLength - 2, u'a') + face + QStringLiteral("bb"),
         QString(shownLineLength - 2, u'a') + QChar(u'\u2026')},
    };
    // A line over the length keeps at most shownLineLength - 1 units and ends in an ellipsis. In
    // the last case the emoji's first half would be the last unit kept, so the whole emoji goes
    // and the line ends up one unit short of the length.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QJsonObject json{{"MsgType", 1001}, {"Text", c.text}, {"PlayerData", QJsonObject{{"Id", 5}, {"Name", "ann"}}}};
        const Message m{JsonReader(json)};
        ASSERT_TRUE(m.text.has_value());
        EXPECT_EQ(m.text->size(), c.kept.size());
        EXPECT_EQ(*m.text, c.kept);
        // The name "ann" and the blank take 4 units, so the limit leaves 4 to spare.
        EXPECT_LE(m.textToShow().plainText().size(), shownLineLength + 8) << "the name, a blank and the line";
    }
}

TEST_F(ChatMessage, AdministratorsLinksAreUnderlinedOnceEach)
{
    // The same address stands twice, at 4 and at 38, and is 24 characters long. Both ranges point
    // to the first place, so the second is not underlined.
    const QString text = "see https://example.org/news today or https://example.org/news again";
    // Player id 0 makes the line an administrator's.
    const Message admin = make(text, 0);
    const auto attributed = admin.attributedText();
    EXPECT_EQ(attributed.text, text);
    ASSERT_EQ(attributed.underlined.size(), 2) << "each found link marks its first place";
    EXPECT_EQ(attributed.underlined[0], (Message::AttributedText::Range{4, 24}));
    EXPECT_EQ(attributed.underlined[1], attributed.underlined[0]);
    EXPECT_EQ(attributed.underlineColor, Colors::adminChatColor());
    EXPECT_TRUE(admin.isAdminLink());

    // The same text from a player has links too, but they are neither underlined nor counted as an
    // administrator's.
    const Message player = make(text, 512);
    EXPECT_TRUE(player.attributedText().underlined.isEmpty());
    EXPECT_FALSE(player.isAdminLink());
}

TEST_F(ChatMessage, LinksInOrderEvenAfterEmoji)
{
    EXPECT_FALSE(make("no links here", 1).link().has_value());
    // Only the first link is given, without the comma that follows it.
    EXPECT_EQ(make("a http://one.example/x, b https://two.example", 1).link(), QUrl("http://one.example/x"));
    // The full stop that ends the sentence is not part of the address, and the two units of the
    // emoji do not shift where the link is cut out.
    EXPECT_EQ(checkForUrls(QStringLiteral("\U0001F600 go https://e.example/p.")), QList<QUrl>{QUrl("https://e.example/p")});
    // A link written without a scheme is found but its address is not in the
    // text: nothing to underline.
    const Message admin = make("visit www.example.org now", 0);
    EXPECT_TRUE(admin.isAdminLink());
    EXPECT_TRUE(admin.attributedText().underlined.isEmpty());
}

TEST_F(ChatMessage, LinksWithoutSchemeOrWwwAreFound)
{
    const struct {
        const char* text;
        QList<QUrl> urls;
    } cases[] = {
        {"new promo at example.com/promo today", {QUrl("http://example.com/promo")}},
        {"join shop.example.co.uk.", {QUrl("http://shop.example.co.uk")}},
        {"see example.org:8080/x?y=1, then", {QUrl("http://example.org:8080/x?y=1")}},
        {"first example.com then https://two.example/p", {QUrl("http://example.com"), QUrl("https://two.example/p")}},
        // Not addresses: numbers, abbreviations, mail addresses.
        {"blinds 2.50 and 1.5k, e.g. later", {}},
        {"write to support@example.com", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(checkForUrls(QString::fromUtf8(c.text)), c.urls) << c.text;
    EXPECT_TRUE(make("new promo at example.com/promo today", 0).isAdminLink());
}

TEST_F(ChatMessage, DatesShowHoursForThePastAndADateForLater)
{
    // With the clock held at noon on 10 January, the 2nd is past and the 12th is still to come.
    // The expected texts are turned into the system's time zone, so the test holds wherever it
    // runs.
    clock().setNow(QDateTime(QDate(2026, 1, 10), QTime(12, 0), Qt::UTC));
    const Message past = make("x", 1, R"(, "Date": "2026-01-02T08:30:00Z")");
    const QDateTime pastTime(QDate(2026, 1, 2), QTime(8, 30), Qt::UTC);
    EXPECT_EQ(past.dateToShow(), pastTime.toTimeZone(QTimeZone::systemTimeZone()).toString("HH:mm"));
    const Message later = make("x", 1, R"(, "Date": "2026-01-12T08:30:00Z")");
    const QDateTime laterTime(QDate(2026, 1, 12), QTime(8, 30), Qt::UTC);
    EXPECT_EQ(later.dateToShow(), laterTime.toTimeZone(QTimeZone::systemTimeZone()).toString("MM/dd/yyyy, HH:mm"));
    // A date with a blank for the T, and no seconds or zone, is refused, and a missing date gives
    // the same words.
    EXPECT_EQ(make("x", 1, R"(, "Date": "2026-01-02 08:30")").dateToShow(), "Invalid date");
    EXPECT_EQ(make("x", 1).dateToShow(), "Invalid date");
}

TEST_F(ChatMessage, TextToShowIsNameThenText)
{
    // The name and the text are separate spans, each with its own color; the blank between them
    // appears in the plain text.
    const StyledText shown = make("hello", 3).textToShow();
    ASSERT_EQ(shown.spans.size(), 2);
    EXPECT_EQ(shown.plainText(), "ann hello");
    EXPECT_EQ(shown.spans[0].style->color, QColor(Qt::red));
    EXPECT_EQ(shown.spans[1].style->color, QColor(Qt::white));
    EXPECT_EQ(shown.spans[0].style->fontFamily, "Arial");
}

} // namespace
} // namespace tessaly::testing
