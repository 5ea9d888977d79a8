#pragma once

#include "engine/connection/CardNumberType.h"
#include "engine/connection/CardType.h"
#include "engine/foundation/JsonReader.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace tessaly {

class Card;
// Cards are shared: a flag set through one list is seen by every list that
// holds the same card.
using CardList = QList<std::shared_ptr<Card>>;

// One playing card as the server sends it, with the two flags the table views
// set on it. The engine never evaluates hands: cards are read, compared,
// flagged and drawn.
class Card {
public:
    Card(CardType type, CardNumberType name, bool isPublic, bool isRabbitHunting)
        : name(name), isPublic(isPublic), isRabbitHunting(isRabbitHunting), type(type)
    {
    }

    // The card of one {"Number", "Suit", "IsPublic", "IsRabbitHunting"}
    // object, each read leniently; null (and a log line) for a rank outside
    // 2 to 14 or a suit outside 0 to 3, which every caller skips.
    static std::shared_ptr<Card> getCard(const JsonReader& dict);
    // The same for an object whose "Number" is a number (or a flag); null,
    // without a log line, for any other.
    static std::shared_ptr<Card> getNumberedCard(const JsonReader& dict);
    // Every valid card of a list, in order; none for a value that is no list.
    static CardList cardsOf(const JsonReader& list);
    // The same for a value that must be a list; nothing when it is not.
    static std::optional<CardList> optionalCardsOf(const JsonReader& value);

    // Same rank and suit; the flags play no part.
    bool operator==(const Card& other) const { return name == other.name && type == other.type; }

    // Image names. The deck is the saved "deck_setting" ("1" while nothing is
    // saved, and always "1" while table themes are on); a "custom_" image of
    // the skin replaces the stock one.
    // "h14_1", "h14_table_1" (big), or their "custom_" form.
    QString getCardImageName(bool big) const;
    // "h14_preview.png" or "custom_h14_preview.png" (any deck).
    QString getPreviewCardImage() const;
    // "chat_h14" or "custom_chat_h14" (any deck): the small card of chat lines.
    QString getChatSizeCardImageName() const;
    // "h14": the suit letter and the rank number.
    QString imageStem() const;

    // Text for log lines: "Ah", "10s".
    QString description() const;
    // The card as a screen reader hears it, in the player's language ("Ace
    // of spades"); a card face down without one.
    static QString readerName(const Card* card);

    // Flags as turned face up every card of newCards that equals a card of
    // oldCards already turned face up, so a replaced board keeps its state.
    static const CardList& applyUnfoldItemsFrom(const CardList& newCards, const CardList& oldCards);

    CardNumberType name;
    bool isPublic;
    // Drawn dimmed: not part of the winning hand.
    bool isDisolved = false;
    // Dealt by rabbit hunting (the board the hand would have had).
    bool isRabbitHunting;
    CardType type;
    // The board view has already turned this card face up.
    bool didUnfold = false;
};

// An absent card equals nothing.
inline bool sameCard(const std::shared_ptr<Card>& card, const Card& other)
{
    return card && *card == other;
}

} // namespace tessaly
