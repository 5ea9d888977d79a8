/*
 * Lists the choices of the table-look settings and turns a chosen index path into an image name.
 * The section picks a base name, and item + 1 is appended unless a theme is in use. Final lookups
 * go through TextHelpers, which puts a themed or custom image first when one exists. Settings is
 * asked on each call, so switching themes changes the next answer.
 */
#include "engine/foundation/SkinHeaderSection.h"

#include "engine/foundation/Localization.h"
#include "engine/foundation/Settings.h"
#include "engine/foundation/Skin.h"
#include "engine/foundation/TextHelpers.h"

namespace tessaly {

namespace {

// Item 0 of "table" gives "table_1".
QString numbered(const QString& base, const IndexPath& indexPath)
{
    return base + u'_' + QString::number(indexPath.item + 1);
}

} // namespace

QList<SkinHeaderSection> SkinHeaderSection::generate()
{
    // The entries stand in the order of Index, so a position in the list equals its enum value;
    // keep both in step. Card size takes no count from the skin: it has 3 choices.
    const SkinConfiguration& config = Skin::shared().config();
    return {
        {clean(QStringLiteral("TEXT.DECK")), QImage(), config.cardOptions},
        {clean(QStringLiteral("TEXT.TABLE")), QImage(), config.tableOptions},
        {clean(QStringLiteral("TEXT.CARDSBACK")), QImage(), config.cardBgOptions},
        {clean(QStringLiteral("TEXT.BACKGROUND")), QImage(), config.bgOptions},
        {clean(QStringLiteral("Card Size")), QImage(), 3},
    };
}

QString SkinHeaderSection::nameForItemAtIP(const IndexPath& indexPath)
{
    // With themes on, the theme decides the look of sections 1 to 3, not the
    // chosen item.
    const bool useTheme = Settings::shared().isUsingTheme();
    switch (indexPath.section) {
    case deck:
        // The deck keeps its chosen number even with a theme on.
        return numbered(QStringLiteral("c2"), indexPath);
    case table:
        return useTheme ? TextHelpers::themed(QStringLiteral("table")) : numbered(QStringLiteral("table"), indexPath);
    case cardBack:
        return useTheme ? TextHelpers::themed(QStringLiteral("card_back"))
                        : numbered(QStringLiteral("card_back"), indexPath);
    default:
        return useTheme ? TextHelpers::themed(TextHelpers::mac(QStringLiteral("table_background")))
                        : numbered(TextHelpers::mac(QStringLiteral("table_background")), indexPath);
    }
}

QString SkinHeaderSection::previewNameForItemAtIP(const IndexPath& indexPath)
{
    QString base;
    switch (indexPath.section) {
    case deck:
        base = QStringLiteral("c2_table");
        break;
    case table:
        base = QStringLiteral("table");
        break;
    case cardBack:
        base = QStringLiteral("card_back");
        break;
    default:
        base = QStringLiteral("table_background");
        break;
    }
    // Without a theme, item 1 of the table section gives "custom_table_2" if that image exists,
    // otherwise "table_2".
    if (!Settings::shared().isUsingTheme())
        return TextHelpers::custom(numbered(base, indexPath));
    if (indexPath.section == deck)
        return QStringLiteral("c2_table_1");
    return TextHelpers::themed(base);
}

} // namespace tessaly
