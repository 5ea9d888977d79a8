/*
 * Checks what each key of a skin's JSON yields when it is present, absent or of the wrong kind. A
 * case passes literal JSON to configFrom, which parses it and hands the reader to
 * SkinConfiguration::fromJson, and then compares fields of the value that comes back.
 * expectAllDefaults holds the baseline for input that supplies nothing. The tests share no state
 * and need no engine, so they can run in any order.
 */
#include "engine/foundation/SkinConfiguration.h"

#include <gtest/gtest.h>

using namespace tessaly;

namespace {

SkinConfiguration configFrom(const char* json)
{
    const auto parsed = JsonReader::parse(json);
    EXPECT_TRUE(parsed.has_value()) << json;
    // A failed EXPECT does not leave the function, so text that does not parse still needs a
    // reader here; value_or supplies an empty one instead of dereferencing an empty optional.
    return SkinConfiguration::fromJson(parsed.value_or(JsonReader{}));
}

// A new field needs its default added here, or the three inputs below stop covering it.
// maxTableWindows is left to its own test, where "{}" gives 24.
void expectAllDefaults(const SkinConfiguration& c)
{
    EXPECT_EQ(c.skinName, 0);
    for (const QString* text : {&c.sockerURL, &c.assetURL, &c.checkInName, &c.fontMediumName, &c.fontBoldName,
                                &c.defaultTheme, &c.paypalDepositEmail, &c.depositWebURL, &c.exclusionEmail})
        EXPECT_TRUE(text->isEmpty());
    EXPECT_EQ(c.defaultLanguage, "en");
    EXPECT_EQ(c.defaultCardSize, 1);
    EXPECT_EQ(c.orientation, SupportedUIOrientation::all);
    EXPECT_TRUE(c.jumpToTables);
    EXPECT_TRUE(c.compileEnterprise);
    for (bool flag : {c.showHistory, c.hideCurrency, c.mobileVerificationEnabled, c.governmentIDVerificationEnabled,
                      c.p2pTransferEnabled, c.tip2StripEnabled, c.triomahaEnabled, c.mixOmahaEnabled, c.r2tEnabled,
                      c.portraitCustom, c.hasCornerRadius, c.hasLobbyLinks, c.hasSkinSettings, c.hasCashier,
                      c.showCurrencyLocalization, c.hasWhiteDesign, c.hideRing, c.hideSNG, c.hideTourneys,
                      c.hideSpinNGo, c.hidePointsAndUnlock, c.hasForgotPassword, c.hasExclusion,
                      c.hasBottomBlindAndNameLabel, c.showPotWithRakeAmount})
        EXPECT_FALSE(flag);
    for (qint64 number : {c.cardOptions, c.tableOptions, c.cardBgOptions, c.bgOptions, c.defaultLobbyField})
        EXPECT_EQ(number, 0);
    // Unset is a state of its own for these three: a currency id of 0 or an empty help list would
    // be a value that was given.
    EXPECT_FALSE(c.defaultCurrency);
    EXPECT_FALSE(c.termsLink);
    EXPECT_FALSE(c.helpOptions);
    EXPECT_TRUE(c.registerFields.isEmpty());
    EXPECT_TRUE(c.currencies.isEmpty());
    EXPECT_TRUE(c.themeOptions.isEmpty());
    EXPECT_TRUE(c.languages.isEmpty());
    EXPECT_TRUE(c.casinoUrls.isEmpty());
    // A missing colour is opaque black. A default-constructed QColor is invalid and would not
    // compare equal to it.
    for (const QColor& color : {c.colors.inactiveTextColor, c.colors.accentText, c.colors.accentColor,
                                c.colors.accentColor2, c.colors.bgDark, c.colors.bgLight, c.colors.linesDividers,
                                c.colors.navigationSolid, c.colors.accentOutlineColor, c.colors.cashierAccentColor,
                                c.colors.textColor})
        EXPECT_EQ(color, QColor(0, 0, 0, 255));
    EXPECT_EQ(c.tableNameColors.size(), 7);
}

TEST(SkinConfiguration, EmptyObjectNullAndOtherKindsGiveEveryDefault)
{
    expectAllDefaults(configFrom("{}"));
    expectAllDefaults(SkinConfiguration::fromJson(JsonReader{}));
    // An array is valid JSON, so the parse check in configFrom passes and fromJson itself has to
    // cope with a value that has no keys.
    expectAllDefaults(configFrom("[1, 2]"));
}

TEST(SkinConfiguration, FixedTableNameColours)
{
    const auto c = configFrom("{}");
    // Stops the test on a shorter list, because first() and at() below need the elements to exist.
    ASSERT_EQ(c.tableNameColors.size(), 7);
    EXPECT_EQ(c.tableNameColors.first(), QColor(255, 255, 255));
    EXPECT_EQ(c.tableNameColors.at(1), QColor(0xe7, 0x3c, 0x3c));
    EXPECT_EQ(c.tableNameColors.last(), QColor(0x28, 0xed, 0xd1));
}

TEST(SkinConfiguration, ReadsEachKeyTheLenientWay)
{
    // Each key has its own tolerance. Numbers and flags accept text ("113" gives 113, "Yes" gives
    // true) and a flag accepts a number (2 gives true), while DefaultCurrency ignores "3" and
    // stays unset. SockerURL turns 7 into text, yet DefaultLanguage rejects the same 7 and keeps
    // "en".
    const auto c = configFrom(R"({
        "Enterprise": false, "JumpToTableEnabled": "false", "SkinName": "113", "HideRing": "Yes",
        "HideSNG": 2, "HideSpinNGo": "no", "DefaultCurrency": "3", "DefaultCardSize": 0,
        "DefaultLanguage": 7, "SockerURL": 7, "Themes": ["classic", 1], "HideTourneys": true,
        "hideRing": false, "Orientation": 1})");
    // The input says "Enterprise": false and the field is still true, so that key does not turn it
    // off.
    EXPECT_TRUE(c.compileEnterprise);
    EXPECT_TRUE(c.jumpToTables); // only a JSON boolean is read
    EXPECT_EQ(c.skinName, 113);
    // Keys are case-sensitive: the "hideRing": false in the same object does not undo "HideRing":
    // "Yes".
    EXPECT_TRUE(c.hideRing);
    EXPECT_TRUE(c.hideSNG);
    EXPECT_FALSE(c.hideSpinNGo);
    EXPECT_FALSE(c.defaultCurrency);
    // A zero that was written is kept; the default of 1 stands in only when no value is read.
    EXPECT_EQ(c.defaultCardSize, 0);
    EXPECT_EQ(c.defaultLanguage, "en");
    EXPECT_EQ(c.sockerURL, "7");
    // One element that is not text costs the whole list, including the valid "classic".
    EXPECT_TRUE(c.themeOptions.isEmpty());
    EXPECT_FALSE(c.hideTourneys); // the key is "HideTourney", singular
    EXPECT_EQ(c.orientation, SupportedUIOrientation::landscape);

