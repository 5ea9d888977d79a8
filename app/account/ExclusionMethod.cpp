#include "app/account/ExclusionMethod.h"

namespace varnel {

std::optional<ExclusionMethod> exclusionMethodFrom(int raw)
{
    if (raw < 0 || raw > 2)
        return std::nullopt;
    return ExclusionMethod(raw);
}

QString text(ExclusionMethod method)
{
    switch (method) {
    case ExclusionMethod::week:
        return QStringLiteral("I want to exclude myself from playing for 1 week.");
    case ExclusionMethod::month:
        return QStringLiteral("I want to exclude myself from playing for 1 month.");
    case ExclusionMethod::confirmMethod:
        break;
    }
    return QStringLiteral("I understand my action can only be reverted by an admin, before exclusion period expires.");
}

qint64 period(ExclusionMethod method)
{
    return method == ExclusionMethod::week ? 1 : 2;
}

} // namespace varnel
