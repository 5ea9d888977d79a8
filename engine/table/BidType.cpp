/*
 * Maps bid codes to BidType, and BidType to the text a player reads. The lookup walks the list
 * from allBidTypes, so a bid has to stand in that list as well as in the enum to be recognised.
 * Texts are fetched by key at each call and nothing is cached here.
 */
#include "engine/table/BidType.h"

#include "engine/foundation/Localization.h"

namespace tessaly {

const std::array<BidType, bidTypeCount>& allBidTypes()
{
    static constexpr std::array<BidType, bidTypeCount> all{
        BidType::Fold,     BidType::BidAnte,  BidType::BidSmallBlind, BidType::BidBigBlind,
        BidType::BidCheck, BidType::BidBet,   BidType::BidCall,       BidType::BidRaise,
        BidType::BidAllIn, BidType::BidStraddle, BidType::BidRock,
    };
    return all;
}

std::optional<BidType> bidTypeFrom(qint64 raw)
{
    // Compares in 64 bits instead of casting raw first: 4294967306 would narrow to 10 and pass for
    // a fold.
    for (BidType type : allBidTypes()) {
        if (rawValue(type) == raw)
            return type;
    }
    return std::nullopt;
}

QString getTextToShow(BidType type)
{
    switch (type) {
    case BidType::Fold: return clean(QStringLiteral("BUTTON.FOLD"));
    case BidType::BidAnte: return clean(QStringLiteral("LABEL.ANTE"));
    case BidType::BidSmallBlind:
    case BidType::BidBigBlind: return clean(QStringLiteral("LABEL.BLIND"));
    case BidType::BidCheck: return clean(QStringLiteral("BUTTON.CHECK"));
    case BidType::BidBet: return clean(QStringLiteral("BUTTON.BET"));
    case BidType::BidCall: return clean(QStringLiteral("BUTTON.CALL"));
    case BidType::BidRaise: return clean(QStringLiteral("LABEL.RAISE"));
    case BidType::BidAllIn: return clean(QStringLiteral("BUTTON.ALLIN"));
    case BidType::BidStraddle: return clean(QStringLiteral("LABEL.BIDSTRADDLE"));
    case BidType::BidRock: return clean(QStringLiteral("LABEL.BIDROCK"));
    }
    // Reached only by a value cast from a number outside the enum; it gets a null text.
    return {};
}

} // namespace tessaly
