#include "engine/foundation/ServerText.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <optional>

using namespace tessaly;

namespace {

const QString fsi = QStringLiteral("\u2068");
const QString pdi = QStringLiteral("\u2069");

QString isolatedAs(const QString& text) { return fsi + text + pdi; }

struct Case {
    const char* what;
    QString sent;
    QString shown;
};

// A line laid out as a label lays it out (left to right), one character's
// glyph asked for at a time.
class LaidOut {
public:
    explicit LaidOut(const QString& text)
        : layout_(text, QFont(QStringLiteral("DejaVu Sans"), 12))
    {
        layout_.beginLayout();
        layout_.createLine();
        layout_.endLayout();
    }

    // Where the glyph of the character at index stands across the line;
    // nothing for a character without a glyph.
    std::optional<qreal> x(int index) const
    {
        const QList<QGlyphRun> runs = layout_.glyphRuns(index, 1);
        if (runs.isEmpty() || runs.first().positions().isEmpty())
            return std::nullopt;
        return runs.first().positions().first().x();
    }

    // Whether the characters from first to last (both included) stand left
    // to right in the order they are written.
    bool readsLeftToRight(int first, int last) const
    {
        for (int i = first; i < last; ++i) {
            if (!(x(i).value_or(-1) < x(i + 1).value_or(-1)))
                return false;
        }
        return true;
    }

    bool readsRightToLeft(int first, int last) const
    {
        for (int i = first; i < last; ++i) {
            if (!(x(i).value_or(-1) > x(i + 1).value_or(-1)))
                return false;
        }
        return true;
    }

private:
    QTextLayout layout_;
};

} // namespace

TEST(ServerTextTest, RulingDirectionControlsGoAndTheWholeStandsInAnIsolate)
{
    const QString hebrew = QStringLiteral("\u05E9\u05DC\u05D5\u05DD");         // shalom
    const QString arabic = QStringLiteral("\u0645\u0631\u062D\u0628\u0627");   // marhaba
    const Case cases[] = {
        {"a right-to-left override and its pop", QStringLiteral("abc\u202Egnp.exe\u202C"),
         isolatedAs(QStringLiteral("abcgnp.exe"))},
        {"a left-to-right override", QStringLiteral("\u202Dxyz"), isolatedAs(QStringLiteral("xyz"))},
        {"embeddings, unbalanced", QStringLiteral("a\u202Ab\u202Bc\u202C\u202Cd"), isolatedAs(QStringLiteral("abcd"))},
        {"an isolate left open", QStringLiteral("x\u2067y"), isolatedAs(QStringLiteral("xy"))},
        {"isolates closed that never opened", QStringLiteral("\u2069\u2069z\u2066"), isolatedAs(QStringLiteral("z"))},
        {"a first-strong isolate of its own", QStringLiteral("\u2068ann\u2069"), isolatedAs(QStringLiteral("ann"))},
        {"direction marks", QStringLiteral("\u200Fbob\u200E\u061C"), isolatedAs(QStringLiteral("bob"))},
        {"a Hebrew name", hebrew, isolatedAs(hebrew)},
        {"an Arabic name with digits", arabic + QStringLiteral(" 77"), isolatedAs(arabic + QStringLiteral(" 77"))},
        {"an ordinary name", QStringLiteral("Lucky Seven #7"), isolatedAs(QStringLiteral("Lucky Seven #7"))},
        {"a name with other invisible characters", QStringLiteral("a\u200Db"), isolatedAs(QStringLiteral("a\u200Db"))},
        {"an empty text", QString(), QString()},
        {"controls only", QStringLiteral("\u202E\u200F\u202C"), QString()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isolatedServerText(c.sent), c.shown) << c.what;
        EXPECT_EQ(isolatedServerText(isolatedServerText(c.sent)), c.shown) << c.what << ", isolated twice";
    }
}

