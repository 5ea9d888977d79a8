/*
 * Looks up one fixed label key through forceEnglish() on each call.
 */
#include "app/shell/LocalizedText.h"

#include "engine/foundation/Localization.h"

namespace varnel {

QString LocalizedText::tournamentDetails()
{
    return tessaly::forceEnglish(QStringLiteral("LABEL.TOURNAMENTDETAILS"));
}

} // namespace varnel
