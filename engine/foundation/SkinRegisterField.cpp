#include "engine/foundation/SkinRegisterField.h"

namespace tessaly {

std::optional<SkinRegisterField> SkinRegisterField::fromJson(const JsonReader& json)
{
    const auto id = json["field_id"].toWholeNumber();
    const auto mandatory = json["mandatory"].toOptionalBool();
    if (!id || !mandatory)
        return std::nullopt;
    SkinRegisterField field{*id, *mandatory, std::nullopt};
    // Qt's objects sort their keys: the skin puts them back in written order.
    if (const auto map = json["subfields"].toTextMap()) {
        field.subfields.emplace();
        for (auto it = map->begin(); it != map->end(); ++it)
            field.subfields->append({it.key(), it.value()});
    }
    return field;
}

} // namespace tessaly
