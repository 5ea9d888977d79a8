/*
 * Keeps the player's preferences and user name between runs in a JSON file, and falls back to
 * memory when that file cannot be read or written. Typed reads go through stored(), which caches;
 * changes go to store_ or, when it is null, to memory_, then pass changedStore() and flush(). A
 * flush can end in keepInMemory(), after which store_ stays null, so code must test it again after
 * a write. The login password goes to the Keychain under the user name held here, while tournament
 * passwords are held in this object's two maps and not written to the file.
 */
#include "engine/foundation/Settings.h"

#include "engine/foundation/Engine.h"
#include "engine/foundation/JsonSettingsFormat.h"
#include "engine/foundation/Keychain.h"
#include "engine/foundation/Logger.h"
#include "engine/foundation/SettingsKeys.h"
#include "engine/foundation/Skin.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <utility>

namespace tessaly {

namespace K = SettingsKeys;

namespace {

Keychain* installedKeychain()
{
    return Engine::exists() ? Engine::current().find<Keychain>() : nullptr;
}

bool isSecretKey(const QString& key)
{
    return key == K::password || key.startsWith(K::tempTourneyPassPrefix) || key.startsWith(K::realTourneyPassPrefix);
}

void log(const QString& message)
{
    debugPrintPretty(QStringLiteral("tessaly.Settings"), message);
}

// Why a settings file that is there cannot be read, or nothing.
std::optional<QString> unreadable(const QString& path)
{
    if (!QFileInfo::exists(path))
        return std::nullopt;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return path + QStringLiteral(" cannot be read (") + file.errorString() + u')';
}

// Why the settings file cannot be written, as near as the system tells.
QString unwritable(const QString& path)
{
    const QFileInfo info(path);
    if (info.exists()) {
        // Opened without truncating: nothing of it is lost.
        QFile file(path);
        if (!file.open(QIODevice::ReadWrite))
            return path + QStringLiteral(" cannot be written (") + file.errorString() + u')';
        return path + QStringLiteral(" cannot be written");
    }
    const QString folder = info.absolutePath();
    if (!QDir().mkpath(folder))
        return QStringLiteral("the folder ") + folder + QStringLiteral(" cannot be made");
    // The X's are replaced to make a unique name, so the probe cannot hit an existing file; it is
    // deleted when it goes out of scope.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral("settings-XXXXXX")));
    if (!probe.open())
        return QStringLiteral("nothing can be written in ") + folder + QStringLiteral(" (") + probe.errorString() + u')';
    return path + QStringLiteral(" cannot be written");
}

} // namespace

Settings::Settings()
    : Settings(defaultFilePath())
{
}

// Three checks in order: the file can be opened, it parses, it can be written. If the first or the
// last fails, the run goes on in memory, in the last case with the values already read. A file
// that does not parse is moved away and a new store takes its path.
Settings::Settings(const QString& filePath) : filePath_(filePath)
{
    if (const std::optional<QString> why = unreadable(filePath)) {
        keepInMemory(*why);
        return;
    }
    store_ = std::make_unique<QSettings>(filePath, jsonSettingsFormat());
    if (store_->status() == QSettings::FormatError) {
        // Truncated or garbage: the player's login and preferences may still
        // be read out of it by hand, so it is set aside, never written over.
        store_.reset();
        // The store is closed by now, so it cannot write to the path during the rename, and
        // keepInMemory() finds nothing to copy.
        if (!setAside()) {
            keepInMemory(filePath + QStringLiteral(" cannot be read as settings and cannot be set aside"));
            return;
        }
        store_ = std::make_unique<QSettings>(filePath, jsonSettingsFormat());
    }
    // Comes before the writability check: keepInMemory() copies every key of the store, and the
    // tournament passwords must not be among them.
    takeTourneyPasswordsFromFile();
    if (!store_->isWritable())
        keepInMemory(unwritable(filePath));
}

// Leaves store_ null without a keepingProblem_, so there is nothing to tell the player and
// saveCredentials() still turns to the keychain.
Settings::Settings(InMemory) {}

Settings::~Settings() = default;

QVariant Settings::stored(const QString& key) const
{
    if (const auto known = read_.constFind(key); known != read_.constEnd())
        return *known;
    // A missing key gives an invalid QVariant, which is cached as well, so repeated misses do not
    // reach the store.
    QVariant value = store_ ? store_->value(key) : memory_.value(key);
    // Keys carry tournament ids: the memory stays bounded.
    if (read_.size() >= 1024)
        read_.clear();
    read_.insert(key, value);
    return value;
}

quint64 Settings::nextRevision()
{
    // One counter serves all Settings objects, so a revision given to one is not given to another.
    static quint64 last = 0;
    return ++last;
}

// Has to follow every change of a value; without it stored() would go on returning the old one
// from read_.
void Settings::changedStore()
{
    read_.clear();
    revision_ = nextRevision();
}

// Does not flush, so removeCredentials() can drop two keys with one sync.
void Settings::erase(const QString& key)
{
    if (store_)
        store_->remove(key);
    else
        memory_.remove(key);
    changedStore();
}

void Settings::flush()
{
    if (!store_)
        return;
    store_->sync();
    // A sync also reads what another instance wrote to the file.
    changedStore();
    // The file went away under the run (its folder made read-only, a full
    // disk): what the run changes stays in memory.
    if (store_->status() == QSettings::AccessError)
        keepInMemory(unwritable(filePath_));
}

// Moves the run from the file to memory. When it is called again, the first reason stands and the
// later one is neither kept nor logged.
void Settings::keepInMemory(const QString& why)
{
    if (store_) {
        // Copied before the store goes, changes that could not be written included, so stored()
        // gives the same answers afterwards.
        for (const QString& key : store_->allKeys())
            memory_.insert(key, store_->value(key));
        store_.reset();
    }
    if (keepingProblem_)
        return;
    keepingProblem_ = why;
    log(QStringLiteral("Settings will not be kept after this run: ") + why +
        QStringLiteral(". They are kept in memory until the client quits."));
}

bool Settings::setAside()
{
    QString aside = filePath_ + QStringLiteral(".unreadable");
    // With ".unreadable" and ".unreadable.2" taken, the next name tried is ".unreadable.3", and so
    // on up to maxSetAside.
    for (int n = 2; QFileInfo::exists(aside) && n <= maxSetAside; ++n)
        aside = filePath_ + QStringLiteral(".unreadable.") + QString::number(n);
    // The loop can also end on a name that is taken, hence the second look. On false the settings
    // file is still in its place.
    if (QFileInfo::exists(aside) || !QFile::rename(filePath_, aside))
        return false;
    setAsidePath_ = aside;
    log(QStringLiteral("The settings file cannot be read as settings: it was kept as ") + aside +
        QStringLiteral(" and the settings start from their defaults."));
    return true;
}

std::optional<QString> Settings::setAsideToTell()
{
    if (!setAsidePath_ || setAsideTold_)
        return std::nullopt;
    setAsideTold_ = true;
    return setAsidePath_;
}

// Gives the reason once, then nothing. A later flush() can still find a problem, so an early empty
// answer does not settle it for the run.
std::optional<QString> Settings::keepingProblemToTell()
{
    if (!keepingProblem_ || keepingProblemTold_)
        return std::nullopt;
    keepingProblemTold_ = true;
    return keepingProblem_;
}

Settings& Settings::shared()
{
    return Engine::current().service<Settings>();
}

QString Settings::defaultFilePath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
        .filePath(QStringLiteral("settings.json"));
}

