#pragma once

#include "engine/foundation/JsonReader.h"

#include <QString>
#include <QtGlobal>

#include <optional>

namespace tessaly {

// One field of the sign-up catalogue ("registration_fields.json").
struct RegisterField {
    // The parameter name the sign-up request carries the value under.
    QString server_name;
    // Localisation key of the input's placeholder.
    QString placeholder_string;
    // A RegisterFieldType raw value.
    qint64 id = 0;

    // Nothing when a key is missing or holds another kind of value.
    static std::optional<RegisterField> fromJson(const JsonReader& json);

    friend bool operator==(const RegisterField&, const RegisterField&) = default;
};

} // namespace tessaly
