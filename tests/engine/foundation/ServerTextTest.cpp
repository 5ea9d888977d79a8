#include "engine/foundation/ServerText.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <optional>

using namespace tessaly;

namespace {

const QString fsi = QStringLiteral("\u2068");
const QString pdi = QStringLiteral("\u2069");

QString isolatedAs(const QString& text) { return fsi + text + pdi; }

// The mark a name shows where a character that draws nothing stood.
QString marked(const char16_t* text)
{
    return QString::fromUtf16(text).replace(u'#', u'\u25CC');
}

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

TEST(ServerTextTest, RulingDirectionControlsInANameShowAsMarksAndTheWholeStandsInAnIsolate)
{
    const QString hebrew = QStringLiteral("\u05E9\u05DC\u05D5\u05DD");         // shalom
    const QString arabic = QStringLiteral("\u0645\u0631\u062D\u0628\u0627");   // marhaba
    const Case cases[] = {
        {"a right-to-left override and its pop", QStringLiteral("abc\u202Egnp.exe\u202C"),
         isolatedAs(marked(u"abc#gnp.exe#"))},
        {"a left-to-right override", QStringLiteral("\u202Dxyz"), isolatedAs(marked(u"#xyz"))},
        {"embeddings, unbalanced", QStringLiteral("a\u202Ab\u202Bc\u202C\u202Cd"), isolatedAs(marked(u"a#b#c##d"))},
        {"an isolate left open", QStringLiteral("x\u2067y"), isolatedAs(marked(u"x#y"))},
        {"isolates closed that never opened", QStringLiteral("\u2069\u2069z\u2066"), isolatedAs(marked(u"##z#"))},
        {"isolates the sender put round the whole", QStringLiteral("\u2068ann\u2069"), isolatedAs(marked(u"#ann#"))},
        {"direction marks", QStringLiteral("\u200Fbob\u200E\u061C"), isolatedAs(marked(u"#bob##"))},
        {"a Hebrew name", hebrew, isolatedAs(hebrew)},
        {"an Arabic name with digits", arabic + QStringLiteral(" 77"), isolatedAs(arabic + QStringLiteral(" 77"))},
        {"an ordinary name", QStringLiteral("Lucky Seven #7"), isolatedAs(QStringLiteral("Lucky Seven #7"))},
        {"an empty text", QString(), QString()},
        {"controls only", QStringLiteral("\u202E\u200F\u202C"), isolatedAs(marked(u"###"))},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isolatedServerText(c.sent), c.shown) << c.what;
    }
}

TEST(ServerTextTest, RulingInvisibleCharactersInANameShowAsMarksAndWhatAScriptNeedsStays)
{
    const QString persian = QStringLiteral("\u0645\u06CC\u200C\u062E\u0648\u0627\u0647\u0645"); // mi-khaham
    const QString devanagari = QStringLiteral("\u0915\u094D\u200D\u0937");                       // a half ka
    const QString family = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467");
    const QString rainbowFlag = QStringLiteral("\U0001F3F3\uFE0F\u200D\U0001F308");
    const QString englandFlag = QStringLiteral("\U0001F3F4\U000E0067\U000E0062\U000E0065\U000E006E\U000E0067\U000E007F");
    const Case cases[] = {
        {"a zero-width space", QStringLiteral("Qu\u200Bill"), isolatedAs(marked(u"Qu#ill"))},
        {"a soft hyphen", QStringLiteral("che\u00ADcker"), isolatedAs(marked(u"che#cker"))},
        {"a word joiner and invisible operators", QStringLiteral("a\u2060b\u2061c\u2062d\u2064e"),
         isolatedAs(marked(u"a#b#c#d#e"))},
        {"a byte order mark", QStringLiteral("\uFEFFann"), isolatedAs(marked(u"#ann"))},
        {"deprecated format controls", QStringLiteral("b\u206Aob\u206F"), isolatedAs(marked(u"b#ob#"))},
        {"Hangul fillers only", QStringLiteral("\u3164\uFFA0\u115F"), isolatedAs(marked(u"###"))},
        {"joiners in a Latin word", QStringLiteral("Qu\u200Di\u200Cll"), isolatedAs(marked(u"Qu#i#ll"))},
        {"a variation selector after a letter", QStringLiteral("Qu\uFE0Fill"), isolatedAs(marked(u"Qu#ill"))},
        {"a variation selector first", QStringLiteral("\uFE0Eann"), isolatedAs(marked(u"#ann"))},
        {"an ideographic variant after a letter, one mark", QStringLiteral("a\U000E0100b"), isolatedAs(marked(u"a#b"))},
        {"tags without a flag", QStringLiteral("a\U000E0067\U000E007Fb"), isolatedAs(marked(u"a##b"))},
        {"a joiner after an emoji, before a letter", QStringLiteral("\U0001F600\u200Da"),
         isolatedAs(QStringLiteral("\U0001F600") + marked(u"#a"))},
        {"an Arabic joiner at a word's end", QStringLiteral("\u0628\u200D 7"),
         isolatedAs(QStringLiteral("\u0628") + marked(u"# 7"))},
        {"a Persian non-joiner inside a word", persian, isolatedAs(persian)},
        {"a Devanagari joiner after a virama", devanagari, isolatedAs(devanagari)},
        {"a family of joined emoji", family, isolatedAs(family)},
        {"a flag joined with its presentation", rainbowFlag, isolatedAs(rainbowFlag)},
        {"a keycap", QStringLiteral("7\uFE0F\u20E3"), isolatedAs(QStringLiteral("7\uFE0F\u20E3"))},
        {"an emoji's text presentation", QStringLiteral("\u2764\uFE0E"), isolatedAs(QStringLiteral("\u2764\uFE0E"))},
        {"a flag of tags", englandFlag, isolatedAs(englandFlag)},
        {"an ideographic variant", QStringLiteral("\u845B\U000E0100"), isolatedAs(QStringLiteral("\u845B\U000E0100"))},
        {"a Mongolian variant", QStringLiteral("\u182D\u180B"), isolatedAs(QStringLiteral("\u182D\u180B"))},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isolatedServerText(c.sent), c.shown) << c.what;
        EXPECT_EQ(plainServerText(c.sent), c.shown.mid(1).chopped(c.shown.isEmpty() ? 0 : 1)) << c.what << ", plain";
    }
}

