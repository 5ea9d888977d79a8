/*
 * Checks the small foundation helpers: delayed calls, input validators, text and number
 * formatting, and theme-dependent image names. The throttler tests move the fixture's clock by
 * hand, so they can check the exact millisecond at which a call runs. The validators and
 * formatters are plain functions tested with tables of input and expected result. The theme test
 * needs an order: the skin folder is filled, the engine is made on it, and only then are the
 * settings provided and changed.
 */
#include "engine/foundation/Settings.h"
#include "engine/foundation/TextHelpers.h"
#include "engine/foundation/Throttler.h"
#include "engine/foundation/Utils.h"
#include "tests/support/EngineFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace tessaly;

class ThrottlerTest : public tessaly::testing::EngineFixture {};

TEST_F(ThrottlerTest, OnlyTheLastCallOfABurstRunsOneDelayAfterIt)
{
    Throttler throttler(350);
    // Each entry pairs the number of the call with the clock reading at which it ran.
    std::vector<std::pair<int, qint64>> ran;
    // The number is captured by value because the callback runs after this lambda has returned and
    // its parameter is gone.
    auto call = [&](int n) { throttler.throttle([&, n] { ran.emplace_back(n, clock().elapsedMs()); }); };
    call(1);
    clock().advance(200);
    call(2);
    clock().advance(300);
    call(3);
    // The calls came at 0, 200 and 500 ms, and the clock now stands at 849. The first two would
    // have been due at 350 and 550, so an empty list shows that each new call replaced the one
    // waiting.
    clock().advance(349);
    EXPECT_TRUE(ran.empty());
    // Reaches 850, which is the last call's 500 plus the delay of 350.
    clock().advance(1);
    ASSERT_EQ(ran.size(), 1u);
    EXPECT_EQ(ran[0], std::make_pair(3, qint64{850}));
    clock().advance(5000);
    EXPECT_EQ(ran.size(), 1u);
}

TEST_F(ThrottlerTest, SingleCallIsDelayedAndADestroyedThrottlerRunsNothing)
{
    int runs = 0;
    {
        Throttler throttler(350);
        throttler.throttle([&] { ++runs; });
        EXPECT_EQ(runs, 0);
        clock().advance(350);
        EXPECT_EQ(runs, 1);
        // Still waiting when the block ends and the throttler is destroyed, so it must not run
        // later.
        throttler.throttle([&] { ++runs; });
    }
    clock().advance(1000);
    EXPECT_EQ(runs, 1);
}

TEST(UtilsValidators, UserNames)
{
    struct Case {
        const char* text;
        bool valid;
    };
    // The length runs from 3 to 20 characters: two letters fail and three pass, a to t (20) passes
    // and a to u (21) fails. Letters of other scripts, digits and the underscore are accepted.
    const Case cases[] = {
        {"ab", false},
        {"ab_", true},
        {"a1_", true},
        {"abcdefghijklmnopqrst", true},
        {"abcdefghijklmnopqrstu", false},
        {"ab-c", false},
        {"ab.c", false},
        {"ab c", false},
        {"Ελένη", true},
        {"игрок7", true},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utils::validateUsername(QString::fromUtf8(c.text)), c.valid) << c.text;
}

