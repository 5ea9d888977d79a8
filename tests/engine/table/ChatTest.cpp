/*
 * Feeds chat lines as JSON into TableManager::handleChat and checks where each one lands: in an
 * open table's chatMessages, in lobbyMessages, or nowhere. The IdTable of a line picks the list,
 * and its Value is the id that orders, replaces, edits or deletes lobby lines. An observer counts
 * the lobby posts, so a test can tell a line that was announced from one that changed nothing. The
 * counts are read straight after handleChat, without moving the clock, so these posts must be
 * delivered before the call returns.
 */
#include "tests/engine/table/HandFlowFixture.h"

namespace tessaly::testing {
namespace {

class ChatTest : public HandFlowFixture {
protected:
    void SetUp() override
    {
        HandFlowFixture::SetUp();
        NotificationCenter::shared().addObserver(NotificationNames::lobbyRecievedMessage,
                                                 [this](const Notification&) { ++lobbyPosts; });
    }

    // Value and Text overwrite whatever extra holds under those keys. The default sender is 3, not
    // the logged-in 7, so a line counts as unread unless a test says otherwise.
    static JsonReader line(qint64 id, const char* text, QJsonObject extra = {})
    {
        extra.insert(QStringLiteral("Value"), id);
        extra.insert(QStringLiteral("Text"), QString::fromLatin1(text));
        if (!extra.contains(QStringLiteral("IdPlayer")))
            extra.insert(QStringLiteral("IdPlayer"), 3);
        return JsonReader(extra);
    }

    static QList<qint64> ids(const QList<Message>& messages)
    {
        QList<qint64> result;
        for (const Message& m : messages)
            result << m.id();
        return result;
    }

    int lobbyPosts = 0;
};

TEST_F(ChatTest, TableLinesGoToTheirTableAndOnlyOthersCountAsUnread)
{
    TableManager& tables = TableManager::shared();
    const auto table = openTable();
    tables.handleChat(line(1, "hi", {{"IdTable", tableId}}));
    tables.handleChat(line(2, "hello", {{"IdTable", tableId}, {"IdPlayer", me}}));
    // Table 99 is not open, so this line is dropped; it must not fall through to the lobby either.
    tables.handleChat(line(3, "lost", {{"IdTable", 99}}));
    ASSERT_EQ(table->chatMessages.size(), 2);
    EXPECT_EQ(table->chatMessages.at(0).text, QStringLiteral("hi"));
    EXPECT_EQ(table->chatMessages.at(1).text, QStringLiteral("hello"));
    // Two lines are kept, but the second was sent by the user, which leaves one unread.
    EXPECT_EQ(table->newChatMessageCount, 1);
    EXPECT_TRUE(tables.lobbyMessages.isEmpty());
    EXPECT_EQ(lobbyPosts, 0);
}

TEST_F(ChatTest, ATableKeepsItsNewestLinesOnly)
{
    TableManager& tables = TableManager::shared();
    const auto table = openTable();
    const qint64 sent = ActiveTableModel::chatLimit + 120;
    for (qint64 id = 1; id <= sent; ++id)
        tables.handleChat(line(id, "gg", {{"IdTable", tableId}}));
    ASSERT_EQ(table->chatMessages.size(), ActiveTableModel::chatLimit);
    // With 120 lines over the limit, ids 1 to 120 drop off the front and 121 becomes the oldest,
    // whatever the limit is.
    EXPECT_EQ(table->chatMessages.front().id(), 121);
    EXPECT_EQ(table->chatMessages.back().id(), sent);
    // Lines dropped from the list stay counted until the player reads them.
    EXPECT_EQ(table->newChatMessageCount, sent);
}

TEST_F(ChatTest, LobbyLinesAreKeptInIdOrderAndASecondCopyReplacesTheFirst)
{
    TableManager& tables = TableManager::shared();
    tables.handleChat(line(5, "five"));
    // An IdTable of 0 means the lobby, just as a missing one does.
    tables.handleChat(line(3, "three", {{"IdTable", 0}}));
    tables.handleChat(line(4, "four"));
    EXPECT_EQ(ids(tables.lobbyMessages), (QList<qint64>{3, 4, 5}));
    tables.handleChat(line(4, "four again"));
    EXPECT_EQ(ids(tables.lobbyMessages), (QList<qint64>{3, 4, 5}));
    EXPECT_EQ(tables.lobbyMessages.at(1).text, QStringLiteral("four again"));
    EXPECT_EQ(lobbyPosts, 4);
}

TEST_F(ChatTest, EditsAndDeletionsChangeTheLineTheyName)
{
    TableManager& tables = TableManager::shared();
    tables.handleChat(line(7, "original"));
    tables.handleChat(line(8, "edited", {{"Value2", 7}}));
    EXPECT_EQ(ids(tables.lobbyMessages), QList<qint64>{7});
    EXPECT_EQ(tables.lobbyMessages.first().text, QStringLiteral("edited"));

    tables.handleChat(line(9, "", {{"Value2", 7}, {"Value3", 1}}));
    EXPECT_EQ(tables.lobbyMessages.first().text, QStringLiteral("Deleted"));
    EXPECT_EQ(lobbyPosts, 3);

    // An edit of a line not kept changes and announces nothing.
    tables.handleChat(line(10, "ghost", {{"Value2", 42}}));
    EXPECT_EQ(ids(tables.lobbyMessages), QList<qint64>{7});
    EXPECT_EQ(lobbyPosts, 3);
}

TEST_F(ChatTest, TheLobbyKeepsTheNewestFiveHundredLines)
{
    TableManager& tables = TableManager::shared();
    const qint64 total = TableManager::lobbyChatLimit + 20;
    for (qint64 id = 1; id <= total; ++id)
        tables.handleChat(line(id, "line"));
    ASSERT_EQ(tables.lobbyMessages.size(), TableManager::lobbyChatLimit);
    // Ids 1 to 20 are the surplus, so the list starts at 21.
    EXPECT_EQ(tables.lobbyMessages.first().id(), 21);
    EXPECT_EQ(tables.lobbyMessages.last().id(), total);

    // A late line older than all the kept ones is the one that goes.
    tables.handleChat(line(5, "late"));
    EXPECT_EQ(tables.lobbyMessages.size(), TableManager::lobbyChatLimit);
    EXPECT_EQ(tables.lobbyMessages.first().id(), 21);
}

} // namespace
} // namespace tessaly::testing
