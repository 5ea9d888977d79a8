#include "engine/table/TableManager.h"

#include "engine/account/UserManager.h"
#include "engine/foundation/JsonReader.h"
#include "engine/foundation/NotificationCenter.h"
#include "engine/table/ActiveTableModel.h"

#include <algorithm>
#include <vector>

namespace tessaly {

namespace {

qint64 idOf(const Message& message)
{
    return message.id();
}

} // namespace

void TableManager::handleChat(const JsonReader& message)
{
    const qint64 tableId = message["IdTable"].toInt();
    if (tableId == 0) {
        handleLobbyChatMessage(Message(message));
        return;
    }
    const auto table = activeTableWithId(tableId);
    if (!table)
        return;
    // Only what others wrote counts as unread.
    if (!UserManager::shared().isMyid(message["IdPlayer"].toInt()))
        ++table->newChatMessageCount;
    table->addChatMessage(Message(message));
}

void TableManager::handleLobbyChatMessage(const Message& message)
{
    if (message.referenceMessageID != 0) {
        // An edit or a deletion changes the line it names and is not kept.
        const auto target = std::find_if(lobbyMessages.begin(), lobbyMessages.end(), [&message](const Message& m) {
            return idOf(m) == message.referenceMessageID;
        });
        if (target == lobbyMessages.end())
            return;
        target->text = message.isDeletion ? std::optional<QString>(QStringLiteral("Deleted")) : message.text;
        postNotification(NotificationNames::lobbyRecievedMessage);
        return;
    }
    // A message sent again replaces its earlier copy. Messages keep their id
    // for life, so the list is rebuilt rather than rearranged.
    std::vector<const Message*> kept;
    kept.reserve(size_t(lobbyMessages.size()) + 1);
    bool replaced = false;
    for (const Message& stored : std::as_const(lobbyMessages)) {
        if (!replaced && idOf(stored) == idOf(message)) {
            replaced = true;
            continue;
        }
        kept.push_back(&stored);
    }
    kept.push_back(&message);
    std::stable_sort(kept.begin(), kept.end(),
                     [](const Message* a, const Message* b) { return idOf(*a) < idOf(*b); });
    // The newest lines stay; the oldest go first.
    const size_t dropped = kept.size() > size_t(lobbyChatLimit) ? kept.size() - size_t(lobbyChatLimit) : 0;
    QList<Message> sorted;
    sorted.reserve(qsizetype(kept.size() - dropped));
    for (size_t i = dropped; i < kept.size(); ++i)
        sorted.append(*kept[i]);
    lobbyMessages = std::move(sorted);
    postNotification(NotificationNames::lobbyRecievedMessage);
}

} // namespace tessaly
