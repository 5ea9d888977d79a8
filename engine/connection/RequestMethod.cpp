/*
 * Maps request methods to their HTTP verbs, and stored integers back to methods.
 */
#include "engine/connection/RequestMethod.h"

namespace tessaly {

QString methodText(RequestMethod method)
{
    switch (method) {
    case RequestMethod::get:
        return QStringLiteral("GET");
    case RequestMethod::put:
        return QStringLiteral("PUT");
    case RequestMethod::delete_:
        return QStringLiteral("DELETE");
    case RequestMethod::post:
        break;
    }
    return QStringLiteral("POST");
}

std::optional<RequestMethod> requestMethodFrom(int raw)
{
    // The bounds are the first and last enum values: 3 gives delete_, 4 gives nothing.
    if (raw < 0 || raw > 3)
        return std::nullopt;
    return static_cast<RequestMethod>(raw);
}

} // namespace tessaly
