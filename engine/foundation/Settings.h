#pragma once

#include "engine/foundation/Currency.h"

#include <QSettings>
#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

namespace tessaly {

struct Credentials {
    QString user;
    QString pass;
    friend bool operator==(const Credentials&, const Credentials&) = default;
};

// The state kept between runs, one accessor per key. Values keep their types
// (JSON file); a key holding another type reads as missing. Passwords never
// reach the file: the login password goes to the keychain under the user
// name, the change-password screen's new password stays in memory.
// A file that cannot be read, or written, keeps the settings in memory for
// the run, and the reason is logged once and kept for the player to be told;
// a file that is there but cannot be read is never written over. A file that
// reads but holds no settings (truncated, garbage) is set aside beside it as
// "<name>.unreadable" and the settings start from their defaults; where it
// cannot be set aside they stay in memory.
class Settings {
public:
    // The file in the application's configuration folder.
    Settings();
    explicit Settings(const QString& filePath);
    // Kept in memory only, never written (fuzzers and benchmarks make an
    // engine per input, and a write per change would be most of their time).
    struct InMemory {};
    explicit Settings(InMemory);
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    static Settings& shared();
    static QString defaultFilePath();

    QString filePath() const { return filePath_; }
    // Why the settings will not outlive this run, or nothing.
    const std::optional<QString>& keepingProblem() const { return keepingProblem_; }
    // The same, only the first time it is asked for: the player is told once.
    std::optional<QString> keepingProblemToTell();
    // Where an unreadable file was set aside at start, the first time it is
    // asked for; nothing otherwise.
    std::optional<QString> setAsideToTell();
    // Set-aside files kept beside each other before one more is refused.
    static constexpr int maxSetAside = 20;

    // Counts the changes of the settings: what is worked out from them can
    // be kept while it stays the same.
    quint64 revision() const { return revision_; }

    // Typed reads for keys without an accessor of their own.
    std::optional<bool> boolValue(const QString& key) const;
    std::optional<qint64> integerValue(const QString& key) const;
    std::optional<QString> textValue(const QString& key) const;
    bool boolOrFalse(const QString& key) const { return boolValue(key).value_or(false); }
    void setValue(const QString& key, const QVariant& value);
    void remove(const QString& key);
    bool contains(const QString& key) const;
    // Forgets every key and the saved login (the server refused the session).
    void removeAll();

    // Login. The user name goes to the file, the password to the keychain
    // (done tells whether it was kept there; without a keychain service only
    // the user name is remembered). Within a run the pair stays in memory.
    // When the file cannot be kept, neither is the password: a keychain item
    // under a user name that is forgotten at quit would never be found again.
    void saveCredentials(const Credentials& credentials, std::function<void(bool passwordKept)> done = {});
    // The pair when both are known in this run (saved, or loaded from the
    // keychain), nothing otherwise.
    std::optional<Credentials> credentials() const;
    // Reads the saved user's password from the keychain into memory.
    void loadCredentials(std::function<void(std::optional<Credentials>)> done);
    void removeCredentials();
    // Whether the last keychain read found no keychain service to answer, so
    // only the user name could be remembered.
    bool passwordsUnavailable() const { return passwordsUnavailable_; }

    // The change-password screen's new password, kept in memory only.
    void setTempPassword(const QString& password) { tempPassword_ = password; }
    std::optional<QString> tempPassword() const { return tempPassword_; }
    void removeTempPassword() { tempPassword_.reset(); }

