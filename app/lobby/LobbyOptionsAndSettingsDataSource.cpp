/*
 * Builds the section row's items and turns each one into the title shown. The items follow the
 * order of the tabs, so a change of order here must be matched there.
 */
#include "app/lobby/LobbyOptionsAndSettingsDataSource.h"

#include "engine/foundation/Localization.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/Skin.h"
#include "engine/foundation/TextHelpers.h"

namespace varnel {

QStringList LobbyOptionsAndSettingsDataSource::items()
{
    QStringList items{tessaly::clean(tessaly::LocalizationKeys::lobby()), tessaly::clean(tessaly::LocalizationKeys::settings()),
                      tessaly::clean(tessaly::LocalizationKeys::skinSettings())};
    // Index 1 puts the cashier between lobby and settings; without it settings moves up to that
    // place.
    if (tessaly::Skin::shared().config().hasCashier)
        items.insert(1, QStringLiteral("LABEL.CASHIER"));
    return items;
}

// Lowers the whole text, then raises a letter that opens the text or follows a space: "TABLE
// THEME" gives "Table Theme". A digit or bracket also ends the start of a word, so "2ND" gives
// "2nd".
QString LobbyOptionsAndSettingsDataSource::capitalised(const QString& text)
{
    QString result = text.toLower();
    bool start = true;
    for (QChar& c : result) {
        if (start && c.isLetter())
            c = c.toUpper();
        start = c.isSpace();
    }
    return result;
}

QString LobbyOptionsAndSettingsDataSource::title(const QString& item)
{
    // Title case is English's way: another language's table spells its
    // words as that language writes them ("Thème de la table", "Tisch-Design").
    const QString text = tessaly::clean(item);
    if (tessaly::Localization::shared().languageInUse() == tessaly::Localization::baseTableCode)
        return capitalised(text);
    return tessaly::TextHelpers::capitalizingFirstLetter(text);
}

} // namespace varnel
