#include "engine/foundation/Language.h"
#include "engine/foundation/Localization.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/Settings.h"
#include "engine/foundation/Skin.h"
#include "tests/support/EngineFixture.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tessaly;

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
    Settings::shared().setLanguage(QStringLiteral("fr"));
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

TEST(LocalizationTable, EveryKeyInUseHasAnEnglishText)
{
    QFile file(QStringLiteral(VARNEL_SOURCE_DIR "/resources/localization/en.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject table = QJsonDocument::fromJson(file.readAll()).object();
    QStringList keys = LocalizationKeys::allKeys();
    EXPECT_EQ(keys.size(), 482);
    // Keys other parts of the engine look up directly.
    keys << "LABEL.ADMINMESSAGE" << "LABEL.MIXTABLE" << "LABEL.OMAHA" << "LABEL.OMAHA5" << "LABEL.SERVERSHUTDOWN"
         << "LABEL.SEVENSTUD" << "TEXT.BACKGROUND" << "TEXT.CARDSBACK" << "TEXT.TABLE";
    for (const QString& key : keys) {
        const QString text = table.value(key).toString();
        EXPECT_FALSE(text.trimmed().isEmpty()) << key.toStdString();
        if (key.contains(u'.')) // the few plain-word keys may read as themselves
            EXPECT_NE(text, key) << key.toStdString();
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
    EXPECT_EQ(title(Language::german), "Deutsch");
    EXPECT_EQ(title(Language::greek), "Greek");
    EXPECT_EQ(allLanguages().front(), Language::english);
    EXPECT_EQ(allLanguages().back(), Language::french);
}
