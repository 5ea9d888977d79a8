/*
 * Pins down how Settings keeps preferences in a JSON file, and what it does when the file or its
 * folder cannot be used. Each test gets a temporary folder and a Settings object installed in the
 * engine; reopen() installs another on the same path, which separates what reached the disk from
 * what lived in memory. Secrets take other routes: the login password goes to the Keychain
 * service, and tournament passwords are held for the run. When nothing can be saved, the object
 * carries on in memory and reports the problem once.
 */
#include "engine/foundation/Settings.h"
#include "engine/foundation/SettingsKeys.h"
#include "engine/foundation/Skin.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/MemoryKeychain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include <unistd.h>

using namespace tessaly;
namespace K = tessaly::SettingsKeys;

class SettingsTest : public tessaly::testing::EngineFixture {
protected:
    // The base class goes first because the engine has to exist before a Settings object can be
    // provided to it. A failed assertion here keeps the test body from running.
    void SetUp() override
    {
        EngineFixture::SetUp();
        ASSERT_TRUE(dir_.isValid());
        path_ = dir_.filePath(QStringLiteral("settings.json"));
        settings_ = &engine().provide<Settings>(std::make_unique<Settings>(path_));
    }

    // A new process reading the same file.
    Settings& reopen()
    {
        // The engine takes ownership; settings_ only points at the newest object, so settings()
        // follows each reopen.
        settings_ = &engine().provide<Settings>(std::make_unique<Settings>(path_));
        return *settings_;
    }

    // Reads the disk directly, not through Settings, so it shows what was really written. A
    // missing file and one that is not a JSON object both give an empty object, so isEmpty() also
    // covers "no file yet".
    QJsonObject fileContents() const
    {
        QFile file(path_);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(file.readAll()).object();
    }

    // The bytes are flushed when the local QFile goes out of scope, so a reopen() after this call
    // finds the complete text. Tests call reopen() next to have Settings read it.
    void writeFile(const QByteArray& json)
    {
        QFile file(path_);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(json);
    }

    tessaly::testing::MemoryKeychain& installKeychain()
    {
        // The cast holds because the object provided is created as a MemoryKeychain in the same
        // statement. Tests use the reference to look at the stored items or to switch the service
        // off.
        return static_cast<tessaly::testing::MemoryKeychain&>(
            engine().provide<Keychain>(std::make_unique<tessaly::testing::MemoryKeychain>()));
    }

    Settings& settings() { return *settings_; }

    // Removes the folder and its contents when the test ends, which is why tests that take away
    // write permission give it back.
    QTemporaryDir dir_;
    QString path_;
    Settings* settings_ = nullptr;
};

TEST_F(SettingsTest, NeverWrittenStoreGivesTheDefaults)
{
    // These are the answers for absent keys, before appLaunched() has run. They differ from the
    // first-launch values: auto-muck reads true here and false after launch, while the winning
    // animation goes from false to true.
    EXPECT_TRUE(settings().autoMuck());
    EXPECT_FALSE(settings().R2T());
    EXPECT_FALSE(settings().rememberMe());
    EXPECT_FALSE(settings().isServerIsUsingEmailVerification());
    EXPECT_FALSE(settings().showWinningAnimation());
    EXPECT_EQ(settings().credentials(), std::nullopt);
    EXPECT_EQ(settings().selectedTheme(), std::nullopt);
    EXPECT_FALSE(settings().orientationIsPortrait());
}

TEST_F(SettingsTest, ValuesKeepTheirTypesAcrossRuns)
{
    settings().saveR2T(true);
    settings().setThemeTo(QStringLiteral("red"));
    settings().setDefaultCurrency(7);
    // JSON numbers pass through a double, which holds whole numbers exactly up to 2^53 =
    // 9007199254740992. This value lies just below that limit, so it must come back to the last
    // digit.
    settings().setValue(K::openingTournamentSummary, QVariant::fromValue<qint64>(9007199254740000));

    Settings& again = reopen();
    EXPECT_TRUE(again.R2T());
    EXPECT_EQ(again.selectedTheme(), QStringLiteral("red"));
    EXPECT_EQ(again.integerValue(K::defaultCurrency), 7);
    EXPECT_EQ(again.integerValue(K::openingTournamentSummary), 9007199254740000);
    // Reading true back would not show how it was stored; the file must hold a real boolean and
    // not a 1 or a text.
    EXPECT_EQ(fileContents().value(K::r2t).type(), QJsonValue::Bool);
}

