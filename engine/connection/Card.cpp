/*
 * Builds cards from JSON and derives their image names, spoken names and short texts. Both
 * single-card readers end in cardOf, which returns null for a number or suit it cannot map; the
 * list readers leave such cards out, so a list may be shorter than the one received. Image names
 * share one stem, and only getCardImageName adds the player's deck choice.
 */
#include "engine/connection/Card.h"

#include "engine/foundation/JsonElements.h"
#include "engine/foundation/JsonFields.h"
#include "engine/foundation/Localization.h"
#include "engine/foundation/Logger.h"
#include "engine/foundation/Settings.h"
#include "engine/foundation/SettingsKeys.h"
#include "engine/foundation/TextHelpers.h"

namespace tessaly {

namespace {

// A theme overrides the player's choice with deck 1. Otherwise the setting may be stored as text
// or as an integer, tried in that order, and deck 1 is the fallback.
QString deckChoice()
{
    const Settings& settings = Settings::shared();
    if (settings.isUsingTheme())
        return QStringLiteral("1");
    if (const auto text = settings.textValue(SettingsKeys::deckSetting))
        return *text;
    if (const auto number = settings.integerValue(SettingsKeys::deckSetting))
        return QString::number(*number);
    return QStringLiteral("1");
}

// Cards come by the dozen in every hand at every table: each one's keys are
// found in one pass.
enum CardKey : int { NumberKey, SuitKey, IsPublicKey, IsRabbitHuntingKey };

// The order must match CardKey, whose values are used as positions in this list.
const JsonFields::Keys& cardKeys()
{
    static const JsonFields::Keys keys{"Number", "Suit", "IsPublic", "IsRabbitHunting"};
    return keys;
}

std::shared_ptr<Card> cardOf(const JsonFields& dict)
{
    const qint64 number = dict[NumberKey].toInt();
    const qint64 suit = dict[SuitKey].toInt();
    const auto rank = cardNumberTypeFrom(number);
    const auto type = cardTypeFrom(suit);
    if (!rank || !type) {
        debugPrintPretty(QStringLiteral("tessaly.Card"),
                         QStringLiteral("Skipping a card with number %1 and suit %2").arg(number).arg(suit));
        return nullptr;
    }
    return std::make_shared<Card>(*type, *rank, dict[IsPublicKey].toBool(), dict[IsRabbitHuntingKey].toBool());
}

} // namespace

std::shared_ptr<Card> Card::getCard(const JsonReader& dict)
{
    return cardOf(JsonFields(cardKeys(), dict));
}

// An entry without a number gives null quietly, before cardOf can log it as a skipped card.
std::shared_ptr<Card> Card::getNumberedCard(const JsonReader& dict)
{
    const JsonFields fields(cardKeys(), dict);
    if (!fields[NumberKey].toOptionalInt())
        return nullptr;
    return cardOf(fields);
}

CardList Card::cardsOf(const JsonReader& list)
{
    CardList cards;
    // Only an upper bound, as cards that cannot be read are not appended.
    if (const qsizetype count = elementCount(list); count > 0)
        cards.reserve(count);
    forEachElement(list, [&cards](const JsonReader& entry) {
        if (auto card = getCard(entry))
            cards.append(std::move(card));
    });
    return cards;
}

// Keeps "no list" apart from "no cards": a value that is not an array gives nothing, an empty
// array an empty list.
std::optional<CardList> Card::optionalCardsOf(const JsonReader& value)
{
    if (!value.isArray())
        return std::nullopt;
    return cardsOf(value);
}

QString Card::imageStem() const
{
    return getImageLetter(type) + QString::number(rawValue(name));
}

QString Card::getCardImageName(bool big) const
{
    // This local hides the member of the same name, the rank, which imageStem reads for itself.
    // For a big card with deck 1 the result is the stem followed by "_table_1".
    QString name = imageStem();
    if (big)
        name += QStringLiteral("_table");
    name += u'_' + deckChoice();
    return TextHelpers::custom(name);
}

QString Card::getPreviewCardImage() const
{
    // The extension is added after the custom lookup, so the lookup sees the bare name.
    return TextHelpers::custom(imageStem() + QStringLiteral("_preview")) + QStringLiteral(".png");
}

QString Card::getChatSizeCardImageName() const
{
    return TextHelpers::custom(QStringLiteral("chat_") + imageStem());
}

// Static and taking a pointer, so that a missing card can be read out as face down.
QString Card::readerName(const Card* card)
{
    if (!card)
        return clean(QStringLiteral("TEXT.CARD.FACEDOWN"));
    // The suit's phrase holds the rank: languages put it before or after.
    QString phrase;
    switch (card->type) {
    case CardType::hearts: phrase = clean(QStringLiteral("TEXT.CARD.OFHEARTS")); break;
    case CardType::diamonds: phrase = clean(QStringLiteral("TEXT.CARD.OFDIAMONDS")); break;
    case CardType::clubs: phrase = clean(QStringLiteral("TEXT.CARD.OFCLUBS")); break;
    case CardType::spades: phrase = clean(QStringLiteral("TEXT.CARD.OFSPADES")); break;
    }
    return phrase.replace(QStringLiteral("#rank"), cardName(card->name));
}

QString Card::description() const
{
    return shortName(name) + getImageLetter(type);
}

// Carries the unfolded mark over to the matching new cards, in place: whoever shares those card
// objects sees it too. Marks are only set, never cleared. The result is the newCards argument
// itself, so it must not outlive that list.
const CardList& Card::applyUnfoldItemsFrom(const CardList& newCards, const CardList& oldCards)
{
    for (const auto& old : oldCards) {
        if (!old || !old->didUnfold)
            continue;
        for (const auto& card : newCards) {
            if (sameCard(card, *old)) {
                card->didUnfold = true;
                // One old card marks at most one new card.
                break;
            }
        }
    }
    return newCards;
}

} // namespace tessaly