TEST(UtilsValidators, EmailAddresses)
{
    struct Case {
        const char* text;
        bool valid;
    };
    // The last part of the domain takes 2 to 6 letters: "c" and "abcdefg" fail, "co" and "abcdef"
    // pass. The whole text must match, so a trailing space or a second line is refused.
    const Case cases[] = {
        {"a.b+c@example.com", true},
        {"x@mail.server.example.co", true},
        {"x@example.c", false},
        {"x@example.abcdefg", false},
        {"x@example.abcdef", true},
        {"x @example.com", false},
        {"x@exa mple.com", false},
        {"x@example.com ", false},
        {"x.example.com", false},
        {"@example.com", false},
        {"x@example.com\nmore", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utils::validateEmail(QString::fromUtf8(c.text)), c.valid) << c.text;
}

TEST(UtilsValidators, Passwords)
{
    EXPECT_FALSE(Utils::validatePassword(QString()));
    EXPECT_FALSE(Utils::validatePassword(QStringLiteral(" ")));
    EXPECT_FALSE(Utils::validatePassword(QStringLiteral("a\tb")));
    EXPECT_FALSE(Utils::validatePassword(QStringLiteral("a\u00A0b")));
    // A line feed is accepted, unlike the space, tab and no-break space above.
    EXPECT_TRUE(Utils::validatePassword(QStringLiteral("a\nb")));
    EXPECT_TRUE(Utils::validatePassword(QStringLiteral("p4$$w0rd")));
}

TEST(TextHelpersTest, TextOperations)
{
    EXPECT_EQ(TextHelpers::capitalizingFirstLetter(QString()), "");
    EXPECT_EQ(TextHelpers::capitalizingFirstLetter(QStringLiteral("élan vital")), "Élan vital");
    EXPECT_EQ(TextHelpers::trunc(QStringLiteral("abc"), 3, QStringLiteral("…")), "abc");
    // The suffix does not count towards the limit: two letters are kept and the sign is added.
    // Text that just fits, as above, gets none.
    EXPECT_EQ(TextHelpers::trunc(QStringLiteral("abcd"), 2, QStringLiteral("…")), "ab…");
    EXPECT_EQ(TextHelpers::newLineInsteadOfSpace(QStringLiteral("a b c")), "a\nb\nc");
    EXPECT_EQ(TextHelpers::removePNGExtension(QStringLiteral("a.png.png")), "a");
    EXPECT_EQ(TextHelpers::mac(QStringLiteral("x")), "mac_x");
}

TEST(TextHelpersTest, NumberOperations)
{
    EXPECT_EQ(TextHelpers::getCountingStringFormatFromSeconds(65), "01:05");
    EXPECT_EQ(TextHelpers::getCountingStringFormatFromSeconds(600), "10:00");
    // Hours are dropped: 3725 seconds are 62 minutes and 5 seconds, and 62 leaves 2 after a full
    // hour.
    EXPECT_EQ(TextHelpers::getCountingStringFormatFromSeconds(3725), "02:05");
    EXPECT_EQ(TextHelpers::getCountingStringFormatFromSeconds(3600), "00:00");
    EXPECT_TRUE(TextHelpers::needsZero(0));
    EXPECT_TRUE(TextHelpers::needsZero(9));
    EXPECT_FALSE(TextHelpers::needsZero(10));
    EXPECT_FALSE(TextHelpers::needsZero(-3));
    // 11, 12 and 13 take "th" in spite of their last digit, and so does 111, so the last two
    // digits decide; 102 ends in 02 and takes "nd".
    const std::pair<int, const char*> ordinals[] = {{1, "1st"},   {2, "2nd"},   {3, "3rd"},  {4, "4th"},
                                                    {11, "11th"}, {12, "12th"}, {13, "13th"}, {21, "21st"},
                                                    {102, "102nd"}, {111, "111th"}};
    for (const auto& [n, text] : ordinals)
        EXPECT_EQ(TextHelpers::getOrdinal(n), text);
}

TEST(TextHelpersTest, OrdinalsOfEachLanguage)
{
    struct Case {
        const char* code;
        int number;
        QString text;
    };
    // French changes only the ending of 1, so 21 gives "21e" where English has "21st".
    const Case cases[] = {
        {"en", 22, "22nd"},
        {"de", 2, "2."},
        {"es", 2, QStringLiteral("2.\u00BA")},
        {"it", 11, QStringLiteral("11\u00BA")},
        {"fr", 1, "1er"},
        {"fr", 2, "2e"},
        {"fr", 21, "21e"},
        {"ru", 3, QStringLiteral("3-\u0435")},
        {"ar", 4, "4"}, // no rules here: digits alone
        {"xx", 5, "5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextHelpers::getOrdinal(c.number, QString::fromLatin1(c.code)), c.text) << c.code << c.number;
}

class ThemedNames : public tessaly::testing::EngineFixture {};

TEST_F(ThemedNames, ThemeVariantOnlyWhenOnAndPresent)
{
    QTemporaryDir skin;
    // QFile creates no folders, so opening the image below would fail without this.
    QDir(skin.path()).mkpath(QStringLiteral("images"));
    QFile image(skin.filePath(QStringLiteral("images/theme_table_red.svg")));
    ASSERT_TRUE(image.open(QIODevice::WriteOnly));
    image.write("<svg xmlns='http://www.w3.org/2000/svg'/>");
    image.close();
    makeEngine(skin.path());
    QTemporaryDir settingsDir;
    auto& settings = engine().provide<Settings>(std::make_unique<Settings>(settingsDir.filePath("s.json")));

    settings.setThemeTo(QStringLiteral("red"));
    settings.useTheme(true);
    EXPECT_EQ(TextHelpers::themed(QStringLiteral("table")), "theme_table_red");
    // The skin has no theme_chair_red image, so the plain name comes back even with the theme on.
    EXPECT_EQ(TextHelpers::themed(QStringLiteral("chair")), "chair");
    settings.useTheme(false);
    EXPECT_EQ(TextHelpers::themed(QStringLiteral("table")), "table");
}
