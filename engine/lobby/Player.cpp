/*
 * Builds a seated player from the server's JSON and answers what the table needs to draw him:
 * which player belongs at a seat, whether his cards show, which frame image fits. The status is
 * optional, and the drawing methods fall back to a default when it is empty. Cards are optional
 * too: no value means none were sent, while a null inside the list is a face-down card.
 */
#include "engine/lobby/Player.h"

#include "engine/account/UserManager.h"
#include "engine/foundation/Currency.h"
#include "engine/foundation/Logger.h"
#include "engine/foundation/TextHelpers.h"
#include "engine/lobby/HandStrength.h"

namespace tessaly {

Player::Player(const JsonReader& json)
    : id(json["Id"].toInt())
    , avatar(json["Avatar"].toText())
    , bounty(json["Bounty"].toInt())
    , city(json["City"].toText())
    , country(json["Country"].toText())
    , money(json["Money"].toInt())
    , name(json["Name"].toText())
    , realName(json["RealName"].toText())
    , rank(json["Rank"].toInt())
    , runItTwice(json["RunItTwice"].toBool())
    , timeBank(json["TimeBank"].toInt())
    , status(playerStatusFrom(json["Status"].toInt()))
    , isDealer(json["IsDealer"].toBool())
    , isRock(json["IsRock"].toBool())
    , hasFolded(json["HasFold"].toBool())
    , moneyBidTotal(json["MoneyBidTotal"].toInt())
    , moneyBid(json["MoneyBid"].toInt())
    , hasProMark(json["Mark"].toBool())
{
    const QList<JsonReader> entries = json["Cards"].toList();
    if (!entries.isEmpty()) {
        cards.emplace();
        cards->reserve(entries.size());
        // A face-down card travels without a rank and stays an absent entry.
        for (const JsonReader& entry : entries)
            cards->append(entry["Number"].toInt() != 0 ? Card::getCard(entry) : nullptr);
    }
    // "PlayerId" wins over the "Id" read above, but only when it holds a whole number; otherwise
    // the first value stays.
    if (const auto playerId = json["PlayerId"].toWholeNumber())
        id = *playerId;
}

const Player* Player::drawnAt(const QList<Player>& players, qint64 seat)
{
    // Needed before the search: -1 is the fakeIndex of a player the rotation has not moved, so
    // seat -1 would match one of those.
    if (seat < 0)
        return nullptr;
    for (const Player& player : players)
        if (player.fakeIndex == seat)
            return &player;
    if (seat >= players.size())
        return nullptr;
    // An entry the rotation moved is drawn at its own seat only.
    const Player& unmoved = players.at(seat);
    // For seat 2 with no fakeIndex of 2, the player at list index 2 is used if his fakeIndex is
    // -1; if it is 5, he is drawn at seat 5 and this seat is empty.
    return unmoved.fakeIndex == -1 ? &unmoved : nullptr;
}

QList<Player> Player::generate(int num)
{
    // A negative count gives an empty list, as QList cannot take a negative size.
    return QList<Player>(qMax(num, 0));
}

Player Player::createMock(int index)
{
    // Values follow the index so that players can be told apart: index 2 gives "2_Alice" with
    // money 26000 and a bid of 30000, and only index 1 is the dealer.
    QJsonObject json{
        {QStringLiteral("Name"), QString::number(index) + QStringLiteral("_Alice")},
        {QStringLiteral("Money"), qint64(index) * 13000},
        {QStringLiteral("Id"), index},
        {QStringLiteral("Status"), 1},
        {QStringLiteral("MoneyBid"), qint64(index) * 15000},
        {QStringLiteral("IsDealer"), index == 1},
    };
    return Player(JsonReader(json));
}

bool Player::hasNote() const
{
    const auto& user = UserManager::shared().currentUser();
    if (!user)
        return false;
    return !user->preferences.getColorForPlayerID(id).isEmpty() ||
           !user->preferences.getNoteForPlayerID(id).isEmpty();
}

bool Player::showCards() const
{
    // An empty status differs from cashier, so it does not hide the cards. Face-down cards count
    // as well, since only the presence of the list is tested.
    return status != PlayerStatus::cashier && !hasFolded && cards.has_value();
}

double Player::getMoney(const Currency& currency) const
{
    // Converts minor units to the displayed amount: 12345 with a multiplier of 100 gives 123.45. A
    // multiplier of 0 or less returns the raw number, which avoids dividing by zero.
    return currency.multiplier > 0 ? double(money) / double(currency.multiplier) : double(money);
}

void Player::disolveCardsNotIn(const CardList& winning)
{
    if (!cards)
        return;
    // Each winning card claims at most one held card, and a claimed one is passed over, so two
    // equal winning cards need two equal held cards. Holding an ace and a king with only the ace
    // winning, kept becomes true, false and the king is dissolved.
    QList<bool> kept(cards->size(), false);
    for (const auto& win : winning) {
        if (!win)
            continue;
        for (qsizetype i = 0; i < cards->size(); ++i) {
            if (!kept[i] && sameCard(cards->at(i), *win)) {
                kept[i] = true;
                break;
            }
        }
    }
    for (qsizetype i = 0; i < cards->size(); ++i) {
        const auto& card = cards->at(i);
        if (!card || kept[i])
            continue;
        // The flag is only ever set here, never cleared, and it is written to the card object
        // itself, so every holder of that object sees it. Face-down entries were skipped above
        // because there is no object to mark.
        card->isDisolved = true;
        debugPrintPretty(this, QStringLiteral("Player: %1 setting disolve card: %2 to true.").arg(name, card->description()));
    }
}

QString Player::getPlayerFrameBackgroundImage() const
{
    return TextHelpers::themed(frameImage());
}

QString Player::frameImage() const
{
    if (!status)
        return QStringLiteral("mac_player_frame_default");
    switch (*status) {
    case PlayerStatus::ready:
        // Folding is tested before isActive, so a folded player gets the fold frame even while
        // active.
        if (hasFolded)
            return QStringLiteral("mac_player_frame_fold");
        return isActive ? QStringLiteral("mac_player_frame_active") : QStringLiteral("mac_player_frame_default");
    case PlayerStatus::disconnected: return QStringLiteral("mac_player_frame_disconnected");
    case PlayerStatus::leftNextHand:
    case PlayerStatus::cashier: return QStringLiteral("mac_player_frame_default");
    case PlayerStatus::sitout:
    case PlayerStatus::sitoutNextHand:
    case PlayerStatus::leaveSeat:
    case PlayerStatus::sitOutNextBB: return QStringLiteral("mac_player_frame_sitout");
    }
    return QStringLiteral("mac_player_frame_default");
}

QString Player::backgroundImageNameFor(const Player& player, bool isActive)
{
    // Stays in place for an empty status, for cashier, and for a ready player who has neither
    // folded nor is active. Unlike frameImage, this takes the active state from the argument,
    // shows a fold with the sit-out frame, and counts leftNextHand as sitting out.
    QString frame = QStringLiteral("player_frame_default");
    if (player.status) {
        switch (*player.status) {
        case PlayerStatus::ready:
            if (player.hasFolded)
                frame = QStringLiteral("player_frame_sitout");
            else if (isActive)
                frame = QStringLiteral("player_frame_active");
            break;
        case PlayerStatus::disconnected:
            frame = QStringLiteral("player_frame_disconnected");
            break;
        case PlayerStatus::cashier:
            break;
        case PlayerStatus::sitout:
        case PlayerStatus::sitoutNextHand:
        case PlayerStatus::leftNextHand:
        case PlayerStatus::leaveSeat:
        case PlayerStatus::sitOutNextBB:
            frame = QStringLiteral("player_frame_sitout");
            break;
        }
    }
    return TextHelpers::themed(TextHelpers::mac(frame));
}

} // namespace tessaly
