/*
 * Turns the operator's JSON into a SkinConfiguration. fromJson fills a default-constructed object
 * key by key and leaves lists and the orientation to the helpers before it, which drop an unusable
 * entry and keep the others. Problems show up in the log at most, so the caller gets a complete
 * object whatever the file holds. Two members do not come from the JSON: the currencies stay empty
 * until the server announces them, and the table name colours are set by the constructor.
 */
#include "engine/foundation/SkinConfiguration.h"

#include "engine/foundation/ColorHelpers.h"
#include "engine/foundation/Logger.h"

namespace tessaly {

namespace {

// The helpers are free functions without an object to name in the log, so the type supplies the
// name.
void logLine(const QString& line) { debugPrintPretty(runtimeClassName(typeid(SkinConfiguration)), line); }

QList<SkinRegisterField> readRegisterFields(const JsonReader& json)
{
    QList<SkinRegisterField> fields;
    for (const JsonReader& entry : json.toObjectList().value_or(QList<JsonReader>{})) {
        if (auto field = SkinRegisterField::fromJson(entry))
            fields.append(*field);
        else
            logLine(QStringLiteral("skipped a register_fields entry without field_id or mandatory"));
    }
    return fields;
}

// An entry that lacks a key cannot make a link; such an entry is skipped
// rather than dropping the operator's other links.
std::optional<QList<SkinConfiguration::HelpOption>> readHelpOptions(const JsonReader& json)
{
    // Nothing is returned when there is no readable list, which stays distinct from a list whose
    // entries were all skipped. The other list readers here turn both cases into an empty list.
    const auto entries = json.toTextObjectList();
    if (!entries)
        return std::nullopt;
    QList<SkinConfiguration::HelpOption> options;
    for (const auto& entry : *entries) {
        // Only the presence of the keys is checked: an entry whose name is "" still becomes an
        // option.
        if (entry.contains(QStringLiteral("name")) && entry.contains(QStringLiteral("redirectUrl")))
            options.append({entry.value(QStringLiteral("name")), entry.value(QStringLiteral("redirectUrl"))});
        else
            logLine(QStringLiteral("skipped a HelpOptions entry without name or redirectUrl"));
    }
    return options;
}

QList<CasinoUrl> readCasinoUrls(const JsonReader& json)
{
    QList<CasinoUrl> urls;
    for (const auto& entry : json.toTextObjectList().value_or(QList<QMap<QString, QString>>{})) {
        const QString type = QStringLiteral("Type"), name = QStringLiteral("Name"), url = QStringLiteral("Url");
        // All three keys must be present, though their texts may be empty. The values are passed
        // by position, so type, name and url have to stay in this order.
        if (entry.contains(type) && entry.contains(name) && entry.contains(url))
            urls.append({entry.value(type), entry.value(name), entry.value(url)});
        else
            logLine(QStringLiteral("skipped a CasinoUrls entry without Type, Name or Url"));
    }
    return urls;
}

QList<Language> readLanguages(const JsonReader& json)
{
    QList<Language> languages;
    for (const QString& code : json.toTextList().value_or(QStringList{})) {
        // A code that fromRawValue does not know is dropped without a log line, unlike the skipped
        // entries above. Repeats are kept: a code listed twice appears twice.
        if (auto language = fromRawValue<Language>(code))
            languages.append(*language);
    }
    return languages;
}

SupportedUIOrientation readOrientation(const JsonReader& json)
{
    const qint64 raw = json.toInt();
    // A refused number falls back on all, for which hasPortrait() is true, so an unknown value
    // does not take portrait away.
    if (auto orientation = supportedUIOrientationFrom(raw))
        return *orientation;
    logLine(QStringLiteral("Orientation %1 is unknown, all orientations are kept").arg(raw));
    return SupportedUIOrientation::all;
}

} // namespace

// Each configuration starts with these seven colours, the ones made by fromJson included, because
// no key replaces them.
SkinConfiguration::SkinConfiguration()
{
    for (const char* hex : {"ffffff", "e73c3c", "f4da2a", "2764ff", "8fcc25", "843b70", "28edd1"})
        tableNameColors.append(colorFromHex(QString::fromLatin1(hex)));
}

SkinConfiguration SkinConfiguration::fromJson(const JsonReader& json)
{
    // Nearly all members are overwritten below even when their key is missing, so changing an
    // initialiser in the header is not enough: the fallbacks "en", 1 and true are repeated here
    // and must be changed with it. maxTableWindows is different, as it is assigned only for a
    // bound above zero; with 0 or no key it keeps the header's 24.
    SkinConfiguration c;
    c.registerFields = readRegisterFields(json["register_fields"]);
    c.skinName = json["SkinName"].toInt();
    c.showHistory = json["ShowHistory"].toBool();
    c.hideCurrency = json["HideCurrency"].toBool();
    c.mobileVerificationEnabled = json["MobileVerificationEnabled"].toBool();
    c.governmentIDVerificationEnabled = json["GovernmentIDVerificationEnabled"].toBool();
    c.p2pTransferEnabled = json["P2PTransferEnabled"].toBool();
    c.tip2StripEnabled = json["Tip2StripEnabled"].toBool();
    c.triomahaEnabled = json["TriomahaEnabled"].toBool();
    c.mixOmahaEnabled = json["MixOmahaEnabled"].toBool();
    c.r2tEnabled = json["R2TEnabled"].toBool();
    c.orientation = readOrientation(json["Orientation"]);
    c.portraitCustom = json["PortraitCustom"].toBool();
    c.languages = readLanguages(json["Languages"]);
    c.defaultLanguage = json["DefaultLanguage"].toOptionalText().value_or(QStringLiteral("en"));
    c.sockerURL = json["SockerURL"].toText();
    c.assetURL = json["AssetURL"].toText();
    c.checkInName = json["CheckInName"].toText();
    // Kept optional so that a skin naming no currency is not taken for one naming id 0;
    // Skin::updateCurrencies then uses the first currency announced.
    c.defaultCurrency = json["DefaultCurrency"].toOptionalInt();
    c.termsLink = json["TermsLink"].toOptionalText();
    c.hasCornerRadius = json["HasCornerRadius"].toBool();
    c.hasLobbyLinks = json["hasLobbyLinks"].toBool();
    c.hasSkinSettings = json["ShowSkinSettings"].toBool();
    c.hasCashier = json["CashierEnabled"].toBool();
    c.helpOptions = readHelpOptions(json["HelpOptions"]);
    c.showCurrencyLocalization = json["ShowCurrencyLocalization"].toBool();
    c.colors = SkinColors::fromJson(json["Colors"]);
    // Key and member names differ here, as they do for several others such as CashierEnabled and
    // CardBackOptions. The key is what skin files contain, so renaming a member must leave it
    // alone.
    c.fontMediumName = json["FontRegular"].toText();
    c.fontBoldName = json["FontBold"].toText();
    c.hasWhiteDesign = json["hasWhiteDesign"].toBool();
    c.hideRing = json["HideRing"].toBool();
    c.hideSNG = json["HideSNG"].toBool();
    c.hideTourneys = json["HideTourney"].toBool();
    c.hideSpinNGo = json["HideSpinNGo"].toBool();
    c.hidePointsAndUnlock = json["hidePointsAndUnlock"].toBool();
    c.cardOptions = json["CardOptions"].toInt();
    c.tableOptions = json["TableOptions"].toInt();
    c.cardBgOptions = json["CardBackOptions"].toInt();
    c.themeOptions = json["Themes"].toTextList().value_or(QStringList{});
    c.defaultTheme = json["DefaultTheme"].toText();
    // Only a missing or unusable value gives 1; a 0 written in the file is kept.
    c.defaultCardSize = json["DefaultCardSize"].toOptionalInt().value_or(1);
    c.bgOptions = json["BackgroundOptions"].toInt();
    c.hasForgotPassword = json["hasForgotPassword"].toBool();
    c.defaultLobbyField = json["DefaultLobbyField"].toInt();
    c.hasExclusion = json["hasExclusion"].toBool();
    c.exclusionEmail = json["ExclusionEmail"].toText();
    // Read as optional because a missing key means on here, whereas plain toBool() would turn it
    // off.
    c.jumpToTables = json["JumpToTableEnabled"].toOptionalBool().value_or(true);
    // A bound of none or fewer would leave no window to play in.
    if (const std::optional<qint64> bound = json["MaxTableWindows"].toOptionalInt(); bound && *bound > 0)
        c.maxTableWindows = *bound;
    c.paypalDepositEmail = json["paypalDepositEmail"].toText();
    c.depositWebURL = json["depositWebURL"].toText();
    c.hasBottomBlindAndNameLabel = json["hasBottomBlindAndNameLabel"].toBool();
    c.casinoUrls = readCasinoUrls(json["CasinoUrls"]);
    const JsonReader links = json["SupportLinks"];
    // Filled by position: all five members are QString, so a swapped pair would compile and put an
    // address behind the wrong row. Without a "SupportLinks" object each of them is "".
    c.supportLinks = {links["publicChat"].toText(), links["webSite"].toText(), links["twitter"].toText(),
                      links["contactEmail"].toText(), links["help"].toText()};
    c.showPotWithRakeAmount = json["ShowPotWithRakeAmount"].toBool();
    // The "Enterprise" key is read by older skins but every build is the
    // enterprise one.
    c.compileEnterprise = true;
    return c;
}

} // namespace tessaly
