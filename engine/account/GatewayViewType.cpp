/*
 * Picks the localisation key for the form's button; anything but Withdraw gets the deposit label.
 */
#include "engine/account/GatewayViewType.h"

#include "engine/foundation/Localization.h"

namespace tessaly {

QString buttonText(GatewayViewType type)
{
    return type == GatewayViewType::Withdraw ? clean(QStringLiteral("TEXT.WITHDRAW"))
                                             : clean(QStringLiteral("LABEL.DEPOSIT"));
}

} // namespace tessaly
