/*
 * Plays the end of one hold'em hand at a prepared table by feeding server messages to the shared
 * message handler, then reads the result off the window. The first step builds the table, opens it
 * and pushes the messages in the order of a hand: hidden cards, pot, board, revealed cards,
 * results and chat. The second only resizes that same window, so it depends on the first having
 * run. Both end in winnerMarked, which checks veils, hand names and the chat bubble.
 */
#include "tests/screenshots/ShowdownSteps.h"

#include "app/controls/TextItem.h"
#include "app/game/GameViewController.h"
#include "app/game/MacGameContainerView.h"
#include "app/table/ChatBubble.h"
#include "app/table/PlayerCardContainer.h"
#include "app/table/PokerPlayerCell.h"
#include "app/table/SingleCardView.h"
#include "engine/account/UserManager.h"
#include "engine/connection/ServerMessage.h"
#include "engine/dispatch/ServerMessageHandler.h"
#include "engine/foundation/JsonReader.h"
#include "engine/lobby/PlayerStatus.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/GameStatusType.h"
#include "tests/screenshots/ScreenshotDriver.h"
#include "tests/screenshots/ScreenshotTables.h"
#include "tests/support/ServerCards.h"

#include <QJsonArray>
#include <QJsonObject>

namespace varnel::screenshots {

namespace {

using tessaly::testing::serverCards;

constexpr qint64 showdownTable = 313;
// The third name in the snapshot: ids count up from 5100, so Abe is 5100, Bea 5101 and Cal 5102.
constexpr qint64 cal = 5102;

// Takes its fields by value and adds the type and the table id, so callers give only what is
// particular to their message.
void push(tessaly::ServerMessage type, QJsonObject fields)
{
    fields.insert("MsgType", rawValue(type));
    fields.insert("IdTable", showdownTable);
    tessaly::ServerMessageHandler::shared().handleServerMessage(tessaly::JsonReader(fields));
}

PokerPlayerCell* seatOf(GameViewController* controller, qint64 playerID)
{
    // Empty cells are skipped before their content is compared; null means that nobody with this
    // id is seated.
    for (PokerPlayerCell* cell : controller->gameContainerView()->playerCells())
        if (!cell->isEmpty() && cell->content().playerID == playerID)
            return cell;
    return nullptr;
}

// Whether the seat's words leave its shown cards in sight.
bool bubbleClearOfCards(PokerPlayerCell* seat)
{
    const QRectF bubble = seat->chatBubble()->rect();
    // One overlapping card is enough to fail, since the picture must show both of them.
    for (SingleCardView* card : seat->cardsView()->cardViews())
        if (card->rect().intersects(bubble))
            return false;
    return true;
}

// What the picture is to show, read off the window.
bool winnerMarked(GameViewController* controller)
{
    const auto& user = tessaly::UserManager::shared().currentUser();
    PokerPlayerCell* mine = controller->gameContainerView()->myPlayerCell();
    PokerPlayerCell* loser = seatOf(controller, cal);
    // Two cards each are demanded here because the loops below would pass on an empty list with
    // nothing checked.
    if (!user || !mine || !loser || mine->cardsView()->cardViews().size() != 2 ||
        loser->cardsView()->cardViews().size() != 2)
        return false;
    // Both of the player's cards, As and Ks, are among the winning five, so neither may be veiled.
    for (SingleCardView* card : mine->cardsView()->cardViews())
        if (card->isVeiled())
            return false;
    // Qh and Jd are part of Cal's own best five, yet both must be veiled, as only the winning hand
    // stays bright.
    for (SingleCardView* card : loser->cardsView()->cardViews())
        if (!card->isVeiled())
            return false;
    // The names on the plate and under the table have to match the cards pushed, and the bubble
    // has to be visible as well as clear of the cards.
    return loser->content().detail == QStringLiteral("Ace High") &&
           controller->handStrengthLabel()->text() == QStringLiteral("Pair of Aces") &&
           loser->chatBubble()->isVisible() && bubbleClearOfCards(loser);
}

} // namespace

bool tableShowdown(ScreenshotDriver& driver)
{
    const auto& user = tessaly::UserManager::shared().currentUser();
    if (!user)
        return false;
    const QJsonObject entry{{"Id", showdownTable}, {"Name", "Cedar Row"}, {"Variant2", 1}, {"MaxPlayers", 6},
                            {"Currency", 1}, {"Blind", 10}, {"Limit", 2}};
    QJsonArray players = seatedPlayers({"Abe", "Bea", "Cal", "Dot", "Eli", "Fay"}, 5100, 42000, 13150);
    // The player takes Dot's place at index 3, with an id and stack of his own, so id 5103 is not
    // seated. The other stacks keep their steps of 13150: 42000, 55150, 68300, then 94600 and
    // 107750.
    players[3] = QJsonObject{{"Id", user->id}, {"Name", user->username}, {"Money", 61500}, {"Status", 1}};
    const auto table = addSnapshotTable(entry, players, 5120);
    // Null means that the table is already held, so this step can build it only once in a run.
    if (!table)
        return false;
    // Set on the model before the window opens, so the window finds the player ready from the
    // start.
    table->myPlayerStatus = tessaly::PlayerStatus::ready;
    GameViewController* controller = openLoaded(driver, showdownTable);
    if (!controller)
        return false;

    // Cal and the player see the river; the others folded long ago.
    push(tessaly::ServerMessage::SendCardHidden, {{"IdPlayer", user->id}, {"AllCards", serverCards("As Ks")}});
    // Two empty objects stand for Cal's cards: the table learns that he holds two, but not which.
    push(tessaly::ServerMessage::SendCardHidden, {{"IdPlayer", cal}, {"Cards", QJsonArray{QJsonObject{}, QJsonObject{}}}});
    push(tessaly::ServerMessage::MoveToPot, {{"Pots", QJsonArray{QJsonObject{{"Amount", 2400}}}}});
    // From As Ks and the board Ad 7c 2h 9s 4c the best five are the two aces with king, nine and
    // seven.
    push(tessaly::ServerMessage::HandType, {{"Value", 2}, {"Cards", serverCards("As Ad Ks 9s 7c")}});
    push(tessaly::ServerMessage::GameStatusChanged,
         {{"Value", tessaly::rawValue(tessaly::GameStatusType::Showdown)}, {"AllCards", serverCards("Ad 7c 2h 9s 4c")}});
    // Cal's cards are named only now, after the showdown status. With the board they make Ad Qh Jd
    // 9s 7c, ace high.
    push(tessaly::ServerMessage::RevealCard, {{"IdPlayer", cal}, {"Cards", serverCards("Qh Jd")}});
    // The pot, with the five cards each hand is made of.
    const QJsonObject pot{
        {"Amount", 2400},
        {"Winners", QJsonArray{QJsonObject{
                        {"IdPlayer", user->id}, {"HandResult", 2}, {"Cards", serverCards("As Ad Ks 9s 7c")}, {"MoneyWin", 2400}}}},
        {"Loosers", QJsonArray{QJsonObject{{"IdPlayer", cal}, {"HandResult", 1}, {"Cards", serverCards("Ad Qh Jd 9s 7c")}}}}};
    push(tessaly::ServerMessage::PotResult, {{"Pot", pot}});
    // The stack after the win is the player's 61500 plus the pot of 2400, which gives 63900.
    push(tessaly::ServerMessage::WinnerByStrongestHand, {{"IdPlayer", user->id}, {"Value", 2400}, {"Value2", 63900}});
    // The chat goes last, so the bubble appears over cards that are already turned up.
    push(tessaly::ServerMessage::Chat, {{"IdPlayer", cal}, {"Text", "nice hand"}, {"PlayerData", QJsonObject{{"Id", cal}, {"Name", "Cal"}}}});
    // The pot lands on the player's place.
    ScreenshotDriver::settle(1500);
    return winnerMarked(controller);
}

bool tableShowdownVerySmall(ScreenshotDriver& driver)
{
    GameViewController* controller = tableController(driver, showdownTable);
    if (!controller)
        return false;
    // The new size has to bring the table to its smallest layout. The marks are then checked
    // again, because cards and bubble move with the layout and could come to overlap.
    controller->view()->window()->resize(650, 467);
    ScreenshotDriver::settle();
    return controller->gameSize() == MacGameSize::verySmall && winnerMarked(controller);
}

QWidget* showdownWindow(ScreenshotDriver& driver)
{
    // Found by its table id for either step, as both show the same window; null when it is closed.
    GameViewController* controller = tableController(driver, showdownTable);
    return controller ? controller->view()->window() : nullptr;
}

} // namespace varnel::screenshots
