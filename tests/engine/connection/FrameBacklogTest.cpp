/*
 * Pushes text frames into a FrameBacklog and takes them out again, checking that they return in
 * the order they came and as the UTF-8 bytes of their text. A frame goes in as a QString through
 * push, is read at front or back, and leaves by pop at the front or dropLast at the end. The tests
 * also watch blocks(), bytes() and the heap, since frames are written into blocks that are given
 * back as they empty. Parsed frames are compared with Qt's own reading of the same text, so the
 * way a frame is stored must not change what it says.
 */
#include "engine/connection/FrameBacklog.h"
#include "engine/foundation/FrameParser.h"
#include "engine/foundation/JsonReader.h"
#include "tests/support/FrameReadings.h"
#include "tests/support/HeapInUse.h"

#include <QString>
#include <QStringList>

#include <algorithm>

#include <gtest/gtest.h>

namespace tessaly {
namespace {

using tessaly::testing::heapInUse;

// Each text is checked twice: byte for byte against toUtf8, then by what the parser makes of those
// bytes.
TEST(FrameBacklogTest, FramesComeOutInOrderAsTheBytesOfTheirText)
{
    FrameBacklog backlog;
    // Half of a surrogate pair has no UTF-8 form, so toUtf8 writes a replacement for it; the
    // backlog has to write the same one.
    const QString loneSurrogate = QStringLiteral("{\"Text\": \"a") + QChar(0xd800) + QStringLiteral("b\"}");
    // Larger than a block, so it gets its own between shared ones.
    const QString longText =
        QStringLiteral("{\"Text\": \"") + QString(FrameBacklog::blockBytes, u'\u00e9') + QStringLiteral("\", \"Value\": 1}");
    // The hard cases stand between plain ones: an empty text, which must still count as a frame, a
    // number one past the largest unsigned 64-bit value, an array at the top, and a stray
    // surrogate after the closing brace. Every é in the long text takes two bytes, so that frame
    // is over twice blockBytes.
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
        // Both parsers must agree on whether the text can be read at all before the contents are
        // compared; a text both refuse has no readings to compare.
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
    // The frame is blockBytes / 2 + 12 bytes: the run of x, ten characters before it and two
    // after.
    const QString large = QStringLiteral("{\"Text\": \"") + QString(FrameBacklog::blockBytes / 2, u'x') + QStringLiteral("\"}");
    for (const QString& text : {large, QStringLiteral(R"({"c": 3})")}) {
        backlog.push(text);
        ASSERT_EQ(backlog.size(), 1);
        EXPECT_EQ(backlog.front(), text.toUtf8());
        backlog.pop();
        EXPECT_TRUE(backlog.empty());
        // An emptied backlog holds one block whichever of the two frames it just gave out, so
        // blocks do not pile up when frames are read as they come.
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
    // Measured before the first push, so the difference below is what the waiting frames cost.
    const std::size_t heapBefore = heapInUse();
    for (int i = 0; i < frames; ++i)
        backlog.push(frame.arg(i));
    const std::size_t heapDuring = heapInUse();
    // 1 MiB over 400,000 frames is under three bytes each. Even one 8-byte pointer per frame on
    // the heap, 3.2 million bytes, would fail this.
    EXPECT_LT(heapDuring, heapBefore + 1024 * 1024) << "the waiting frames were kept on the heap";
    const qsizetype blocksAtTheTop = backlog.blocks();
    EXPECT_GT(blocksAtTheTop, 30);

    for (int i = 0; i < frames / 2; ++i)
        backlog.pop();
    // The extra one is for the block that is only partly read: with 60 blocks at the top, 31 may
    // be left at the halfway point.
    EXPECT_LE(backlog.blocks(), blocksAtTheTop / 2 + 1);
    EXPECT_EQ(backlog.front(), frame.arg(frames / 2).toUtf8());
    while (!backlog.empty())
        backlog.pop();
    // One block stays for the frames still to come.
    EXPECT_EQ(backlog.blocks(), 1);
    backlog.push(frame.arg(7));
    EXPECT_EQ(backlog.blocks(), 1);
    EXPECT_EQ(backlog.front(), frame.arg(7).toUtf8());
    // Unlike popping the last frame, clear gives back the last block too.
    backlog.clear();
    EXPECT_EQ(backlog.blocks(), 0);
    EXPECT_TRUE(backlog.empty());
}

// A frame taken back right after it was pushed (one a filter takes as it is
// read) leaves the backlog as if it never came, whatever block it was
// written to; the frames around it keep their order, stamps and serials, and
// the frame pushed last can be parsed where it lies.
TEST(FrameBacklogTest, AFrameTakenBackRightAfterItsPushLeavesTheOthersAsTheyWere)
{
    const QString large = QStringLiteral("{\"Text\": \"") + QString(FrameBacklog::blockBytes, u'x') + QStringLiteral("\"}");
    struct Case {
        const char* name;
        QStringList before;
        QString taken;
    };
    // The last case fills all but 98 bytes of blockBytes, so that the taken frame starts another
    // block.
    const Case cases[] = {
        {"alone in a new backlog", {}, QStringLiteral("{\"t\": 1}")},
        {"behind others in their block", {QStringLiteral("{\"a\": 1}"), QStringLiteral("{\"a\": 2}")}, QStringLiteral("{\"t\": 1}")},
        {"in a block of its own", {QStringLiteral("{\"a\": 1}")}, large},
        {"the first of a new block", {large.left(FrameBacklog::blockBytes - 100) + QStringLiteral("\"}")}, QStringLiteral("{\"t\": 2}")},
    };
    FrameParser parser;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrameBacklog backlog;
        // Stamps run from 100 and serials from 1; the taken frame's 500 and 99 lie outside both
        // runs, so any trace of them would show.
        for (qsizetype i = 0; i < c.before.size(); ++i)
            backlog.push(c.before.at(i), 100 + i, i + 1);
        const qsizetype bytes = backlog.bytes();
        const qsizetype blocks = backlog.blocks();
        backlog.push(c.taken, 500, 99);
        EXPECT_EQ(backlog.back(), c.taken.toUtf8());
        const auto read = parser.parsePadded(backlog.back());
        ASSERT_TRUE(read.has_value());
        EXPECT_TRUE(read->isObject());
        backlog.dropLast();
        EXPECT_EQ(backlog.size(), c.before.size());
        EXPECT_EQ(backlog.bytes(), bytes);
        // A new backlog may have no block before the push, but may keep the one it got, hence at
        // least 1 is allowed.
        EXPECT_LE(backlog.blocks(), std::max<qsizetype>(blocks, 1));

        // A frame pushed after the drop must follow the earlier ones directly. With two frames
        // before it, the stamps read 100, 101, 900 and the serials 1, 2, 100.
        backlog.push(QStringLiteral("{\"c\": 1}"), 900, 100);
        const QStringList order = c.before + QStringList{QStringLiteral("{\"c\": 1}")};
        ASSERT_EQ(backlog.size(), order.size());
        for (qsizetype i = 0; i < order.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(backlog.front(), order.at(i).toUtf8());
            const bool last = i == order.size() - 1;
            EXPECT_EQ(backlog.frontStamp(), last ? 900 : 100 + i);
            EXPECT_EQ(backlog.frontSerial(), last ? 100 : i + 1);
            backlog.pop();
        }
        EXPECT_TRUE(backlog.empty());
        EXPECT_EQ(backlog.bytes(), 0);
        EXPECT_EQ(backlog.blocks(), 1);
    }
}

} // namespace
} // namespace tessaly