// The stored type must match: the text "true" is no bool and gives nothing, which leaves the
// default to the caller.
std::optional<bool> Settings::boolValue(const QString& key) const
{
    const QVariant value = stored(key);
    if (value.typeId() != QMetaType::Bool)
        return std::nullopt;
    return value.toBool();
}

// Takes the three integer types listed; a double gives nothing, even a whole one such as 3.0.
std::optional<qint64> Settings::integerValue(const QString& key) const
{
    const QVariant value = stored(key);
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
        return value.toLongLong();
    default:
        return std::nullopt;
    }
}

std::optional<QString> Settings::textValue(const QString& key) const
{
    const QVariant value = stored(key);
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

void Settings::setValue(const QString& key, const QVariant& value)
{
    write(key, value);
}

void Settings::write(const QString& key, const QVariant& value)
{
    if (store_)
        store_->setValue(key, value);
    else
        memory_.insert(key, value);
    // Needed here although flush() calls it too: flush() returns early when the values live in
    // memory.
    changedStore();
    flush();
}

void Settings::remove(const QString& key)
{
    erase(key);
    flush();
}

bool Settings::contains(const QString& key) const
{
    return store_ ? store_->contains(key) : memory_.contains(key);
}

void Settings::removeAll()
{
    // The keychain item would otherwise outlive the only record of its name.
    removeCredentials();
    if (store_)
        store_->clear();
    memory_.clear();
    changedStore();
    flush();
    tempPassword_.reset();
}

// The user name goes to the settings, the password to the keychain. done may be empty; it gets
// false at once when the password cannot be filed, otherwise it waits for the keychain's answer.
void Settings::saveCredentials(const Credentials& credentials, std::function<void(bool)> done)
{
    write(K::username, credentials.user);
    // A password written by an older build must not linger in the file.
    remove(K::password);
    // Held whatever the keychain answers, so credentials() works for this run even when the
    // password is not kept.
    remembered_ = credentials;
    // Tested after the writes above, since their flush() may be what finds that the file cannot be
    // written.
    if (keepingProblem_) {
        log(QStringLiteral("The password is not put in the keychain: the user name it would be filed under "
                           "cannot be kept"));
        if (done)
            done(false);
        return;
    }
    Keychain* keychain = installedKeychain();
    if (!keychain) {
        log(QStringLiteral("No keychain: only the user name is remembered"));
        if (done)
            done(false);
        return;
    }
    // The callback captures done and not this, so it does not depend on the Settings object still
    // being there.
    keychain->writePassword(credentials.user, credentials.pass, [done = std::move(done)](const Keychain::Result& result) {
        const bool kept = result.status == Keychain::Status::ok;
        if (!kept)
            log(QStringLiteral("The password was not kept in the keychain: ") + result.errorText);
        if (done)
            done(kept);
    });
}

// Name and password must belong together: if the stored user name has changed since, for example
// through a sync that read another instance's write, the remembered password is not given out.
std::optional<Credentials> Settings::credentials() const
{
    const std::optional<QString> user = textValue(K::username);
    if (!user || !remembered_ || remembered_->user != *user)
        return std::nullopt;
    return remembered_;
}

// done must not be empty, as it is called without a test: at once when there is no user or no
// keychain, otherwise from the keychain's answer.
void Settings::loadCredentials(std::function<void(std::optional<Credentials>)> done)
{
    const std::optional<QString> user = textValue(K::username);
    Keychain* keychain = installedKeychain();
    if (!user || !keychain) {
        passwordsUnavailable_ = user && !keychain;
        done(credentials());
        return;
    }
    keychain->readPassword(*user, [this, life = std::weak_ptr<int>(life_), user = *user,
                                   done = std::move(done)](const Keychain::Result& result) {
        // The weak pointer expires with this object; after that no member may be touched, and done
        // is not called.
        if (life.expired())
            return;
        passwordsUnavailable_ = result.status == Keychain::Status::unavailable;
        // The name is read again because another user may have been saved while the keychain was
        // answering; the late secret would then overwrite the newer remembered_.
        if (result.status == Keychain::Status::ok && result.secret && textValue(K::username) == user)
            remembered_ = Credentials{user, *result.secret};
        else if (result.status != Keychain::Status::ok)
            log(QStringLiteral("No saved password for the last user: ") + result.errorText);
        done(credentials());
    });
}

void Settings::removeCredentials()
{
    // Read before the erase, because the keychain item is filed under this name.
    const std::optional<QString> user = textValue(K::username);
    if (!user)
        return;
    erase(K::username);
    erase(K::password);
    flush();
    remembered_.reset();
    if (Keychain* keychain = installedKeychain())
        keychain->removePassword(*user, {});
}

void Settings::setRememberMe(bool value) { write(K::rememberLoginCredentials, value); }
bool Settings::rememberMe() const { return boolOrFalse(K::rememberLoginCredentials); }
void Settings::setFreshLogin(bool value) { write(K::freshLogin, value); }
bool Settings::freshLogin() const { return boolOrFalse(K::freshLogin); }
void Settings::setAppStateToLoggedIn(bool value) { write(K::appState, value); }
bool Settings::appStateLoggedIn() const { return boolOrFalse(K::appState); }
void Settings::setLanguage(const QString& code) { write(K::appLanguage, code); }
QString Settings::currentLanguage() const
{
    // The skin's language is a fallback and is not stored, so a changed skin default takes effect
    // as long as no language has been set.
    return textValue(K::appLanguage).value_or(Skin::shared().config().defaultLanguage);
}

void Settings::saveMuteSettingsTo(bool value) { write(K::muteSettings, value); }
bool Settings::isMuted() const { return boolOrFalse(K::muteSettings); }
void Settings::setAutoMuck(bool value) { write(K::autoMuck, value); }
bool Settings::autoMuck() const { return boolValue(K::autoMuck).value_or(true); }
void Settings::saveR2T(bool value) { write(K::r2t, value); }
bool Settings::R2T() const { return boolOrFalse(K::r2t); }
void Settings::setJumpToTableTo(bool value) { write(K::jumpToTable, value); }
bool Settings::jumpToTableTurnedOn() const { return boolOrFalse(K::jumpToTable); }
void Settings::saveShowWinningAnimationTo(bool value) { write(K::showWinningAnimation, value); }
bool Settings::showWinningAnimation() const { return boolOrFalse(K::showWinningAnimation); }
void Settings::saveWarnWhenFoldingTo(bool value) { write(K::warnWhenFolding, value); }
bool Settings::warnWhenFolding() const { return boolOrFalse(K::warnWhenFolding); }
void Settings::saveVerticalAssistanceTo(bool value) { write(K::showCallValue, value); }
bool Settings::verticalAsistance() const { return boolOrFalse(K::showCallValue); }
void Settings::saveShowEmptySeatTo(bool value) { write(K::showEmptySeat, value); }
bool Settings::showEmptySeat() const { return boolOrFalse(K::showEmptySeat); }
void Settings::saveNeverRabbitHuntingTo(bool value) { write(K::neverRabbitHunting, value); }
bool Settings::neverRabbitHunting() const { return boolOrFalse(K::neverRabbitHunting); }
void Settings::storeServerIsUsingEmailVerification(bool value) { write(K::serverNeedsEmailVerification, value); }
bool Settings::isServerIsUsingEmailVerification() const { return boolOrFalse(K::serverNeedsEmailVerification); }
void Settings::setLoadingLobby(bool value) { write(K::lobbyLoading, value); }
bool Settings::isLoadingLobby() const { return boolOrFalse(K::lobbyLoading); }
void Settings::setUseLocalCurrency(bool value) { write(K::localCurrency, value); }
bool Settings::isUsingLocalCurreny() const { return boolOrFalse(K::localCurrency); }
void Settings::setDefaultCurrency(qint64 currencyId) { write(K::defaultCurrency, currencyId); }
std::optional<Currency> Settings::defaultCurrency() const
{
    const std::optional<qint64> id = Skin::shared().config().defaultCurrency;
    if (!id)
        return std::nullopt;
    return Skin::shared().currencyWithID(*id);
}

void Settings::useTheme(bool value) { write(K::appUseTheme, value); }
bool Settings::isUsingTheme() const { return boolOrFalse(K::appUseTheme); }
void Settings::setThemeTo(const QString& theme) { write(K::selectedTheme, theme); }
std::optional<QString> Settings::selectedTheme() const { return textValue(K::selectedTheme); }
void Settings::setPortraitSetting(bool value) { write(K::isPortrait, value); }

void Settings::setOrientation()
{
    switch (Skin::shared().config().orientation) {
    case SupportedUIOrientation::portrait:
        setPortraitSetting(true);
        break;
    case SupportedUIOrientation::landscape:
        setPortraitSetting(false);
        break;
    // Both ways are allowed, so the stored value is left as it is.
    case SupportedUIOrientation::all:
        break;
    }
}

void Settings::appLaunched()
{
    // A first run reads the preferences' defaults, not a missing key's false.
    appDefaults();
    setAppStateToLoggedIn(false);
    setFreshLogin(true);
    setOrientation();
    const SkinConfiguration& skin = Skin::shared().config();
    // A skin with a default theme sets it at each launch, over the player's choice. Without one
    // the choice stands, unless the skin offers no themes: then theming is turned off, but the
    // stored theme name stays.
    if (!skin.defaultTheme.isEmpty()) {
        useTheme(true);
        setThemeTo(skin.defaultTheme);
    } else if (isUsingTheme() && skin.themeOptions.isEmpty()) {
        useTheme(false);
    }
}

void Settings::appDefaults()
{
    // Only what the player never set: his choices are his until he changes
    // them, a logout included.
    const std::pair<QString, QVariant> defaults[] = {
        {K::showWinningAnimation, true},
        {K::warnWhenFolding, true},
        {K::showCallValue, false},
        {K::showEmptySeat, false},
        {K::muteSettings, false},
        {K::r2t, false},
        {K::dontShowPopup, false},
        {K::autoMuck, false},
        {K::deckSetting, qint64{1}},
        {K::tableSetting, qint64{1}},
        {K::cardsBackSetting, qint64{1}},
        {K::backgroundSetting, qint64{1}},
        {K::cardSizeSetting, Skin::shared().config().defaultCardSize + 1},
    };
    // A false the player chose counts as present and stays. Each missing key is written with its
    // own sync, so an empty store takes thirteen. The card size is stored one above the skin's
    // number: 2 becomes 3.
    for (const auto& [key, value] : defaults)
        if (!contains(key))
            write(key, value);
}

void Settings::printEntries() const
{
    for (const QString& key : store_ ? store_->allKeys() : memory_.keys()) {
        const QString shown = isSecretKey(key) ? QStringLiteral("<hidden>") : stored(key).toString();
        debugPrintPretty(this, key + QStringLiteral(" = ") + shown + u' ');
    }
}

// Erases no key: between the two listings appLaunched() fills in the preferences that are missing
// and sets its launch values again.
void Settings::resetUserDefaults()
{
    debugPrintPretty(this, QStringLiteral("Should reset user defaults: Previous was"));
    printEntries();
    appLaunched();
    debugPrintPretty(this, QStringLiteral("AFTER RESET user defaults is"));
    printEntries();
}

// Needs a store_. Passwords found in the file move to the two maps, so they serve this run and
// leave the file.
void Settings::takeTourneyPasswordsFromFile()
{
    bool taken = false;
    for (const QString& key : store_->allKeys()) {
        const bool typed = key.startsWith(K::tempTourneyPassPrefix);
        if (!typed && !key.startsWith(K::realTourneyPassPrefix))
            continue;
        bool ok = false;
        const qint64 id = key.mid((typed ? K::tempTourneyPassPrefix : K::realTourneyPassPrefix).size()).toLongLong(&ok);
        const QVariant value = store_->value(key);
        if (ok && value.typeId() == QMetaType::QString)
            (typed ? tourneyPasswordTries_ : tourneyPasswords_).insert(id, value.toString());
        // Removed even when the id or the value could not be used. allKeys() returned a list of
        // its own, so removing does not disturb the loop.
        store_->remove(key);
        changedStore();
        taken = true;
    }
    // Synced directly and not through flush(), which would reset store_ on an access error while
    // the constructor still uses it after this call.
    if (taken)
        store_->sync();
}

void Settings::setPasswordTryForTourney(qint64 tournamentId, const QString& pass)
{
    tourneyPasswordTries_.insert(tournamentId, pass);
}

std::optional<QString> Settings::getPasswordTryForTourney(qint64 tournamentId) const
{
    if (const auto it = tourneyPasswordTries_.constFind(tournamentId); it != tourneyPasswordTries_.cend())
        return *it;
    return std::nullopt;
}

// Moves the typed password to those getRealPasswordForTourney() returns. With no try waiting it
// does nothing, so a password set earlier stays.
void Settings::setRealPasswordForTourney(qint64 tournamentId)
{
    const std::optional<QString> typed = getPasswordTryForTourney(tournamentId);
    if (!typed)
        return;
    tourneyPasswords_.insert(tournamentId, *typed);
    removeTempPassForTourney(tournamentId);
}

void Settings::removeTempPassForTourney(qint64 tournamentId)
{
    tourneyPasswordTries_.remove(tournamentId);
}

std::optional<QString> Settings::getRealPasswordForTourney(qint64 tournamentId) const
{
    if (const auto it = tourneyPasswords_.constFind(tournamentId); it != tourneyPasswords_.cend())
        return *it;
    return std::nullopt;
}

} // namespace tessaly