TEST(ServerTextTest, RulingAssistiveToolsGetThePlainTextWithoutTheMarks)
{
    const QString row = isolatedServerText(u"Zephyr\u200B Falls") + QStringLiteral(", Hold'em, PL");
    EXPECT_EQ(withoutIsolates(row), marked(u"Zephyr# Falls, Hold'em, PL"));
    EXPECT_EQ(plainServerText(u"\u202EZephyr Falls\u2069"), marked(u"#Zephyr Falls#"));
}

TEST(ServerTextTest, RulingAnOverriddenNameReadsAsItIsWritten)
{
    const QString sent = QStringLiteral("abc\u202Egnp.exe\u202C");
    // The fixture shows the fault: as sent, the override turns "gnp.exe" round.
    EXPECT_FALSE(LaidOut(sent).readsLeftToRight(0, 10));

    const QString shown = isolatedServerText(sent);
    ASSERT_EQ(shown.mid(1, 11), marked(u"abc#gnp.exe"));
    EXPECT_TRUE(LaidOut(shown).readsLeftToRight(1, 11));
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
    const QString shown = isolatedServerLine(sent);
    const QList<int> at = isolatedPositions(sent);
    ASSERT_EQ(at.size(), sent.size() + 1);
    const int start = at[5];
    EXPECT_EQ(shown.mid(start, at[13] - start), QStringLiteral("http://x"));
    EXPECT_EQ(shown.mid(at[0], at[4] - at[0]), QStringLiteral("see "));
    EXPECT_EQ(at[sent.size()], shown.size() - 1) << "the end falls before the closing mark";

    // Invisible characters, one of them two code units long, are skipped
    // the same way.
    const QString hidden = QStringLiteral("a\u200Bb\U000E0041c");
    const QList<int> hiddenAt = isolatedPositions(hidden);
    EXPECT_EQ(isolatedServerLine(hidden), isolatedAs(QStringLiteral("abc")));
    EXPECT_EQ(hiddenAt, (QList<int>{1, 2, 2, 3, 3, 3, 4}));
}

