#pragma once

#include <QString>
#include <QtGlobal>

#include <array>
#include <optional>

namespace tessaly {

// The kinds of bid; the values are the codes of the server's bid messages.
enum class BidType : int {
    Fold = 10,
    BidAnte = 11,
    BidSmallBlind = 12,
    BidBigBlind = 13,
    BidCheck = 14,
    BidBet = 15,
    BidCall = 16,
    BidRaise = 17,
    BidAllIn = 18,
    BidStraddle = 45,
    BidRock = 19,
};

inline constexpr int bidTypeCount = 11;

// Every case in declaration order.
const std::array<BidType, bidTypeCount>& allBidTypes();

// The case whose code is raw, or nothing for any other number.
std::optional<BidType> bidTypeFrom(qint64 raw);

constexpr int rawValue(BidType type) { return static_cast<int>(type); }

// The action's label, localised where it is a key.
QString getTextToShow(BidType type);

} // namespace tessaly