    const auto other = configFrom(R"({"JumpToTableEnabled": false, "DefaultCurrency": 3, "HideTourney": 1})");
    EXPECT_FALSE(other.jumpToTables);
    EXPECT_EQ(other.defaultCurrency, 3);
    EXPECT_TRUE(other.hideTourneys);
}

TEST(SkinConfiguration, RulingTableWindowsAreBoundedByTheSkinOrTwentyFour)
{
    // Only a positive JSON number replaces the 24: 6 is taken, while 0, -3 and text fall back.
    const struct {
        const char* json;
        qint64 bound;
    } cases[] = {
        {"{}", 24},
        {R"({"MaxTableWindows": 6})", 6},
        {R"({"MaxTableWindows": "40"})", 24}, // a number only
        {R"({"MaxTableWindows": 0})", 24},
        {R"({"MaxTableWindows": -3})", 24},
        {R"({"MaxTableWindows": "many"})", 24},
    };
    for (const auto& c : cases)
        EXPECT_EQ(configFrom(c.json).maxTableWindows, c.bound) << c.json;
}

TEST(SkinConfiguration, LanguagesKeepKnownCodesInOrder)
{
    // Unknown codes are skipped one at a time and repeats stay: "xx" and the upper-case "EN" drop
    // out, leaving four languages from six codes.
    EXPECT_EQ(configFrom(R"({"Languages": ["en", "xx", "fr", "en", "EN", "mn-MN"]})").languages,
              (QList<Language>{Language::english, Language::french, Language::english, Language::mongolian}));
    // An element of another kind is treated more strictly than an unknown code: the 1 discards
    // "en" too.
    EXPECT_TRUE(configFrom(R"({"Languages": ["en", 1]})").languages.isEmpty());
    EXPECT_TRUE(configFrom(R"({"Languages": "en"})").languages.isEmpty());
}

