#pragma once

#include "engine/foundation/JsonReader.h"

#include <QMap>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace tessaly {

// One sign-up field the operator asks for (an entry of the skin's
// "register_fields"), in the order the form shows them.
struct SkinRegisterField {
    // A RegisterFieldType raw value: the catalogue field to show.
    qint64 id = 0;
    bool mandatory = false;
    // The list's choices as (shown key, value sent), in the order the
    // operator wrote them.
    std::optional<QList<QPair<QString, QString>>> subfields;

    // Nothing when "field_id" or "mandatory" is missing or of another kind.
    static std::optional<SkinRegisterField> fromJson(const JsonReader& json);

    friend bool operator==(const SkinRegisterField&, const SkinRegisterField&) = default;
};

} // namespace tessaly