// Ruled: with invisible characters stripped, "Brac<zero-width space>ken" sat
// at a table as a second "Bracken", on screen and in the accessible name; and
// with blanks collapsed, "Bob ", "Bob<blank braille cell>" and "Bob  Smith"
// showed as "Bob" and "Bob Smith", a name sent between isolates as the name
// without them, and "nіghtowl" with a Cyrillic "і" as "nightowl". Names that
// differ look different, the same on screen and in the accessible name.
TEST(ServerTextTest, RulingLookAlikeNamesStayToldApart)
{
    const struct {
        QString one;
        QString other;
    } apart[] = {
        {QStringLiteral("Bracken"), QStringLiteral("Brac\u200Bken")},
        {QStringLiteral("Brac\u200Bken"), QStringLiteral("Brac\u200B\u200Bken")},
        {QStringLiteral("checker"), QStringLiteral("che\u00ADcker")},
        {QStringLiteral("Zephyr Falls"), QStringLiteral("Zephyr Falls\u2060")},
        {QStringLiteral("Zephyr Falls"), QStringLiteral("\u200EZephyr Falls")},
        {QStringLiteral("Zephyr Falls"), QStringLiteral("Zephyr\u0007 Falls")},
        {QStringLiteral("Bob"), QStringLiteral("\u2068Bob\u2069")},
        {QStringLiteral("Bob"), QStringLiteral("Bob ")},
        {QStringLiteral("Bob"), QStringLiteral(" Bob")},
        {QStringLiteral("Bob"), QStringLiteral("Bob\u2800")},
        {QStringLiteral("Bob Smith"), QStringLiteral("Bob  Smith")},
        {QStringLiteral("Bob Smith"), QStringLiteral("Bob\u00A0Smith")},
        {QStringLiteral("Bob Smith"), QStringLiteral("Bob\u3000Smith")},
        {QStringLiteral("Bob Smith"), QStringLiteral("Bob\u2800Smith")},
        {QStringLiteral("Bob Smith"), QStringLiteral("Bob\u2009Smith")},
        {QStringLiteral("nightowl"), QStringLiteral("n\u0456ghtowl")},
        {QStringLiteral("paypal"), QStringLiteral("p\u0430yp\u0430l")},
        {QStringLiteral("\u0441\u043E\u0432\u0430"), QStringLiteral("\u0441o\u0432\u0430")},
        {QStringLiteral("\u0391\u03B8\u03B7\u03BD\u03B1"), QStringLiteral("A\u03B8\u03B7\u03BD\u03B1")},
    };
    for (const auto& pair : apart) {
        EXPECT_NE(isolatedServerText(pair.one), isolatedServerText(pair.other)) << qPrintable(pair.other);
        EXPECT_NE(plainServerText(pair.one), plainServerText(pair.other)) << qPrintable(pair.other);
        EXPECT_EQ(withoutIsolates(isolatedServerText(pair.other)), plainServerText(pair.other))
            << "the accessible name shows the same mark";
    }
    const Case shown[] = {
        {"a name sent between isolates", QStringLiteral("\u2068Bob\u2069"), isolatedAs(marked(u"#Bob#"))},
        {"blank braille cells at the edges", QStringLiteral("\u2800Bracken\u2800\u2800"), isolatedAs(marked(u"#Bracken##"))},
        {"a blank braille cell inside", QStringLiteral("Zephyr\u2800Falls"), isolatedAs(marked(u"Zephyr#Falls"))},
        {"spaces at the edges and in a run", QStringLiteral("  Zephyr \u2800 Falls "), isolatedAs(marked(u"##Zephyr###Falls#"))},
        {"a doubled space", QStringLiteral("Bob  Smith"), isolatedAs(marked(u"Bob##Smith"))},
        {"a no-break space and an ideographic one", QStringLiteral("a\u00A0b\u3000c"), isolatedAs(marked(u"a#b#c"))},
        {"one plain space between words", QStringLiteral("Zephyr Falls"), isolatedAs(QStringLiteral("Zephyr Falls"))},
        {"blank cells only", QStringLiteral("\u2800\u2800"), isolatedAs(marked(u"##"))},
        {"a Cyrillic letter in a Latin word", QStringLiteral("n\u0456ghtowl"), isolatedAs(QStringLiteral("n\u2039\u0456\u203Aghtowl"))},
        {"a Latin letter in a Cyrillic word", QStringLiteral("\u0441o\u0432\u0430"),
         isolatedAs(QStringLiteral("\u0441\u2039o\u203A\u0432\u0430"))},
        {"a run of Greek letters in a Latin word", QStringLiteral("ab\u03B1\u03B2cd"),
         isolatedAs(QStringLiteral("ab\u2039\u03B1\u03B2\u203Acd"))},
        {"a combining mark goes with its letter", QStringLiteral("ab\u0456\u0301cd"),
         isolatedAs(QStringLiteral("ab\u2039\u0456\u0301\u203Acd"))},
        {"words of one script each", QStringLiteral("Ivan \u0418\u0432\u0430\u043D 7"),
         isolatedAs(QStringLiteral("Ivan \u0418\u0432\u0430\u043D 7"))},
        {"digits inside a word", QStringLiteral("n1ght0wl"), isolatedAs(QStringLiteral("n1ght0wl"))},
        {"a Japanese name mixing its scripts", QStringLiteral("\u3084\u307E\u7530\u30BF\u30ED\u30A6"),
         isolatedAs(QStringLiteral("\u3084\u307E\u7530\u30BF\u30ED\u30A6"))},
    };
    for (const Case& c : shown) {
        EXPECT_EQ(isolatedServerText(c.sent), c.shown) << c.what;
        EXPECT_EQ(plainServerText(c.sent), c.shown.mid(1).chopped(1)) << c.what << ", plain";
    }
}