TEST(ServerTextTest, RulingAnOverriddenNameReadsAsItIsWritten)
{
    const QString sent = QStringLiteral("abc\u202Egnp.exe\u202C");
    // The fixture shows the fault: as sent, the override turns "gnp.exe" round.
    EXPECT_FALSE(LaidOut(sent).readsLeftToRight(0, 10));

    const QString shown = isolatedServerText(sent);
    ASSERT_EQ(shown.mid(1, 10), QStringLiteral("abcgnp.exe"));
    EXPECT_TRUE(LaidOut(shown).readsLeftToRight(1, 10));
}

TEST(ServerTextTest, RulingANameCannotTurnRoundWhatFollowsIt)
{
    // A name ending in an open override would turn the client's own words
    // after it round: " wins" would read "sniw ".
    const QString name = QStringLiteral("ann\u202E");
    const QString words = QStringLiteral(" wins 20");
    EXPECT_FALSE(LaidOut(name + words).readsLeftToRight(4, 11));

    const QString shown = isolatedServerText(name);
    const LaidOut line(shown + words);
    const int wordsStart = int(shown.size());
    EXPECT_TRUE(line.readsLeftToRight(wordsStart, wordsStart + int(words.size()) - 1));
    EXPECT_LT(line.x(1).value_or(-1), line.x(wordsStart + 1).value_or(-1)) << "the words stay after the name";
}

TEST(ServerTextTest, RulingHebrewAndArabicNamesStillReadRightToLeftInsideTheirIsolate)
{
    const QString words = QStringLiteral("Seat 3: ");
    for (const QString& name : {QStringLiteral("\u05E9\u05DC\u05D5\u05DD"),
                                QStringLiteral("\u0645\u0631\u062D\u0628\u0627 77")}) {
        const QString shown = isolatedServerText(name);
        const LaidOut line(words + shown + QStringLiteral(" 20"));
        const int first = int(words.size()) + 1;
        // The letters (not the digits that follow them) read right to left.
        EXPECT_TRUE(line.readsRightToLeft(first, first + 3)) << qPrintable(name);
        // The name stays between the client's words, and the amount after it
        // is not pulled into it.
        const int amount = int(words.size() + shown.size()) + 1;
        EXPECT_LT(line.x(0).value_or(-1), line.x(first).value_or(-1)) << qPrintable(name);
        EXPECT_GT(line.x(amount).value_or(-1), line.x(first).value_or(-1)) << qPrintable(name);
        EXPECT_TRUE(line.readsLeftToRight(amount, amount + 1)) << qPrintable(name);
    }
}

TEST(ServerTextTest, RulingTheIsolateTakesNoRoomAndElidesAsTheNameDoes)
{
    const QFontMetricsF metrics(QFont(QStringLiteral("DejaVu Sans"), 12));
    const QString name = QStringLiteral("Friday Night Deep Stack Marathon Table Number Twelve");
    const QString shown = isolatedServerText(name);
    EXPECT_DOUBLE_EQ(metrics.horizontalAdvance(shown), metrics.horizontalAdvance(name));

    const qreal room = metrics.horizontalAdvance(name) / 2;
    const QString elided = metrics.elidedText(shown, Qt::ElideRight, room);
    EXPECT_LE(metrics.horizontalAdvance(elided), room);
    EXPECT_TRUE(elided.startsWith(fsi + QStringLiteral("Friday Night"))) << qPrintable(elided);
    EXPECT_TRUE(elided.contains(QChar(0x2026))) << qPrintable(elided);
    // What fits whole is left whole, marks and all.
    EXPECT_EQ(metrics.elidedText(shown, Qt::ElideRight, metrics.horizontalAdvance(name) + 1), shown);
}

TEST(ServerTextTest, RulingRangesOfTheTextSentFollowItsCharactersIntoTheIsolate)
{
    const QString sent = QStringLiteral("see \u202Ehttp://x\u202C now");
    const QString shown = isolatedServerText(sent);
    const QList<int> at = isolatedPositions(sent);
    ASSERT_EQ(at.size(), sent.size() + 1);
    const int start = at[5];
    EXPECT_EQ(shown.mid(start, at[13] - start), QStringLiteral("http://x"));
    EXPECT_EQ(shown.mid(at[0], at[4] - at[0]), QStringLiteral("see "));
    EXPECT_EQ(at[sent.size()], shown.size() - 1) << "the end falls before the closing mark";
}
