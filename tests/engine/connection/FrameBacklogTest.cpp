#include "engine/connection/FrameBacklog.h"
#include "engine/foundation/FrameParser.h"
#include "engine/foundation/JsonReader.h"
#include "tests/support/FrameReadings.h"
#include "tests/support/HeapInUse.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace tessaly {
namespace {

using tessaly::testing::heapInUse;

TEST(FrameBacklogTest, FramesComeOutInOrderAsTheBytesOfTheirText)
{
    FrameBacklog backlog;
    const QString loneSurrogate = QStringLiteral("{\"Text\": \"a") + QChar(0xd800) + QStringLiteral("b\"}");
    // Larger than a block, so it gets its own between shared ones.
    const QString longText =
        QStringLiteral("{\"Text\": \"") + QString(FrameBacklog::blockBytes, u'\u00e9') + QStringLiteral("\", \"Value\": 1}");
    const QStringList texts{QStringLiteral(R"({"ServerMsg": [{"MsgType": 31, "IdTable": 12, "Text": "Zoë takes seat 3"}]})"),
                            longText,
                            QString(),
                            QStringLiteral(R"({"Value": 7, "Cards": [{"Number": 2}]})"),
                            loneSurrogate,
                            QStringLiteral(R"({"Value": 18446744073709551616})"),
                            QStringLiteral("[1, 2]"),
                            QStringLiteral("{}") + QChar(0xd800)};
    for (const QString& text : texts)
        backlog.push(text);
    EXPECT_EQ(backlog.size(), texts.size());
    EXPECT_GE(backlog.blocks(), 2);

    FrameParser parser;
    for (const QString& text : texts) {
        SCOPED_TRACE(text.left(60).toStdString());
        ASSERT_FALSE(backlog.empty());
        EXPECT_EQ(backlog.front(), text.toUtf8());
        const auto read = parser.parse(backlog.front());
        const auto byQt = JsonReader::parseWithQt(text.toUtf8());
        ASSERT_EQ(read.has_value(), byQt.has_value());
        if (read) {
            const auto difference = testing::differenceInReadings(*byQt, *read);
            EXPECT_FALSE(difference.has_value()) << difference.value_or(QString()).toStdString();
        }
        backlog.pop();
    }
    EXPECT_TRUE(backlog.empty());
    EXPECT_EQ(backlog.size(), 0);
}

TEST(FrameBacklogTest, AFrameLargerThanTheKeptBlockComesNextAndTheOrderHolds)
{
    // Frames are mostly read as soon as they come: the one block left is
    // kept empty for the next. A large list then needs a block of its own.
    FrameBacklog backlog;
    backlog.push(QStringLiteral(R"({"a": 1})"));
    backlog.pop();
    const QString large = QStringLiteral("{\"Text\": \"") + QString(FrameBacklog::blockBytes / 2, u'x') + QStringLiteral("\"}");
    for (const QString& text : {large, QStringLiteral(R"({"c": 3})")}) {
        backlog.push(text);
        ASSERT_EQ(backlog.size(), 1);
        EXPECT_EQ(backlog.front(), text.toUtf8());
        backlog.pop();
        EXPECT_TRUE(backlog.empty());
        EXPECT_EQ(backlog.blocks(), 1);
    }
}

TEST(FrameBacklogTest, ABurstWaitsOutsideTheHeapAndItsBlocksGoBackAsTheyAreRead)
{
    // Some 60 MiB of hands waiting at once, as a fast server's do.
    const QString frame = QStringLiteral(
        R"({"ServerMsg": [{"MsgType": 22, "IdTable": %1, "IdPlayer": 1003, "Cards": [{"Number": 12, "Suit": 2}]}]})");
    constexpr int frames = 400'000;
    FrameBacklog backlog;
    const std::size_t heapBefore = heapInUse();
    for (int i = 0; i < frames; ++i)
        backlog.push(frame.arg(i));
    const std::size_t heapDuring = heapInUse();
    EXPECT_LT(heapDuring, heapBefore + 1024 * 1024) << "the waiting frames were kept on the heap";
    const qsizetype blocksAtTheTop = backlog.blocks();
    EXPECT_GT(blocksAtTheTop, 30);

    for (int i = 0; i < frames / 2; ++i)
        backlog.pop();
    EXPECT_LE(backlog.blocks(), blocksAtTheTop / 2 + 1);
    EXPECT_EQ(backlog.front(), frame.arg(frames / 2).toUtf8());
    while (!backlog.empty())
        backlog.pop();
    // One block stays for the frames still to come.
    EXPECT_EQ(backlog.blocks(), 1);
    backlog.push(frame.arg(7));
    EXPECT_EQ(backlog.blocks(), 1);
    EXPECT_EQ(backlog.front(), frame.arg(7).toUtf8());
    backlog.clear();
    EXPECT_EQ(backlog.blocks(), 0);
    EXPECT_TRUE(backlog.empty());
}

// Frames set aside go back ahead of those read after them, each with the
// time it was first read, whatever the backlog they go back to holds.
TEST(FrameBacklogTest, FramesPutBackComeFirstWithTheirStampsAndTheBlocksStillGoBack)
{
    const QString large = QStringLiteral("{\"Text\": \"") + QString(FrameBacklog::blockBytes, u'x') + QStringLiteral("\"}");
    struct Case {
        const char* name;
        QStringList waiting; // in the backlog they go back to
        bool readOneFirst;   // its kept block emptied by a read
    };
    const Case cases[] = {
        {"to a backlog never used", {}, false},
        {"to one whose kept block was emptied", {}, true},
        {"to one with frames waiting", {QStringLiteral("{\"b\": 1}"), large, QStringLiteral("{\"b\": 2}")}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrameBacklog backlog;
        if (c.readOneFirst) {
            backlog.push(QStringLiteral("{}"), 1);
            backlog.pop();
        }
        for (const QString& text : c.waiting)
            backlog.push(text, 500);
        FrameBacklog earlier;
        const QStringList setAside{QStringLiteral("{\"a\": 1}"), large, QStringLiteral("{\"a\": 3}")};
        for (qsizetype i = 0; i < setAside.size(); ++i)
            earlier.pushUtf8(setAside.at(i).toUtf8(), 10 + i);
        const qsizetype bytes = backlog.bytes() + earlier.bytes();

        backlog.prepend(earlier);
        EXPECT_TRUE(earlier.empty());
        EXPECT_EQ(earlier.bytes(), 0);
        EXPECT_EQ(earlier.blocks(), 0);
        EXPECT_EQ(backlog.bytes(), bytes);
        backlog.push(QStringLiteral("{\"c\": 1}"), 900);

        QStringList order = setAside + c.waiting;
        order << QStringLiteral("{\"c\": 1}");
        ASSERT_EQ(backlog.size(), order.size());
        for (qsizetype i = 0; i < order.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(backlog.front(), order.at(i).toUtf8());
            EXPECT_EQ(backlog.frontStamp(), i < setAside.size() ? 10 + i : (i < order.size() - 1 ? 500 : 900));
            backlog.pop();
        }
        EXPECT_TRUE(backlog.empty());
        EXPECT_EQ(backlog.bytes(), 0);
        EXPECT_EQ(backlog.blocks(), 1);
    }
}

} // namespace
} // namespace tessaly
