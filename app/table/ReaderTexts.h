#pragma once

#include "engine/foundation/Localization.h"

#include <QString>

// What a screen reader hears of the table's painted parts, in the user's
// language: whose a thing is and what state it is in.
namespace varnel::ReaderTexts {

// "%1 bets %2": the player, the amount.
inline QString bets() { return tessaly::clean(QStringLiteral("LABEL.READERBETS")); }
inline QString bounty() { return tessaly::clean(QStringLiteral("LABEL.READERBOUNTY")); }
// The dealer button.
inline QString dealer() { return tessaly::clean(QStringLiteral("LABEL.READERDEALER")); }
// "Discards of %1: %2": the player, the counts.
inline QString discards() { return tessaly::clean(QStringLiteral("LABEL.READERDISCARDS")); }
inline QString folded() { return tessaly::clean(QStringLiteral("LABEL.READERFOLDED")); }
inline QString hasNote() { return tessaly::clean(QStringLiteral("LABEL.READERHASNOTE")); }
// A seat's state: its player deals.
inline QString isDealer() { return tessaly::clean(QStringLiteral("LABEL.READERISDEALER")); }
inline QString mainPot() { return tessaly::clean(QStringLiteral("LABEL.READERMAINPOT")); }
// "%1 %2": the side pot's number, its amount.
inline QString sidePot() { return tessaly::clean(QStringLiteral("LABEL.READERSIDEPOT")); }
// A draw game's card picked for discarding.
inline QString picked() { return tessaly::clean(QStringLiteral("LABEL.READERPICKED")); }
// "%1 says: %2": the player, the words.
inline QString says() { return tessaly::clean(QStringLiteral("LABEL.READERSAYS")); }
inline QString toAct() { return tessaly::clean(QStringLiteral("LABEL.READERTOACT")); }

} // namespace varnel::ReaderTexts