    void setRememberMe(bool value);
    bool rememberMe() const;
    void setFreshLogin(bool value);
    bool freshLogin() const;
    void setAppStateToLoggedIn(bool value);
    bool appStateLoggedIn() const;
    void setLanguage(const QString& code);
    // The stored language code, or the skin's default language.
    QString currentLanguage() const;
    void saveMuteSettingsTo(bool value);
    bool isMuted() const;
    void setAutoMuck(bool value);
    // True unless a boolean is stored.
    bool autoMuck() const;
    void saveR2T(bool value);
    bool R2T() const;
    void setJumpToTableTo(bool value);
    bool jumpToTableTurnedOn() const;
    void saveShowWinningAnimationTo(bool value);
    bool showWinningAnimation() const;
    void saveWarnWhenFoldingTo(bool value);
    bool warnWhenFolding() const;
    void saveVerticalAssistanceTo(bool value);
    bool verticalAsistance() const;
    void saveShowEmptySeatTo(bool value);
    bool showEmptySeat() const;
    void saveNeverRabbitHuntingTo(bool value);
    bool neverRabbitHunting() const;
    void storeServerIsUsingEmailVerification(bool value);
    bool isServerIsUsingEmailVerification() const;
    void setLoadingLobby(bool value);
    bool isLoadingLobby() const;
    void setUseLocalCurrency(bool value);
    bool isUsingLocalCurreny() const;
    void setDefaultCurrency(qint64 currencyId);
    // The skin's default currency from its list (the stored id is not read).
    std::optional<Currency> defaultCurrency() const;
    void useTheme(bool value);
    bool isUsingTheme() const;
    void setThemeTo(const QString& theme);
    std::optional<QString> selectedTheme() const;
    void setPortraitSetting(bool value);
    bool orientationIsPortrait() const { return false; }
    bool isVertical() const { return false; }
    bool isCustomPortrait() const { return false; }
    // Copies the skin's orientation into "isPortrait" ("all" leaves it).
    void setOrientation();

    // Run at every start: the preferences' defaults where none is stored, a
    // fresh session, the skin's orientation and theme.
    void appLaunched();
    // The preferences' defaults, written only where the player never set
    // one.
    void appDefaults();
    // At logout: a fresh session as at a start; every preference the player
    // set, the login and the language stay. Prints the keys before and after
    // (passwords hidden).
    void resetUserDefaults();

    // Private-tournament passwords: the one typed, then the one the server
    // accepted (kept for re-subscribing). Held for this run only, never in
    // the file.
    void setPasswordTryForTourney(qint64 tournamentId, const QString& pass);
    std::optional<QString> getPasswordTryForTourney(qint64 tournamentId) const;
    void setRealPasswordForTourney(qint64 tournamentId);
    void removeTempPassForTourney(qint64 tournamentId);
    std::optional<QString> getRealPasswordForTourney(qint64 tournamentId) const;

private:
    void write(const QString& key, const QVariant& value);
    void printEntries() const;
    // Tournament passwords an earlier version wrote to the file move to
    // memory and leave the file.
    void takeTourneyPasswordsFromFile();

    // From now on the settings live in memory only (what the file held is
    // kept); logs why, the first time.
    void keepInMemory(const QString& why);
    // Moves the unreadable file to a free "<name>.unreadable" name.
    bool setAside();

    QString filePath_;
    // The file, or nothing when kept in memory.
    std::unique_ptr<QSettings> store_;
    std::optional<QString> keepingProblem_;
    bool keepingProblemTold_ = false;
    std::optional<QString> setAsidePath_;
    bool passwordsUnavailable_ = false;
    bool setAsideTold_ = false;
    QVariantMap memory_;
    // The values read since the last change: a table window reads the same
    // few keys at each paint, and QSettings locks and normalises each key.
    mutable QHash<QString, QVariant> read_;
    // Unique among all settings objects of the run.
    static quint64 nextRevision();
    quint64 revision_ = nextRevision();
    QVariant stored(const QString& key) const;
    void erase(const QString& key);
    void flush();
    // What was read may be stale now.
    void changedStore();
    // The login of this run; the password is never written to the file.
    std::optional<Credentials> remembered_;
    std::optional<QString> tempPassword_;
    QHash<qint64, QString> tourneyPasswordTries_;
    QHash<qint64, QString> tourneyPasswords_;
    // Keychain answers may come after this object is gone.
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

} // namespace tessaly