// Reads are remembered (a table window reads the same keys at each paint):
// every change is read at once, and its revision tells what was worked out
// from the settings before is stale.
TEST_F(SettingsTest, RulingAValueReadBeforeAChangeReadsAsChanged)
{
    const QString key = K::deckSetting;
    std::vector<quint64> revisions{settings().revision()};
    // Compares the current revision with every one recorded so far, not just the latest. A
    // revision that returned to an earlier number would make results worked out back then look
    // current. After the five changes below the list holds six distinct numbers.
    const auto changed = [&] {
        EXPECT_EQ(std::count(revisions.begin(), revisions.end(), settings().revision()), 0);
        revisions.push_back(settings().revision());
    };
    // Reading before the first write matters: the remembered answer is now "missing", and the
    // write has to displace that too.
    EXPECT_EQ(settings().integerValue(key), std::nullopt);
    settings().setValue(key, qint64{3});
    EXPECT_EQ(settings().integerValue(key), 3);
    changed();
    settings().setValue(key, qint64{4});
    EXPECT_EQ(settings().integerValue(key), 4);
    changed();
    settings().remove(key);
    EXPECT_EQ(settings().integerValue(key), std::nullopt);
    changed();
    settings().setValue(key, qint64{5});
    EXPECT_EQ(settings().integerValue(key), 5);
    changed();
    settings().removeAll();
    EXPECT_EQ(settings().integerValue(key), std::nullopt);
    changed();
    // Another settings object (a new engine) never shares a revision.
    Settings& again = reopen();
    // A counter that restarted at the same number in each object would fail here, since anything
    // cached from the old object would seem to match the new one.
    EXPECT_EQ(std::count(revisions.begin(), revisions.end(), again.revision()), 0);
    EXPECT_EQ(again.integerValue(key), std::nullopt);
}

TEST_F(SettingsTest, AKeyHoldingAnotherTypeReadsAsMissing)
{
    // Each value looks usable but has the wrong JSON type: a text for a switch, 1 for true, "2"
    // for a number, true for a name. None is converted. Auto-muck shows it best: "no" is ignored,
    // so the default true stands.
    writeFile(R"({"auto-muck": "no", "ServerNeedsEmailVerification": "yes", "r2t": 1,
                  "selected_theme": 5, "deck_setting": "2", "username": true})");
    Settings& s = reopen();
    EXPECT_TRUE(s.autoMuck());
    EXPECT_FALSE(s.isServerIsUsingEmailVerification());
    EXPECT_FALSE(s.R2T());
    EXPECT_EQ(s.selectedTheme(), std::nullopt);
    EXPECT_EQ(s.integerValue(K::deckSetting), std::nullopt);
    EXPECT_EQ(s.textValue(K::username), std::nullopt);
}

TEST_F(SettingsTest, BrokenFileStartsOverWithoutCrashing)
{
    writeFile("{not json");
    Settings& s = reopen();
    EXPECT_TRUE(s.autoMuck());
    // The first save after the broken read has to produce a file that the next run can parse.
    s.setRememberMe(true);
    EXPECT_TRUE(reopen().rememberMe());
}

