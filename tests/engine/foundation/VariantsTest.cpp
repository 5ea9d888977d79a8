/*
 * Checks the two sets of poker variants, each in both directions: from a numeric code to the
 * variant and back, and from the variant to its shown name. Names partly come from the
 * localization table, so the tests need an engine, and one of them builds an engine on a skin with
 * its own table. For Variant2 the name is also read back into a variant, which works only while no
 * two variants share a name.
 */
#include "engine/foundation/Localization.h"
#include "engine/foundation/Variant.h"
#include "engine/foundation/Variant2.h"
#include "tests/support/EngineFixture.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tessaly;

namespace {

class VariantsTest : public tessaly::testing::EngineFixture {};

// The codes aren't consecutive: 0, 4 and 26 belong to no variant and give nothing, so a range
// check can't replace the lookup.
TEST_F(VariantsTest, Variant2CodesHaveGapsAndAllIsMinusTen)
{
    EXPECT_EQ(variant2From(-10), Variant2::all);
    EXPECT_EQ(variant2From(0), std::nullopt);
    EXPECT_EQ(variant2From(4), std::nullopt);
    EXPECT_EQ(variant2From(26), std::nullopt);
    EXPECT_EQ(variant2From(100), Variant2::MixTable);
    EXPECT_EQ(allVariant2s().front(), Variant2::all);
    EXPECT_EQ(allVariant2s().back(), Variant2::MixTable);
    for (Variant2 variant : allVariant2s())
        EXPECT_EQ(variant2From(rawValue(variant)), variant);
    EXPECT_TRUE(isCapOmaha(Variant2::CapOmaha5));
    EXPECT_FALSE(isCapOmaha(Variant2::Omaha5));
}

TEST_F(VariantsTest, Variant2NameRoundTripInTheLanguageOfTheMoment)
{
    QSet<QString> names;
    for (Variant2 variant : allVariant2s()) {
        const QString name = getStringName(variant);
        names.insert(name);
        EXPECT_EQ(variant2FromStringName(name), variant) << qPrintable(name);
    }
    // If two variants shared a name the set would be smaller, and the lookup by name could return
    // just one of them.
    EXPECT_EQ(names.size(), variant2Count);
    EXPECT_EQ(getStringName(Variant2::TexasHoldEmRock), "Rock");
    EXPECT_EQ(getStringName(Variant2::Omaha), clean("LABEL.OMAHA"));
    EXPECT_NE(getStringName(Variant2::Omaha), "LABEL.OMAHA");
    // Text that matches no name gives "all" rather than nothing. Case counts, so "rock" isn't
    // "Rock".
    EXPECT_EQ(variant2FromStringName("TexasHoldEm"), Variant2::all);
    EXPECT_EQ(variant2FromStringName("rock"), Variant2::all);
    EXPECT_EQ(variant2FromStringName("Omaha6"), Variant2::Omaha6);
}

TEST_F(VariantsTest, EqualTranslationsResolveToTheEarlierVariant)
{
    // A table whose Omaha text is the same as the plain "Razz": Omaha wins.
    QTemporaryDir skin;
    ASSERT_TRUE(QDir(skin.path()).mkpath("localization"));
    QFile file(skin.filePath("localization/en.json"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"LABEL.OMAHA": "Razz", "LABEL.HOLDEM": "Hold'em"})");
    file.close();
    // Made after the table is written and closed, so the names below come from it.
    makeEngine(skin.path());
    EXPECT_EQ(variant2FromStringName("Razz"), Variant2::Omaha);
    EXPECT_EQ(variant2FromStringName("Hold'em"), Variant2::TexasHoldEm);
}

// A separate numbering from Variant2's: here 0 is a variant, Texas Hold'em, while there it is
// none.
TEST_F(VariantsTest, HandStrengthVariantCodes)
{
    EXPECT_EQ(variantFrom(0), Variant::TexasHoldEm);
    EXPECT_EQ(variantFrom(16), Variant::Omaha6);
    EXPECT_EQ(variantFrom(258), Variant::allOmaha);
    EXPECT_EQ(variantFrom(3), std::nullopt);
    EXPECT_EQ(getStringName(Variant::Omaha6), "Omaha6");
    EXPECT_EQ(getStringName(Variant::allOmaha), clean("LABEL.ALLOMAHA"));
    for (Variant variant : allVariants())
        EXPECT_EQ(variantFrom(rawValue(variant)), variant);
}

} // namespace