// Ruled: a chat line carrying a line break or a separator forged a second
// line ("Dealer: ann wins"). A line drops the C0 and C1 controls and the line
// and paragraph separators, and what draws nothing, without marks.
TEST(ServerTextTest, RulingAChatLineCannotForgeASecondLine)
{
    const Case cases[] = {
        {"a line feed", QStringLiteral("gg\nDealer: ann wins"), isolatedAs(QStringLiteral("ggDealer: ann wins"))},
        {"a carriage return and a tab", QStringLiteral("gg\r\tnh"), isolatedAs(QStringLiteral("ggnh"))},
        {"a next line (C1)", QStringLiteral("gg\u0085Dealer"), isolatedAs(QStringLiteral("ggDealer"))},
        {"a line separator", QStringLiteral("gg\u2028Dealer"), isolatedAs(QStringLiteral("ggDealer"))},
        {"a paragraph separator", QStringLiteral("gg\u2029Dealer"), isolatedAs(QStringLiteral("ggDealer"))},
        {"a bell and a delete", QStringLiteral("g\u0007g\u007F"), isolatedAs(QStringLiteral("gg"))},
        {"a zero-width space", QStringLiteral("nice\u200B hand"), isolatedAs(QStringLiteral("nice hand"))},
        {"an ordinary line", QStringLiteral("nice hand, ann"), isolatedAs(QStringLiteral("nice hand, ann"))},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isolatedServerLine(c.sent), c.shown) << c.what;
        EXPECT_EQ(plainServerLine(c.sent), c.shown.mid(1).chopped(1)) << c.what << ", plain";
    }
}

// A name given as a string is cleaned once and remembered: asked again, and
// after more names than are kept, it reads as the text cleaned afresh.
TEST(ServerTextTest, RulingANameRememberedReadsAsTheNameCleanedAfresh)
{
    const QString names[] = {QStringLiteral("Quill"), QString::fromUtf16(u"Qu\u200Bill"),
                             QString::fromUtf16(u"\u202EevilName"), QStringLiteral("  Ada   Lovelace ")};
    for (const QString& name : names) {
        const QString afresh = plainServerText(QStringView(name));
        EXPECT_EQ(plainServerText(name), afresh) << name.toStdString();
        EXPECT_EQ(plainServerText(name), afresh) << "asked again: " << name.toStdString();
        EXPECT_EQ(isolatedServerText(name), isolatedServerText(QStringView(name)));
    }
    for (int i = 0; i < 1500; ++i)
        plainServerText(QStringLiteral("player %1").arg(i));
    EXPECT_EQ(plainServerText(names[1]), plainServerText(QStringView(names[1])));
    EXPECT_EQ(plainServerText(QStringLiteral("player 1499")), QStringLiteral("player 1499"));
    // A "name" far longer than any reads the same, cleaned each time.
    const QString huge = QString(100000, u'x') + QChar(0x200B);
    EXPECT_EQ(plainServerText(huge), plainServerText(QStringView(huge)));
    EXPECT_EQ(isolatedServerText(huge), isolatedServerText(QStringView(huge)));
}

// A name is shown no longer than shownNameLength characters, cut where a
// character ends and marked with an ellipsis; a name that fits is whole,
// and a name cut once is cut no further.
TEST(ServerTextTest, RulingANameIsShownCutToItsDisplayLength)
{
    const QString fits = QString(shownNameLength, u'a');
    const QString megabyte = QString(1024 * 1024, u'b');
    // Emoji of two code units each, and a family of several joined.
    const QString pairs = QString::fromUtf16(u"\U0001F0A1").repeated(200);
    const QString families = QString::fromUtf16(u"\U0001F468\u200D\U0001F469\u200D\U0001F467").repeated(100);
    // Invisible characters first: each shows as a mark, and counts.
    const QString hidden = QString(300, QChar(0x200B)) + QStringLiteral("visible");
    struct Case {
        const char* name;
        QString sent;
        bool cut;
        // Shown as sent, as far as it goes (not marks in its place).
        bool asSent;
    };
    const Case cases[] = {
        {"one that fits", fits, false, true},
        {"a megabyte", megabyte, true, true},
        {"characters of two units", pairs, true, true},
        {"joined emoji", families, true, true},
        {"marks of characters that draw nothing", hidden, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString shown = plainServerText(QStringView(c.sent));
        EXPECT_LE(shown.size(), shownNameLength);
        EXPECT_EQ(shown.endsWith(QChar(0x2026)), c.cut);
        EXPECT_EQ(plainServerText(QStringView(shown)), shown) << "cut again";
        EXPECT_EQ(isolatedServerText(QStringView(c.sent)), isolatedServerText(QStringView(shown)));
        if (!c.asSent)
            continue;
        // Cut where a character (a joined emoji whole) ends.
        const QString body = shown.chopped(c.cut ? 1 : 0);
        EXPECT_TRUE(c.sent.startsWith(body));
        QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, c.sent);
        graphemes.setPosition(body.size());
        EXPECT_TRUE(graphemes.isAtBoundary());
    }
}