TEST_F(SettingsTest, RulingAnUnreadableFileIsSetAsideAndTheSettingsStartFromDefaults)
{
    // One case stops in the middle of a value, one is not text at all, and one parses but is a
    // list where an object is needed. The second gives its length of 13 explicitly, because it
    // starts with a zero byte that would otherwise end the string at once.
    const QByteArray cases[] = {
        R"({"username": "carol", "rememberLoginCredentials": tr)", // truncated
        QByteArray("\x00\xff\xfe garbage \x01", 13),
        "[1, 2, 3]", // JSON, but no settings
    };
    const QString aside = path_ + QStringLiteral(".unreadable");
    for (const QByteArray& bytes : cases) {
        SCOPED_TRACE(bytes.toStdString());
        // Clears the copy left by the previous case, so that each one is kept under the plain
        // name; an existing copy would push the next to a numbered name.
        QFile::remove(aside);
        writeFile(bytes);
        // Starts recording before reopen(), so that what is logged while the broken file is
        // handled is caught.
        tessaly::testing::LogRecorder log;
        Settings& s = reopen();
        // Setting the file aside is not a keeping problem: the path is free again and later
        // changes can be saved.
        EXPECT_EQ(s.keepingProblem(), std::nullopt);
        EXPECT_FALSE(s.rememberMe());
        EXPECT_TRUE(s.autoMuck());
        QFile kept(aside);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        // The copy must match byte for byte, so nothing the player had is lost to a partial read.
        EXPECT_EQ(kept.readAll(), bytes);
        EXPECT_EQ(log.lines.filter(QStringLiteral("it was kept as ") + aside).size(), 1);
        EXPECT_EQ(s.setAsideToTell(), aside);
        EXPECT_EQ(s.setAsideToTell(), std::nullopt) << "told once";
        // The new file is the settings' own from now on.
        s.setRememberMe(true);
        Settings& next = reopen();
        EXPECT_TRUE(next.rememberMe());
        // The file now parses, so this run has nothing to report.
        EXPECT_EQ(next.setAsideToTell(), std::nullopt);
    }

    // A file set aside earlier is kept too.
    writeFile("{broken again");
    Settings& s = reopen();
    // The last pass of the loop left its copy under the plain name, so this one takes the suffix
    // ".2" and does not replace it.
    EXPECT_EQ(s.setAsideToTell(), aside + QStringLiteral(".2"));
    EXPECT_TRUE(QFileInfo::exists(aside));
}

TEST_F(SettingsTest, RulingAnUnreadableFileThatCannotBeSetAsideIsNeverWrittenOver)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root can rename in a read-only folder";
    const QByteArray bytes = R"({"username": "carol", "remem)";
    writeFile(bytes);
    // Renaming needs write permission on the folder, not on the file. Without it the file can
    // still be read and found broken, but cannot be moved out of the way.
    QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::ExeOwner);
    Settings& s = reopen();
    ASSERT_TRUE(s.keepingProblem().has_value());
    EXPECT_TRUE(s.keepingProblem()->endsWith(QStringLiteral("cannot be read as settings and cannot be set aside")));
    // The change takes effect for this run, yet must not reach the disk, where it would destroy
    // the only copy of the old bytes.
    s.setRememberMe(true);
    EXPECT_TRUE(s.rememberMe());
    // Gives the folder back its write permission so that the temporary directory can be removed at
    // the end.
    QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile file(path_);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), bytes);
    EXPECT_FALSE(QFileInfo::exists(path_ + QStringLiteral(".unreadable")));
}

TEST_F(SettingsTest, TournamentPasswordIsPromotedOnlyWhenTyped)
{
    // With nothing typed there is nothing to promote: no real password appears, and no empty entry
    // is written either.
    settings().setRealPasswordForTourney(1234);
    EXPECT_EQ(settings().getRealPasswordForTourney(1234), std::nullopt);
    EXPECT_TRUE(fileContents().isEmpty());

    settings().setPasswordTryForTourney(1234, QStringLiteral("secret"));
    EXPECT_EQ(settings().getPasswordTryForTourney(1234), QStringLiteral("secret"));
    settings().setRealPasswordForTourney(1234);
    EXPECT_EQ(settings().getRealPasswordForTourney(1234), QStringLiteral("secret"));
    // Promotion moves the password: the typed entry is gone once it has become the real one.
    EXPECT_EQ(settings().getPasswordTryForTourney(1234), std::nullopt);

    // A later typed password does not disturb the confirmed one until promoted.
    settings().setPasswordTryForTourney(1234, QStringLiteral("other"));
    settings().removeTempPassForTourney(1234);
    EXPECT_EQ(settings().getPasswordTryForTourney(1234), std::nullopt);
    // Dropping a typed password leaves the promoted one alone, so a failed second attempt does not
    // cost the player the working password.
    EXPECT_EQ(settings().getRealPasswordForTourney(1234), QStringLiteral("secret"));
    // 12340 starts with 1234, so a lookup that compared only the beginning of the key would
    // wrongly answer here.
    EXPECT_EQ(settings().getRealPasswordForTourney(12340), std::nullopt);
}

