/*
 * Sorts a chat message into player's or operator's and derives the sender's name and the colours
 * from that; isPlayerMessage() makes the choice for the other two methods.
 */
#include "app/lobby/ChatCell.h"

#include "engine/connection/Message.h"
#include "engine/foundation/Colors.h"
#include "engine/foundation/Localization.h"
#include "engine/foundation/ServerText.h"

namespace varnel {

bool ChatCell::isPlayerMessage(const tessaly::Message& message)
{
    // Player data with an id of 0 counts as the operator's, just like no player data.
    return message.playerData && message.playerData->id != 0;
}

ChatCell::Style ChatCell::style(const tessaly::Message& message)
{
    if (isPlayerMessage(message))
        return {tessaly::isolatedServerText(message.playerData->Name) + QStringLiteral(": "), Qt::red, Qt::white};
    const QColor admin = tessaly::Colors::adminChatColor();
    return {senderName(message) + QStringLiteral(": "), admin, admin};
}

QString ChatCell::senderName(const tessaly::Message& message)
{
    if (!isPlayerMessage(message))
        return tessaly::clean(QStringLiteral("TEXT.ADMIN"));
    // The name carried by the message itself goes first; the one in the player data fills in.
    return tessaly::isolatedServerText(message.playerName.value_or(message.playerData->Name));
}

} // namespace varnel
