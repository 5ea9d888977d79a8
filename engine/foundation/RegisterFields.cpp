/*
 * Reads the sign-up catalogue from the engine's resources and returns its fields in file order. An
 * unreadable catalogue gives an empty list.
 */
#include "engine/foundation/RegisterFields.h"

#include "engine/foundation/Engine.h"
#include "engine/foundation/Logger.h"

namespace tessaly {

QList<RegisterField> RegisterFields::getRegisterFields()
{
    const QString name = QStringLiteral("registration_fields.json");
    const auto bytes = Engine::current().resources().read(name);
    if (!bytes)
        return {};
    const auto json = JsonReader::parse(*bytes);
    // Failed parsing and a document of another shape both end in nullopt.
    const auto objects = json ? json->toObjectList() : std::nullopt;
    if (!objects)
        return {};
    QList<RegisterField> fields;
    for (const JsonReader& object : *objects) {
        // A bad entry is logged and dropped without losing the others.
        if (auto field = RegisterField::fromJson(object))
            fields.append(*field);
        else
            debugPrintPretty(runtimeClassName(typeid(RegisterFields)),
                             name + QStringLiteral(": skipped an entry without server_name, placeholder_string or id"));
    }
    return fields;
}

} // namespace tessaly
