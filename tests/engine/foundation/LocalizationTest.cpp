#include "engine/foundation/Language.h"
#include "engine/foundation/Localization.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/Settings.h"
#include "engine/foundation/Skin.h"
#include "engine/foundation/TextHelpers.h"
#include "tests/support/EngineFixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tessaly;

namespace {

QJsonObject bundledTable(const QString& code)
{
    QFile file(QStringLiteral(VARNEL_SOURCE_DIR "/resources/localization/") + code + QStringLiteral(".json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// The keys the code looks up: the phrases of LocalizationKeys, every
// key-shaped literal in the engine and application sources (lookup tables,
// enum texts, filters) and the plain texts looked up as they stand.
QStringList keysInUse()
{
    QStringList keys = LocalizationKeys::allKeys();
    static const QRegularExpression keyLiteral(
        QStringLiteral(R"re("((?:ALERT|BUTTON|LABEL|LABLE|PLACEHOLDER|TEXT|TITLE)\.[A-Z0-9_./?]+)")re"));
    for (const char* folder : {"/engine", "/app"}) {
        QDirIterator files(QStringLiteral(VARNEL_SOURCE_DIR) + QLatin1String(folder), {"*.cpp", "*.h"}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QString source = QString::fromUtf8(file.readAll());
            for (const QRegularExpressionMatch& match : keyLiteral.globalMatch(source))
                keys << match.captured(1);
        }
    }
    keys << QStringLiteral("Card Size");
    keys.removeDuplicates();
    return keys;
}

// The "#value"-style tokens a caller replaces; sorted, as a translation may
// place them in another order.
QStringList placeholders(const QString& text)
{
    static const QRegularExpression token(QStringLiteral("#[A-Za-z]+"));
    QStringList found;
    for (const QRegularExpressionMatch& match : token.globalMatch(text))
        found << match.captured();
    found.sort();
    return found;
}

} // namespace

class LocalizationTest : public tessaly::testing::EngineFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(skinDir_.isValid());
        QDir(skinDir_.path()).mkpath(QStringLiteral("localization"));
        writeTable(QStringLiteral("de"), R"({"BUTTON.FOLD": "Passen", "BUTTON.CALL": 7})");
        makeEngine(skinDir_.path());
        engine().provide<Settings>(std::make_unique<Settings>(settingsDir_.filePath(QStringLiteral("s.json"))));
    }

    void writeTable(const QString& code, const QByteArray& json)
    {
        QFile file(skinDir_.filePath(QStringLiteral("localization/") + code + QStringLiteral(".json")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(json);
    }

    QTemporaryDir skinDir_;
    QTemporaryDir settingsDir_;
};

TEST_F(LocalizationTest, ChosenLanguageTableThenBaseTableThenTheKey)
{
    Settings::shared().setLanguage(QStringLiteral("de"));
    EXPECT_EQ(clean(QStringLiteral("BUTTON.FOLD")), "Passen");
    // The German table has no such entry: the key itself, not the English text.
    EXPECT_EQ(clean(QStringLiteral("BUTTON.RAISE")), "BUTTON.RAISE");
    // An entry that is no text counts as missing.
    EXPECT_EQ(clean(QStringLiteral("BUTTON.CALL")), "BUTTON.CALL");
    EXPECT_EQ(forceEnglish(QStringLiteral("BUTTON.FOLD")), "Fold");

    // No table for the code: the base table.
    Settings::shared().setLanguage(QStringLiteral("ko"));
    EXPECT_EQ(clean(QStringLiteral("BUTTON.FOLD")), "Fold");
    EXPECT_EQ(clean(QStringLiteral("NO.SUCH.KEY")), "NO.SUCH.KEY");
    EXPECT_EQ(forceEnglish(QStringLiteral("NO.SUCH.KEY")), "NO.SUCH.KEY");
}

TEST_F(LocalizationTest, WithoutStoredLanguageTheSkinDefaultIsUsed)
{
    Skin::shared().config().defaultLanguage = QStringLiteral("de");
    EXPECT_EQ(Settings::shared().currentLanguage(), "de");
    EXPECT_EQ(LocalizationKeys::fold(), "Passen");
    EXPECT_FALSE(Settings::shared().contains(QStringLiteral("app_language")));
}

TEST_F(LocalizationTest, LanguageChangeAppliesToTheNextLookup)
{
    Settings::shared().setLanguage(QStringLiteral("en"));
    EXPECT_EQ(LocalizationKeys::fold(), "Fold");
    Settings::shared().setLanguage(QStringLiteral("de"));
    EXPECT_EQ(LocalizationKeys::fold(), "Passen");
}

TEST_F(LocalizationTest, CodesCannotReachFilesOutsideTheTables)
{
    writeTable(QStringLiteral("../localization/de"), "{}");
    Settings::shared().setLanguage(QStringLiteral("../localization/de"));
    EXPECT_EQ(clean(QStringLiteral("BUTTON.FOLD")), "Fold");
}

TEST_F(LocalizationTest, BrokenTableGivesTheKeys)
{
    writeTable(QStringLiteral("es"), "[1, 2");
    Settings::shared().setLanguage(QStringLiteral("es"));
    EXPECT_EQ(clean(QStringLiteral("BUTTON.FOLD")), "BUTTON.FOLD");
}

TEST_F(LocalizationTest, PropertiesSharingAKeyAndTheFixedLineBreak)
{
    Settings::shared().setLanguage(QStringLiteral("de"));
    EXPECT_EQ(LocalizationKeys::newLine(), "\n");
    EXPECT_EQ(LocalizationKeys::game(), LocalizationKeys::variant());
    EXPECT_EQ(LocalizationKeys::close(), LocalizationKeys::closeLabel());
    EXPECT_EQ(LocalizationKeys::clickPlay(), LocalizationKeys::play());
    EXPECT_EQ(LocalizationKeys::youDontHaveAnyBonus(), LocalizationKeys::youDontHaveAnyBonuses());
    EXPECT_EQ(LocalizationKeys::goToLobby(), "TITLE.LOBY");
}

TEST_F(LocalizationTest, DirectionFollowsTheTableInUse)
{
    writeTable(QStringLiteral("ar"), R"({"BUTTON.FOLD": "طي"})");
    Settings::shared().setLanguage(QStringLiteral("ar"));
    EXPECT_EQ(Localization::shared().layoutDirection(), Qt::RightToLeft);
    Settings::shared().setLanguage(QStringLiteral("de"));
    EXPECT_EQ(Localization::shared().layoutDirection(), Qt::LeftToRight);
    // Persian has no table here: its texts come out English, left to right.
    Settings::shared().setLanguage(QStringLiteral("fa"));
    EXPECT_EQ(clean(QStringLiteral("BUTTON.FOLD")), "Fold");
    EXPECT_EQ(Localization::shared().layoutDirection(), Qt::LeftToRight);
}

TEST_F(LocalizationTest, OrdinalsFollowTheTableInUse)
{
    Settings::shared().setLanguage(QStringLiteral("de"));
    EXPECT_EQ(TextHelpers::getOrdinal(2), "2.");
    // No Korean table: the sentence around the ordinal is English.
    Settings::shared().setLanguage(QStringLiteral("ko"));
    EXPECT_EQ(TextHelpers::getOrdinal(2), "2nd");
}

TEST(LocalizationTable, EveryKeyInUseHasAnEnglishText)
{
    const QJsonObject table = bundledTable(QStringLiteral("en"));
    ASSERT_FALSE(table.isEmpty());
    EXPECT_EQ(LocalizationKeys::allKeys().size(), 631);
    const QStringList keys = keysInUse();
    // The scan must reach the sources, or the check below proves nothing.
    ASSERT_GT(keys.size(), LocalizationKeys::allKeys().size());
    for (const QString& key : keys) {
        const QString text = table.value(key).toString();
        EXPECT_FALSE(text.trimmed().isEmpty()) << key.toStdString();
        if (key.contains(u'.')) // the few plain-word keys may read as themselves
            EXPECT_NE(text, key) << key.toStdString();
    }
}

// A table of the bundled skin's languages answers every key with a text of
// its own, keeps every token the callers replace and the line breaks, and
// holds no key English lacks (a misspelt key would never be found).
class OfferedLanguagesTest : public tessaly::testing::EngineFixture {};

TEST_F(OfferedLanguagesTest, EveryOfferedLanguageHasEveryTextWithItsPlaceholders)
{
    const QJsonObject english = bundledTable(QStringLiteral("en"));
    ASSERT_FALSE(english.isEmpty());
    QStringList keys = english.keys() + keysInUse();
    keys.removeDuplicates();

    const QList<Language> offered = Skin::shared().config().languages;
    ASSERT_GT(offered.size(), 1);
    for (Language language : offered) {
        if (language == Language::english)
            continue;
        const QString code = tessaly::code(language);
        SCOPED_TRACE(code.toStdString());
        const QJsonObject table = bundledTable(code);
        ASSERT_FALSE(table.isEmpty());
        int sameAsEnglish = 0;
        for (const QString& key : keys) {
            const QString text = table.value(key).toString();
            const QString base = english.value(key).toString();
            EXPECT_FALSE(text.trimmed().isEmpty()) << key.toStdString();
            EXPECT_EQ(placeholders(text), placeholders(base)) << key.toStdString();
            EXPECT_EQ(text.count(u'\n'), base.count(u'\n')) << key.toStdString();
            sameAsEnglish += text == base ? 1 : 0;
        }
        for (const QString& key : table.keys())
            EXPECT_TRUE(keys.contains(key)) << "unknown key " << key.toStdString();
        // Names, abbreviations and loanwords may stay; a copied table may not.
        EXPECT_LT(sameAsEnglish, keys.size() / 5);

        // The table ships with the application and is the one lookups use.
        Settings::shared().setLanguage(code);
        EXPECT_EQ(clean(QStringLiteral("BUTTON.FOLD")), table.value(QStringLiteral("BUTTON.FOLD")).toString());
        EXPECT_NE(clean(QStringLiteral("BUTTON.FOLD")), english.value(QStringLiteral("BUTTON.FOLD")).toString());
    }
}

TEST(LanguageTest, CodesRoundTripExactly)
{
    ASSERT_EQ(allLanguages().size(), 14u);
    for (Language language : allLanguages())
        EXPECT_EQ(fromRawValue<Language>(code(language)), language);
    EXPECT_EQ(fromRawValue<Language>(u"zh-Hans"), Language::chinese);
    EXPECT_EQ(fromRawValue<Language>(u"zh-hans"), std::nullopt);
    EXPECT_EQ(fromRawValue<Language>(u"mn-MN"), Language::mongolian);
    EXPECT_EQ(fromRawValue<Language>(u"english"), std::nullopt);
    EXPECT_EQ(allLanguages().front(), Language::english);
    EXPECT_EQ(allLanguages().back(), Language::french);
}

// The language list names each language in its own words, the same in
// every language the list is shown in: a reader finds his own language
// among names he can read, and no entry is in the language chosen before.
TEST(LanguageTest, EachLanguageIsNamedInItself)
{
    const QList<std::pair<Language, QString>> names{
        {Language::english, "English"},     {Language::spanish, "Español"},    {Language::arabic, "العربية"},
        {Language::german, "Deutsch"},      {Language::italian, "Italiano"},   {Language::persian, "فارسی"},
        {Language::russian, "Русский"},     {Language::mongolian, "Монгол"},   {Language::chinese, "中文"},
        {Language::korean, "한국어"},        {Language::thai, "ไทย"},           {Language::vietnamese, "Tiếng Việt"},
        {Language::greek, "Ελληνικά"},      {Language::french, "Français"},
    };
    ASSERT_EQ(names.size(), qsizetype(allLanguages().size()));
    for (const auto& [language, name] : names)
        EXPECT_EQ(title(language), name) << code(language).toStdString();
}