TEST_F(SettingsTest, TournamentPasswordsNeverReachTheFile)
{
    settings().setPasswordTryForTourney(1234, QStringLiteral("typedsecret"));
    settings().setPasswordTryForTourney(77, QStringLiteral("tried"));
    settings().setRealPasswordForTourney(77);
    // Without this write the file could be absent, and the loop over its keys would pass with
    // nothing to look at.
    settings().setRememberMe(true);    // something else is written
    const QJsonObject file = fileContents();
    EXPECT_FALSE(file.isEmpty());
    for (const QString& key : file.keys())
        EXPECT_FALSE(key.contains(QStringLiteral("tourney_pass"))) << key.toStdString();
    EXPECT_EQ(reopen().getRealPasswordForTourney(77), std::nullopt) << "kept for this run only";

    // A file an earlier version wrote gives them up at the next start.
    writeFile(R"({"real_tourney_pass_5": "old", "temp_tourney_pass_6": "try", "rememberLoginCredentials": true})");
    Settings& s = reopen();
    // Old entries still serve this run: they are taken into memory first and then dropped from the
    // file, at the same start.
    EXPECT_EQ(s.getRealPasswordForTourney(5), QStringLiteral("old"));
    EXPECT_EQ(s.getPasswordTryForTourney(6), QStringLiteral("try"));
    EXPECT_FALSE(fileContents().contains(QStringLiteral("real_tourney_pass_5")));
    EXPECT_FALSE(fileContents().contains(QStringLiteral("temp_tourney_pass_6")));
}

TEST_F(SettingsTest, PasswordGoesToTheKeychainNeverToTheFile)
{
    auto& keychain = installKeychain();
    bool kept = false;
    // The callback answers whether the password was stored. With the in-memory keychain it has run
    // by the time the call returns, so the result can be checked on the next line.
    settings().saveCredentials({QStringLiteral("alice"), QStringLiteral("s3cret")}, [&](bool k) { kept = k; });
    EXPECT_TRUE(kept);
    EXPECT_EQ(keychain.items.value(QStringLiteral("alice")), QStringLiteral("s3cret"));
    EXPECT_EQ(fileContents().value(K::username).toString(), "alice");
    EXPECT_FALSE(fileContents().contains(K::password));
    QFile file(path_);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Searches the raw bytes, which also finds the password under an unexpected key or inside
    // another value.
    EXPECT_FALSE(file.readAll().contains("s3cret"));
    EXPECT_EQ(settings().credentials(), (Credentials{QStringLiteral("alice"), QStringLiteral("s3cret")}));

    // The next run finds the password in the keychain.
    Settings& next = reopen();
    // The name is on disk, but credentials() needs the password too and does not fetch it from the
    // keychain by itself. A new run has to call loadCredentials() and take the answer from its
    // callback.
    EXPECT_EQ(next.credentials(), std::nullopt);
    std::optional<Credentials> loaded;
    next.loadCredentials([&](std::optional<Credentials> c) { loaded = c; });
    EXPECT_EQ(loaded, (Credentials{QStringLiteral("alice"), QStringLiteral("s3cret")}));
}

TEST_F(SettingsTest, WithoutKeychainServiceOnlyTheUserNameIsRemembered)
{
    installKeychain().available = false;
    // Starts as true so that the false below can only come from the callback.
    bool kept = true;
    settings().saveCredentials({QStringLiteral("bob"), QStringLiteral("pw")}, [&](bool k) { kept = k; });
    EXPECT_FALSE(kept);
    EXPECT_EQ(fileContents().value(K::username).toString(), "bob");
    EXPECT_FALSE(fileContents().contains(K::password));

    Settings& next = reopen();
    // Starts with a value, so the empty result proves that the callback ran and found no password.
    std::optional<Credentials> loaded = Credentials{};
    next.loadCredentials([&](std::optional<Credentials> c) { loaded = c; });
    EXPECT_EQ(loaded, std::nullopt);
    EXPECT_EQ(next.textValue(K::username), QStringLiteral("bob"));
}