TEST(SkinConfiguration, UnknownOrientationKeepsAll)
{
    EXPECT_EQ(configFrom(R"({"Orientation": 7})").orientation, SupportedUIOrientation::all);
    EXPECT_EQ(configFrom(R"({"Orientation": 2})").orientation, SupportedUIOrientation::portrait);
    // The number may come as text, so "2" selects portrait just as 2 does.
    EXPECT_EQ(configFrom(R"({"Orientation": "2"})").orientation, SupportedUIOrientation::portrait);
}

TEST(SkinConfiguration, HelpOptions)
{
    ASSERT_TRUE(configFrom(R"({"HelpOptions": []})").helpOptions);
    EXPECT_TRUE(configFrom(R"({"HelpOptions": []})").helpOptions->isEmpty());
    // A value of the wrong kind leaves the whole option unset, whereas an empty array above gives
    // a list that is set but empty.
    EXPECT_FALSE(configFrom(R"({"HelpOptions": [{"name": "Help", "redirectUrl": 5}]})").helpOptions);

    // A missing key is milder than a wrong kind: only the "Half" entry is dropped and "Help"
    // survives.
    const auto c = configFrom(R"({"HelpOptions": [{"name": "Help", "redirectUrl": "https://h"}, {"name": "Half"}]})");
    ASSERT_TRUE(c.helpOptions);
    EXPECT_EQ(*c.helpOptions, (QList<SkinConfiguration::HelpOption>{{"Help", "https://h"}}));
}

TEST(SkinConfiguration, CasinoUrlsSkipIncompleteEntries)
{
    const auto c = configFrom(R"({"CasinoUrls": [
        {"Type": "slots", "Name": "Slots", "Url": "https://s"}, {"Type": "live", "Name": "Live"}]})");
    EXPECT_EQ(c.casinoUrls, (QList<CasinoUrl>{{"slots", "Slots", "https://s"}}));
    EXPECT_TRUE(configFrom(R"({"CasinoUrls": [{"Type": "a", "Name": "b", "Url": 3}]})").casinoUrls.isEmpty());
}

TEST(SkinConfiguration, RegisterFields)
{
    // Six entries give three fields. The fractional id, the missing id and the textual "mandatory"
    // each lose their entry, but subfields with a number as value lose only the subfields, so the
    // second entry for id 9 stays with none. Equal ids are not merged.
    const auto c = configFrom(R"({"register_fields": [
        {"field_id": 4, "mandatory": true},
        {"field_id": 9, "mandatory": false, "subfields": {"France": "FR"}},
        {"field_id": 9, "mandatory": true, "subfields": {"a": 1}},
        {"field_id": 2.5, "mandatory": true},
        {"mandatory": true},
        {"field_id": 3, "mandatory": "yes"}]})");
    ASSERT_EQ(c.registerFields.size(), 3);
    EXPECT_EQ(c.registerFields.at(0), (SkinRegisterField{4, true, std::nullopt}));
    EXPECT_EQ(c.registerFields.at(1).subfields, (QList<QPair<QString, QString>>{{"France", "FR"}}));
    EXPECT_EQ(c.registerFields.at(2), (SkinRegisterField{9, true, std::nullopt}));

    // An element that is not an object empties the list, although the entry before it is complete.
    EXPECT_TRUE(configFrom(R"({"register_fields": [{"field_id": 4, "mandatory": true}, 3]})").registerFields.isEmpty());
}

} // namespace
