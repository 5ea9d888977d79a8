#pragma once

#include "engine/foundation/CasinoUrl.h"
#include "engine/foundation/Currency.h"
#include "engine/foundation/JsonReader.h"
#include "engine/foundation/Language.h"
#include "engine/foundation/SkinColors.h"
#include "engine/foundation/SkinRegisterField.h"
#include "engine/foundation/SupportedUIOrientation.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tessaly {

// Everything that differs from operator to operator and is known before the
// first connection: read once from "skin-configuration.json". Every key is
// optional; a missing key or a value of another kind gives the default below.
struct SkinConfiguration {
    struct HelpOption {
        QString name;
        QString redirectUrl;
        friend bool operator==(const HelpOption&, const HelpOption&) = default;
    };

    // The operator's addresses behind the lobby's help and support rows
    // ("SupportLinks"); "" for any the skin leaves out.
    struct SupportLinks {
        QString publicChat;
        QString webSite;
        QString twitter;
        QString contactEmail;
        QString help;
        friend bool operator==(const SupportLinks&, const SupportLinks&) = default;
    };

    QList<SkinRegisterField> registerFields;
    // The operator's number. The few ways one operator's skin differs from the
    // others are named below; nothing else compares it.
    qint64 skinName = 0;
    // Not in the file: the server announces them (Skin::updateCurrencies).
    QList<Currency> currencies;
    // Always true once loaded, whatever "Enterprise" says.
    bool compileEnterprise = true;
    bool showHistory = false;
    bool hideCurrency = false;
    bool mobileVerificationEnabled = false;
    bool governmentIDVerificationEnabled = false;
    bool p2pTransferEnabled = false;
    bool tip2StripEnabled = false;
    bool triomahaEnabled = false;
    bool mixOmahaEnabled = false;
    bool r2tEnabled = false;
    SupportedUIOrientation orientation = SupportedUIOrientation::all;
    bool portraitCustom = false;
    // The languages offered, in the file's order; unknown codes are dropped.
    QList<Language> languages;
    QString defaultLanguage = QStringLiteral("en");
    // The poker server's WebSocket address.
    QString sockerURL;
    // The base address of the web-service calls.
    QString assetURL;
    QString checkInName;
    std::optional<qint64> defaultCurrency;
    std::optional<QString> termsLink;
    bool hasCornerRadius = false;
    bool hasLobbyLinks = false;
    bool hasSkinSettings = false;
    bool hasCashier = false;
    std::optional<QList<HelpOption>> helpOptions;
    bool showCurrencyLocalization = false;
    SkinColors colors;
    QString fontMediumName;
    QString fontBoldName;
    bool hasWhiteDesign = false;
    bool hideRing = false;
    bool hideSNG = false;
    bool hideTourneys = false;
    bool hideSpinNGo = false;
    bool hidePointsAndUnlock = false;
    qint64 cardOptions = 0;
    qint64 tableOptions = 0;
    qint64 cardBgOptions = 0;
    QStringList themeOptions;
    QString defaultTheme;
    qint64 defaultCardSize = 1;
    qint64 bgOptions = 0;
    bool hasForgotPassword = false;
    qint64 defaultLobbyField = 0;
    bool hasExclusion = false;
    QString exclusionEmail;
    bool jumpToTables = true;
    // The most table windows open at once ("MaxTableWindows"): a server
    // pushing tables without end would otherwise open a window, and join, for
    // each of them.
    qint64 maxTableWindows = defaultMaxTableWindows;
    static constexpr qint64 defaultMaxTableWindows = 24;
    QString paypalDepositEmail;
    QString depositWebURL;
    bool hasBottomBlindAndNameLabel = false;
    QList<CasinoUrl> casinoUrls;
    SupportLinks supportLinks;
    bool showPotWithRakeAmount = false;
    // The colours table names are drawn in; fixed.
    QList<QColor> tableNameColors;

    SkinConfiguration();
    bool hasPortrait() const { return orientation != SupportedUIOrientation::landscape; }

    // ---- What an operator's number switches.
    // The login screen in its wide layout, in a wider window.
    bool wideLogin() const { return skinName == borderedOperator; }
    // Buttons and text fields drawn with a thin border instead of the skin's
    // button image.
    bool borderedControls() const { return skinName == borderedOperator; }
    // The lobby's poker tables sorted with the full ones first.
    bool fullTablesFirst() const { return skinName == borderedOperator; }
    // Control captions in the skin's text colour instead of white.
    bool skinColouredCaptions() const { return skinName == colouredCaptionsOperator; }
    // Currencies called "Club" (and "World" for the world currency).
    bool clubCurrencyNames() const { return skinName == clubOperator; }
    // The game settings offer the warning before folding.
    bool offersFoldWarning() const { return skinName != noFoldWarningOperator; }
    // The table window shows the user's hand strength under the table.
    bool showsTableHandStrength() const { return skinName != borderedOperator; }
    // Seats show opponents' hand strength at the showdown.
    bool showsOpponentsHandStrength() const { return skinName != bareTableOperator; }
    // The pre-actions offer the call-any box.
    bool offersCallAny() const { return skinName != bareTableOperator; }
    // The lobby picks its currency with a switch of its own beside the tabs.
    bool lobbyCurrencySwitch() const { return skinName == borderedOperator; }
    // The lobby header offers rakeback, with a notice while gifts wait.
    bool offersRakeback() const { return skinName == borderedOperator; }
    // The lobby's option titles in white and grey instead of the skin's accent.
    bool plainOptionTitles() const { return skinName == borderedOperator; }
    // Sign-up sends the "State" field's text as the referral code as well.
    bool stateIsReferralCode() const { return skinName == stateReferralOperator; }

    // Any value, null included; never fails.
    static SkinConfiguration fromJson(const JsonReader& json);

private:
    static constexpr qint64 borderedOperator = 113;
    static constexpr qint64 colouredCaptionsOperator = 142;
    static constexpr qint64 noFoldWarningOperator = 146;
    // Neither opponents' hand strength nor the call-any box at its tables.
    static constexpr qint64 bareTableOperator = 120;
    static constexpr qint64 stateReferralOperator = 115;
    static constexpr qint64 clubOperator = 9999;
};

} // namespace tessaly
