/*
 * Maps the self-exclusion rows to their sentences and server values.
 */
#include "app/account/ExclusionMethod.h"

#include "engine/foundation/Localization.h"

namespace varnel {

std::optional<ExclusionMethod> exclusionMethodFrom(int raw)
{
    // The cast itself checks nothing, so the range must be kept in step with the enum.
    if (raw < 0 || raw > 2)
        return std::nullopt;
    return ExclusionMethod(raw);
}

QString text(ExclusionMethod method)
{
    switch (method) {
    case ExclusionMethod::week:
        return tessaly::clean(QStringLiteral("TEXT.EXCLUSION.WEEK"));
    case ExclusionMethod::month:
        return tessaly::clean(QStringLiteral("TEXT.EXCLUSION.MONTH"));
    case ExclusionMethod::confirmMethod:
        break;
    }
    return tessaly::clean(QStringLiteral("TEXT.EXCLUSION.UNDERSTOOD"));
}

qint64 period(ExclusionMethod method)
{
    // Everything but week gives 2, so pass only period rows.
    return method == ExclusionMethod::week ? 1 : 2;
}

} // namespace varnel