TEST_F(SettingsTest, RemoveCredentialsNeedsAStoredUserName)
{
    auto& keychain = installKeychain();
    // A password left by an older build, without a user name, stays.
    writeFile(R"({"password": "old"})");
    Settings& s = reopen();
    // The stored user name decides whether there is anything to remove; without one the call
    // leaves even the password key in place.
    s.removeCredentials();
    EXPECT_TRUE(fileContents().contains(K::password));

    // The callback may be left out. Now that a name is stored, the removal clears the name, the
    // old password key and the keychain item filed under that name.
    s.saveCredentials({QStringLiteral("carol"), QStringLiteral("pw")});
    s.removeCredentials();
    EXPECT_FALSE(fileContents().contains(K::username));
    EXPECT_FALSE(fileContents().contains(K::password));
    EXPECT_FALSE(keychain.items.contains(QStringLiteral("carol")));
    EXPECT_EQ(s.credentials(), std::nullopt);
}

TEST_F(SettingsTest, TempPasswordStaysInMemory)
{
    settings().setTempPassword(QStringLiteral("newpass"));
    EXPECT_EQ(settings().tempPassword(), QStringLiteral("newpass"));
    // Setting it triggers no write at all, not even of an unrelated key.
    EXPECT_TRUE(fileContents().isEmpty());
    settings().removeTempPassword();
    EXPECT_EQ(settings().tempPassword(), std::nullopt);
}

TEST_F(SettingsTest, LanguageFallsBackToTheSkinDefault)
{
    Skin::shared().config().defaultLanguage = QStringLiteral("el");
    EXPECT_EQ(settings().currentLanguage(), "el");
    // A number is no language, so it counts as unset and the skin's "el" still applies.
    settings().setValue(K::appLanguage, 3);
    EXPECT_EQ(settings().currentLanguage(), "el");
    settings().setLanguage(QStringLiteral("fr"));
    EXPECT_EQ(settings().currentLanguage(), "fr");
}

TEST_F(SettingsTest, RulingAResetAtLogoutKeepsThePlayersPreferencesAndTheLogin)
{
    installKeychain();
    // Differs from the size 4 chosen below, so a reset that went back to the skin's default would
    // be noticed.
    Skin::shared().config().defaultCardSize = 2;
    settings().saveCredentials({QStringLiteral("dave"), QStringLiteral("hunter2")});
    settings().setRememberMe(true);
    settings().setLanguage(QStringLiteral("de"));
    settings().setJumpToTableTo(true);
    settings().saveR2T(true);
    settings().saveMuteSettingsTo(true);
    // The values here are picked against the first-launch defaults: warning and animation off,
    // auto-muck and mute on. A reset that restored the defaults would flip each of them.
    settings().saveWarnWhenFoldingTo(false);
    settings().saveShowWinningAnimationTo(false);
    settings().setAutoMuck(true);
    settings().setValue(K::cardSizeSetting, 4);
    settings().setValue(K::deckSetting, 2);
    // These two belong to the session and not to the player, so the reset has to turn both around.
    settings().setAppStateToLoggedIn(true);
    settings().setFreshLogin(false);
    settings().setPasswordTryForTourney(9, QStringLiteral("tourneysecret"));

    std::string printed;
    {
        // Lives only for the reset, so the text checked below holds nothing logged during the
        // setup. The newline added at the end lets the last line match patterns that end in one.
        const tessaly::testing::LogRecorder log;
        settings().resetUserDefaults();
        printed = (log.lines.join(u'\n') + u'\n').toStdString();
    }

    EXPECT_TRUE(settings().autoMuck());
    EXPECT_FALSE(settings().showWinningAnimation());
    EXPECT_FALSE(settings().warnWhenFolding());
    EXPECT_TRUE(settings().R2T());
    EXPECT_TRUE(settings().isMuted());
    EXPECT_EQ(settings().integerValue(K::cardSizeSetting), 4);
    EXPECT_EQ(settings().integerValue(K::deckSetting), 2);
    // Never set: its default.
    EXPECT_EQ(settings().integerValue(K::tableSetting), 1);
    // The comparison is with an optional, so the key must be present and false; a missing key
    // would not pass.
    EXPECT_EQ(settings().boolValue(K::dontShowPopup), false);
    // The session is a fresh one.
    EXPECT_TRUE(settings().freshLogin());
    EXPECT_FALSE(settings().appStateLoggedIn());
    EXPECT_EQ(settings().credentials(), (Credentials{QStringLiteral("dave"), QStringLiteral("hunter2")}));
    EXPECT_TRUE(settings().rememberMe());
    EXPECT_EQ(settings().currentLanguage(), "de");
    EXPECT_TRUE(settings().jumpToTableTurnedOn());

    EXPECT_THAT(printed, ::testing::HasSubstr("Should reset user defaults: Previous was\n"));
    EXPECT_THAT(printed, ::testing::HasSubstr("AFTER RESET user defaults is\n"));
    EXPECT_THAT(printed, ::testing::HasSubstr("r2t = true \n"));
    EXPECT_THAT(printed, ::testing::HasSubstr("username = dave \n"));
    // The reset logs the settings before and after, user name included. Neither the login password
    // nor the tournament password may turn up in that dump.
    EXPECT_THAT(printed, ::testing::Not(::testing::HasSubstr("hunter2")));
    EXPECT_THAT(printed, ::testing::Not(::testing::HasSubstr("tourneysecret")));
}

