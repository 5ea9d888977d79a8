#include "engine/foundation/SkinColors.h"

#include "engine/foundation/ColorHelpers.h"

namespace tessaly {

SkinColors SkinColors::fromJson(const JsonReader& json)
{
    const auto color = [&json](const char* key) { return colorFromHex(json[key].toText()); };
    const QString accentText = json["accent_text"].toText();

    SkinColors colors;
    colors.inactiveTextColor = color("inactive_text");
    colors.accentText = colorFromHex(accentText);
    colors.accentColor = color("accent_color");
    colors.accentColor2 = color("accent_color_to");
    colors.bgDark = color("bgDark");
    colors.bgLight = color("bgLight");
    colors.linesDividers = color("linersDividers");
    colors.navigationSolid = color("navigationSolid");

    const QString outline = json["accent_gradient_outline"].toText();
    colors.accentOutlineColor = colorFromHex(outline.isEmpty() ? accentText : outline);

    // Only an empty text falls back on the accent text; a missing key or
    // another kind of value is read as it is (so missing gives black).
    const JsonReader cashier = json["cashier_accent"];
    const bool emptyText = cashier.isString() && cashier.toText().isEmpty();
    colors.cashierAccentColor = colorFromHex(emptyText ? accentText : cashier.toText());

    colors.textColor = color("text_color");
    return colors;
}

} // namespace tessaly
