/*
 * Turns a lobby entry's numbers into what the table window and the lobby row draw. The three
 * take-seat bounds are stored as big-blind counts; each goes through inCurrency, which gets minor
 * units from calculateChipsValue and divides them by the currency's multiplier, and getChipModel
 * bundles the results. Seat cells and icon names come from the entry's fields directly.
 */
#include "engine/lobby/LobbyEntrySeats.h"

#include "engine/foundation/TextHelpers.h"
#include "engine/lobby/LobbyTable.h"

namespace tessaly {

std::vector<CellPosition> LobbyEntrySeats::getTablePositions() const
{
    using C = CellPosition;
    switch (table_.seatsOnTable) {
    case 2: return {C::a, C::f};
    case 3: return {C::c, C::f, C::i};
    case 4: return {C::a, C::c, C::i, C::f, C::h};
    case 5: return {C::b, C::d, C::f, C::h, C::j};
    case 6: return {C::j, C::a, C::b, C::e, C::f, C::g};
    case 7: return {C::b, C::c, C::d, C::f, C::h, C::i, C::j};
    case 8: return {C::a, C::b, C::d, C::e, C::f, C::g, C::h, C::j};
    case 9: return {C::j, C::b, C::c, C::d, C::e, C::f, C::g, C::h, C::i};
    // Any other count, ten and zero included, gets all ten cells.
    default: return {C::a, C::b, C::c, C::d, C::e, C::f, C::g, C::h, C::i, C::j};
    }
}

double LobbyEntrySeats::calculateChipsValue(double bigBlinds) const
{
    // The table's blind is the small one, so it is doubled: 40 big blinds at blind 50 are 40 × 100
    // = 4000 minor units.
    return bigBlinds * (double(table_.blind) * 2);
}

double LobbyEntrySeats::inCurrency(double bigBlinds) const
{
    const auto currency = table_.currencyVal();
    // A multiplier below 1 would divide by zero or flip the sign, so it gives 0 like a missing
    // currency. With a multiplier of 100, 4000 minor units become 40.
    if (!currency || currency->multiplier < 1)
        return 0;
    return calculateChipsValue(bigBlinds) / double(currency->multiplier);
}

double LobbyEntrySeats::tableChipsMinimumValue() const
{
    return inCurrency(table_.takeSeatMin);
}

double LobbyEntrySeats::tableChipsMaximumValue() const
{
    return inCurrency(table_.takeSeatMax);
}

double LobbyEntrySeats::tableChipsDefault() const
{
    return inCurrency(table_.takeSeatDefault);
}

ChipsScreenModel LobbyEntrySeats::getChipModel() const
{
    ChipsScreenModel model;
    model.minimum = tableChipsMinimumValue();
    model.maximum = tableChipsMaximumValue();
    model.defaultValue = tableChipsDefault();
    return model;
}

QStringList LobbyEntrySeats::getLobbyIconImages() const
{
    const std::pair<bool, const char*> icons[] = {
        {table_.canReEntry(), "lobby_icon_re_entry"},
        {table_.isFast, "lobby_icon_fast_v1"},
        {table_.reBuyNbLimit > 0, "lobby_icon_rebuy"},
        {table_.isStraddle, "lobby_icon_straddle_v1"},
        {table_.hasPassword, "lobby_icon_anonymous"},
        {table_.Bounty > 0, "lobby_icon_bounty"},
        {table_.ante > 0, "lobby_icon_ante"},
        {table_.bountyRing != BountyRing::none, "lobby_icon_dealer_bounty"},
    };
    QStringList names;
    for (const auto& [shown, name] : icons) {
        // Icons that do not apply are skipped before the image lookup.
        if (shown && TextHelpers::imageExists(QString::fromLatin1(name)))
            names.append(QString::fromLatin1(name));
    }
    return names;
}

} // namespace tessaly