// A first run reads the preferences' defaults, not a missing key's false.
TEST_F(SettingsTest, RulingTheFirstLaunchWritesThePreferencesDefaults)
{
    Skin::shared().config().defaultCardSize = 2;
    // Makes sure the key is really absent. A missing switch reads as false here, so the true below
    // must have been written by appLaunched().
    ASSERT_FALSE(settings().contains(K::warnWhenFolding));
    settings().appLaunched();
    EXPECT_TRUE(settings().warnWhenFolding());
    EXPECT_TRUE(settings().showWinningAnimation());
    EXPECT_FALSE(settings().isMuted());
    EXPECT_FALSE(settings().autoMuck());
    // The skin's default size of 2 is read back as 3, so the stored number is one higher than the
    // skin's.
    EXPECT_EQ(settings().integerValue(K::cardSizeSetting), 3);
    EXPECT_EQ(settings().integerValue(K::backgroundSetting), 1);
}

TEST_F(SettingsTest, LaunchFollowsTheSkinsThemeAndOrientation)
{
    SkinConfiguration& skin = Skin::shared().config();
    // The player's own choices, made before any launch; each step below shows whether the skin
    // lets them stand.
    settings().useTheme(true);
    settings().setThemeTo(QStringLiteral("mine"));
    settings().setPortraitSetting(true);

    // Both orientations are supported, there is a theme to pick from and the skin names no
    // default, so nothing overrides the player.
    skin.orientation = SupportedUIOrientation::all;
    skin.defaultTheme.clear();
    skin.themeOptions = {QStringLiteral("red")};
    settings().appLaunched();
    EXPECT_TRUE(settings().isUsingTheme());
    EXPECT_EQ(settings().selectedTheme(), QStringLiteral("mine"));
    EXPECT_EQ(settings().boolValue(K::isPortrait), true);

    // With no themes offered and no default, theming is switched off even though "mine" was
    // chosen, and a landscape-only skin turns the portrait setting off.
    skin.themeOptions.clear();
    skin.orientation = SupportedUIOrientation::landscape;
    settings().appLaunched();
    EXPECT_FALSE(settings().isUsingTheme());
    EXPECT_EQ(settings().boolValue(K::isPortrait), false);

    // A default theme wins over the saved choice and switches theming back on, even with an empty
    // list of options. A portrait-only skin sets portrait again.
    skin.defaultTheme = QStringLiteral("blue");
    skin.orientation = SupportedUIOrientation::portrait;
    settings().appLaunched();
    EXPECT_TRUE(settings().isUsingTheme());
    EXPECT_EQ(settings().selectedTheme(), QStringLiteral("blue"));
    EXPECT_EQ(settings().boolValue(K::isPortrait), true);
}

