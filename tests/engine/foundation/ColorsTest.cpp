/*
 * Checks how colours get from text, numbers and skin JSON to QColor values. The first tests cover
 * the parsing and arithmetic helpers, the next ones the fallbacks and key spellings of SkinColors,
 * and the last one the static Colors accessors. That last test depends on order: the skin must be
 * set before a colour is first read, because a colour then keeps its value.
 */
#include "engine/foundation/ColorHelpers.h"
#include "engine/foundation/Colors.h"
#include "engine/foundation/Skin.h"
#include "engine/foundation/SkinColors.h"
#include "tests/engine/foundation/SkinFixture.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace tessaly;

namespace {

struct HexRow {
    const char* text;
    int red, green, blue, alpha;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of HexRow. Without it
// a failing row would be printed as raw bytes.
void PrintTo(const HexRow& row, std::ostream* os) { *os << '"' << row.text << '"'; }

class HexColor : public ::testing::TestWithParam<HexRow> {};

TEST_P(HexColor, GivesTheComponents)
{
    const HexRow& row = GetParam();
    // Digits and length are judged separately, as the rows show: the scan gives a number and the
    // count of characters decides how it is used.
    const QColor color = colorFromHex(QString::fromUtf8(row.text));
    EXPECT_EQ(color.red(), row.red);
    EXPECT_EQ(color.green(), row.green);
    EXPECT_EQ(color.blue(), row.blue);
    EXPECT_EQ(color.alpha(), row.alpha);
}

// Three digits are doubled, six are opaque, eight put alpha first, and other lengths give opaque
// black. In "12zzzz" the scan yields 0x12, and six characters make that 0x000012, so only blue is
// set. "0xFFFFFF" is eight characters long with the value 0x00FFFFFF, hence alpha 0.
INSTANTIATE_TEST_SUITE_P(
    Texts, HexColor,
    ::testing::Values(HexRow{"#FFF", 255, 255, 255, 255},             //
                      HexRow{"f00", 255, 0, 0, 255},                  //
                      HexRow{"ff0000", 255, 0, 0, 255},               //
                      HexRow{"#1a2B3c", 0x1a, 0x2b, 0x3c, 255},       //
                      HexRow{" #1a2b3c; ", 0x1a, 0x2b, 0x3c, 255},    // surrounding junk dropped
                      HexRow{"80ff0000", 255, 0, 0, 128},             // alpha first
                      HexRow{"0xFFFFFF", 255, 255, 255, 0},           // eight characters: alpha 0
                      HexRow{"#12345", 0, 0, 0, 255},                 // five digits
                      HexRow{"123456789", 0, 0, 0, 255},              // nine digits
                      HexRow{"", 0, 0, 0, 255},                       //
                      HexRow{"###", 0, 0, 0, 255},                    //
                      HexRow{"zzzzzz", 0, 0, 0, 255},                 // nothing scanned
                      HexRow{"zzzzzzzz", 0, 0, 0, 0},                 // transparent black
                      HexRow{"12zzzz", 0, 0, 0x12, 255},              // scanning stops at z
                      HexRow{"ffffffffffff", 0, 0, 0, 255}));         // overflow, wrong length

TEST(ColorHelpers, ComponentsAndPackedValues)
{
    EXPECT_EQ(colorFromComponents(255, 0, 51), QColor(255, 0, 51));
    // Alpha is stored with limited precision, so it is compared with a tolerance.
    EXPECT_NEAR(colorFromComponents(0, 0, 0, 0.5).alphaF(), 0.5f, 1e-3);
    // Alpha is on a 0-1 scale: a 0-255 value is not scaled, and cannot give
    // an invalid colour either.
    const QColor clamped = colorFromComponents(10, 20, 30, 128);
    EXPECT_TRUE(clamped.isValid());
    EXPECT_EQ(clamped.alpha(), 255);
    // Only the low 24 bits count: the 0xFF on top in the next check changes nothing.
    EXPECT_EQ(colorFromRgb(0x102030), QColor(0x10, 0x20, 0x30));
    EXPECT_EQ(colorFromRgb(0xFF102030), QColor(0x10, 0x20, 0x30));
}

TEST(ColorHelpers, LighterAndAdjusted)
{
    const QColor base = QColor::fromRgbF(0.1f, 0.5f, 0.8f, 0.4f);
    // The sign of the amount is ignored, so lighter() cannot be used to darken.
    EXPECT_EQ(lighter(base, -20), lighter(base, 20));
    // The amount is in percentage points added to each channel: red goes from 0.1 to 0.6, and blue
    // would reach 1.3 but stops at 1. Alpha is left alone.
    const QColor up = adjusted(base, 50);
    EXPECT_FLOAT_EQ(up.blueF(), 1.0f);
    EXPECT_NEAR(up.redF(), 0.6f, 1e-3);
    EXPECT_FLOAT_EQ(up.alphaF(), 0.4f);
    // Downwards there is no such stop: 0.1 less 0.2 leaves red at about -0.1, which QColor can
    // hold only in its extended RGB form.
    const QColor down = adjusted(base, -20);
    EXPECT_LT(down.redF(), 0.0f); // not raised to 0
    EXPECT_NEAR(down.greenF(), 0.3f, 1e-3);
}

SkinColors colorsFrom(const char* json) { return SkinColors::fromJson(*JsonReader::parse(json)); }

TEST(SkinColors, FallbacksOnTheAccentText)
{
    // With the key absent the two colours differ: the outline takes the accent text, the cashier
    // accent turns black.
    const SkinColors missing = colorsFrom(R"({"accent_text": "#f00"})");
    EXPECT_EQ(missing.accentOutlineColor, QColor(255, 0, 0));
    EXPECT_EQ(missing.cashierAccentColor, QColor(0, 0, 0));

    // A key that is present but empty falls back to the accent text for both.
    const SkinColors empty = colorsFrom(R"({"accent_text": "#f00", "cashier_accent": "", "accent_gradient_outline": ""})");
    EXPECT_EQ(empty.cashierAccentColor, QColor(255, 0, 0));
    EXPECT_EQ(empty.accentOutlineColor, QColor(255, 0, 0));

    // A number is read as its digits, so 123 is treated like the text "123" and doubled to 11 22
    // 33.
    const SkinColors number = colorsFrom(R"({"accent_text": "#f00", "cashier_accent": 123})");
    EXPECT_EQ(number.cashierAccentColor, QColor(0x11, 0x22, 0x33));

    const SkinColors own = colorsFrom(R"({"accent_text": "#f00", "cashier_accent": "0f0", "accent_gradient_outline": "00f"})");
    EXPECT_EQ(own.cashierAccentColor, QColor(0, 255, 0));
    EXPECT_EQ(own.accentOutlineColor, QColor(0, 0, 255));
}

TEST(SkinColors, ReadsEveryKeyUnderItsOwnSpelling)
{
    // Each key carries its own grey from 1 to 9, so two mixed-up keys show in the loop below. The
    // white "linesDividers" is a decoy: the field of that name is filled from "linersDividers".
    const SkinColors c = colorsFrom(R"({"inactive_text": "010101", "accent_text": "020202", "accent_color": "030303",
        "accent_color_to": "040404", "bgDark": "050505", "bgLight": "060606", "linersDividers": "070707",
        "navigationSolid": "080808", "text_color": "090909", "linesDividers": "ffffff"})");
    // The order must follow the greys above, since position i is expected to hold i + 1.
    const QList<QColor> read{c.inactiveTextColor, c.accentText, c.accentColor, c.accentColor2, c.bgDark,
                             c.bgLight,           c.linesDividers, c.navigationSolid, c.textColor};
    for (int i = 0; i < read.size(); ++i)
        EXPECT_EQ(read.at(i), QColor(i + 1, i + 1, i + 1)) << i;
}

class ColorsTest : public tessaly::testing::SkinFixture {};

TEST_F(ColorsTest, StaticColoursComeFromTheSkinOnceAndStay)
{
    useSkin(R"({"Colors": {"accent_text": "#102030", "bgDark": "#000001"}})");

    // The address is kept as well as the value, to show that later calls return the same object
    // and not an equal copy.
    const QColor* first = &Colors::accentText();
    EXPECT_EQ(*first, QColor(0x10, 0x20, 0x30));
    // Changes the live skin behind the accessor's back; the colour already read must not follow.
    Skin::shared().config().colors.accentText = Qt::white;
    EXPECT_EQ(&Colors::accentText(), first);
    EXPECT_EQ(Colors::accentText(), QColor(0x10, 0x20, 0x30));
    EXPECT_EQ(Colors::greyDarkBg(), QColor(0, 0, 1));
    EXPECT_EQ(Colors::adminChatColor(), QColor(0x87, 0xcc, 0x3e));
    EXPECT_EQ(Colors::darkTransparentColor().red(), 24);
    EXPECT_NEAR(Colors::darkTransparentColor().alphaF(), 0.9, 1e-3);
}

} // namespace
