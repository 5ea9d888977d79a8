#include "engine/lobby/LobbyExt.h"

#include "engine/foundation/JsonReader.h"
#include "engine/foundation/WholeNumber.h"

namespace tessaly {

namespace {

std::optional<qint64> wholeNumber(const JsonReader& value)
{
    if (!value.isNumber() || !isInt(value.toDouble()))
        return std::nullopt;
    return value.toOptionalInt();
}

} // namespace

LobbyExt::LobbyExt(const JsonReader& json)
{
    cap = wholeNumber(json["Cap"]);

    // Only a list made wholly of integers counts; one stray element voids it.
    if (const auto list = json["VisibleOnlyTo"].toOptionalList()) {
        QList<qint64> ids;
        ids.reserve(list->size());
        for (const JsonReader& element : *list) {
            const auto id = wholeNumber(element);
            if (!id)
                return;
            ids.append(*id);
        }
        visibleOnlyTo = std::move(ids);
    }
}

} // namespace tessaly