TEST_F(SettingsTest, DefaultCurrencyComesFromTheSkinList)
{
    SkinConfiguration& skin = Skin::shared().config();
    skin.currencies = {Currency{1, QStringLiteral("EUR")}, Currency{2, QStringLiteral("USD")}};
    skin.defaultCurrency.reset();
    // The player's saved currency has no part in this answer: with no default in the skin the
    // result stays empty, although 2 is in the list.
    settings().setDefaultCurrency(2);
    EXPECT_EQ(settings().defaultCurrency(), std::nullopt);
    // An id that is missing from the list gives nothing; there is no fallback to the first
    // currency.
    skin.defaultCurrency = 5;
    EXPECT_EQ(settings().defaultCurrency(), std::nullopt);
    skin.defaultCurrency = 2;
    ASSERT_TRUE(settings().defaultCurrency());
    EXPECT_EQ(settings().defaultCurrency()->code, "USD");
}

// Settings that cannot outlive the run: the file cannot be read, or nothing
// can be written where it lives. Permission bits bind only a user who is not
// root, so those rows run only then; a directory in the file's place and a
// file in its folder's place refuse root too.
TEST_F(SettingsTest, RulingSettingsThatCannotBeKeptStayInMemoryAndSaySoOnce)
{
    // One way of making settings impossible to keep. The text in why has to appear in the reported
    // problem, so each place must fail for its own reason.
    struct Place {
        const char* name;
        bool needsNonRoot;
        // Makes the place and answers the settings path in it.
        std::function<QString(const QDir&)> make;
        const char* why;
    };
    const auto fileHolding = [](const QString& path, const QByteArray& json) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(json);
    };
    const QByteArray saved = R"({"username": "carol", "rememberLoginCredentials": true})";
    const std::vector<Place> places = {
        {"a folder where the file should be", false,
         [](const QDir& dir) {
             dir.mkpath(QStringLiteral("settings.json"));
             return dir.filePath(QStringLiteral("settings.json"));
         },
         "settings.json cannot be read"},
        {"a file where its folder should be", false,
         [&](const QDir& dir) {
             fileHolding(dir.filePath(QStringLiteral("config")), "not a folder");
             // Two levels below the blocking file: the folder varnel would have to be made inside
             // something that is not a folder.
             return dir.filePath(QStringLiteral("config/varnel/settings.json"));
         },
         "config/varnel cannot be made"},
        {"a file of mode 000", true,
         [&](const QDir& dir) {
             const QString path = dir.filePath(QStringLiteral("settings.json"));
             fileHolding(path, saved);
             // An empty permission set is mode 000: the file exists and can be seen, but its owner
             // cannot open it.
             QFile::setPermissions(path, {});
             return path;
         },
         "settings.json cannot be read"},
        {"a read-only home", true,
         [&](const QDir& dir) {
             const QString path = dir.filePath(QStringLiteral("settings.json"));
             fileHolding(path, saved);
             // The file is created before its folder loses write permission, since it could not be
             // created afterwards. It stays readable, so here only saving fails.
             QFile::setPermissions(path, QFile::ReadOwner);
             QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
             return path;
         },
         "settings.json cannot be written"},
    };
    const bool root = geteuid() == 0;
    for (const Place& place : places) {
        SCOPED_TRACE(place.name);
        if (place.needsNonRoot && root)
            continue;
        QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        const QString path = place.make(QDir(home.path()));
        // Grants the owner read access before opening, or the file of mode 000 could not be read
        // back. That alters the permissions, so it must run after they have been compared with the
        // ones noted below.
        const auto onDisk = [&] {
            QFile file(path);
            file.setPermissions(file.permissions() | QFile::ReadOwner);
            const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
            return bytes;
        };
        QFile::Permissions permissions = QFileInfo(path).permissions();
        // A new keychain for each place, so that the emptiness check further down sees this place
        // alone.
        auto& keychain = installKeychain();
        tessaly::testing::LogRecorder log;
        Settings& s = engine().provide<Settings>(std::make_unique<Settings>(path));

        ASSERT_TRUE(s.keepingProblem().has_value());
        EXPECT_THAT(s.keepingProblem()->toStdString(), ::testing::HasSubstr(place.why));
        EXPECT_EQ(log.lines.filter(QStringLiteral("Settings will not be kept after this run")).size(), 1);
        // The run goes on with them in memory.
        s.setRememberMe(true);
        s.saveMuteSettingsTo(true);
        EXPECT_TRUE(s.rememberMe());
        EXPECT_TRUE(s.isMuted());
        // The password is not filed under a name that will be forgotten.
        bool kept = true;
        s.saveCredentials({QStringLiteral("dave"), QStringLiteral("pw")}, [&](bool k) { kept = k; });
        EXPECT_FALSE(kept);
        EXPECT_TRUE(keychain.items.isEmpty());
        // The login still works for the rest of this run, from memory.
        EXPECT_EQ(s.credentials(), (Credentials{QStringLiteral("dave"), QStringLiteral("pw")}));
        // Said once; nothing on disk changed.
        EXPECT_EQ(log.lines.filter(QStringLiteral("Settings will not be kept after this run")).size(), 1);
        // keepingProblem() keeps answering for as long as the problem lasts, whereas
        // keepingProblemToTell() hands it out one time and is empty after that.
        EXPECT_EQ(s.keepingProblemToTell(), s.keepingProblem());
        EXPECT_EQ(s.keepingProblemToTell(), std::nullopt);
        EXPECT_EQ(QFileInfo(path).permissions(), permissions);
        // Lets the temporary folder be cleaned up; in the read-only case it could not delete its
        // contents otherwise.
        QFile::setPermissions(home.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The two rows with a real file must still hold the saved bytes. In the others the path is
        // still a directory, or was never created.
        if (QFileInfo(path).isFile()) {
            EXPECT_EQ(onDisk(), saved);
        } else {
            EXPECT_TRUE(QFileInfo(path).isDir() || !QFileInfo::exists(path));
        }
    }
}

