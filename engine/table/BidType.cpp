#include "engine/table/BidType.h"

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
    for (BidType type : allBidTypes()) {
        if (rawValue(type) == raw)
            return type;
    }
    return std::nullopt;
}

} // namespace tessaly
