#include "engine/foundation/SkinRegisterField.h"

namespace tessaly {

std::optional<SkinRegisterField> SkinRegisterField::fromJson(const JsonReader& json)
{
    const auto id = json["field_id"].toWholeNumber();
    const auto mandatory = json["mandatory"].toOptionalBool();
    if (!id || !mandatory)
        return std::nullopt;
    return SkinRegisterField{*id, *mandatory, json["subfields"].toTextMap()};
}

} // namespace tessaly