TEST_F(SettingsTest, SettingsThatAreKeptSayNothing)
{
    EXPECT_EQ(settings().keepingProblem(), std::nullopt);
    EXPECT_EQ(settings().keepingProblemToTell(), std::nullopt);
    auto& keychain = installKeychain();
    settings().saveCredentials({QStringLiteral("erin"), QStringLiteral("pw")});
    // The counterpart to the failing places: when the name can be saved, the password is filed
    // under it.
    EXPECT_EQ(keychain.items.value(QStringLiteral("erin")), QStringLiteral("pw"));
}

TEST_F(SettingsTest, RulingSettingsThatCanNoLongerBeWrittenStayInMemoryFromThen)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QDir dir(home.path());
    const QString path = dir.filePath(QStringLiteral("config/settings.json"));
    tessaly::testing::LogRecorder log;
    Settings& s = engine().provide<Settings>(std::make_unique<Settings>(path));
    // The first save makes the config folder, which does not exist yet, and succeeds. The later
    // failure is therefore a change during the run and not a bad start.
    s.setLanguage(QStringLiteral("de"));
    ASSERT_EQ(s.keepingProblem(), std::nullopt);

    // The folder gives way to a file under the running client.
    ASSERT_TRUE(QDir(dir.filePath(QStringLiteral("config"))).removeRecursively());
    QFile blocker(dir.filePath(QStringLiteral("config")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // This save has to make the folder again and runs into the file that took its name, which is
    // when the problem is first noticed.
    s.setRememberMe(true);
    ASSERT_TRUE(s.keepingProblem().has_value());
    EXPECT_THAT(s.keepingProblem()->toStdString(), ::testing::HasSubstr("cannot be made"));
    EXPECT_TRUE(s.rememberMe());
    // The language was saved in a file that is gone by now, so it must come from memory.
    EXPECT_EQ(s.currentLanguage(), QStringLiteral("de"));
    s.saveMuteSettingsTo(true);
    EXPECT_TRUE(s.isMuted());
    // Two changes failed to reach the disk, yet the log mentions it once.
    EXPECT_EQ(log.lines.filter(QStringLiteral("Settings will not be kept after this run")).size(), 1);
}
