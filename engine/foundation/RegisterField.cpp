/*
 * Turns one catalogue object into a RegisterField, complete or not at all.
 */
#include "engine/foundation/RegisterField.h"

namespace tessaly {

std::optional<RegisterField> RegisterField::fromJson(const JsonReader& json)
{
    const auto serverName = json["server_name"].toOptionalText();
    const auto placeholder = json["placeholder_string"].toOptionalText();
    const auto id = json["id"].toWholeNumber();
    // Tests presence, not value, so an id of 0 passes.
    if (!serverName || !placeholder || !id)
        return std::nullopt;
    return RegisterField{*serverName, *placeholder, *id};
}

} // namespace tessaly
