#pragma once

#include "engine/foundation/RawValue.h"

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace tessaly {

// The table's sound effects. The raw value names the file (without its
// extension) under sounds/ in the resources.
enum class PokerSound {
    allIn,
    check,
    bet,
    raise,
    fold,
    whenYouWinPot,
    openCashier,
    timeRunningOut,
    timeBank,
    yourTurn,
};

inline constexpr int pokerSoundCount = 10;

const std::array<PokerSound, pokerSoundCount>& allPokerSounds();
QString rawValue(PokerSound sound);
// The file's extension: "mp3" or "wav".
QString type(PokerSound sound);
// "chip.wav".
QString fileName(PokerSound sound);

// Exact, case-sensitive match of the raw value.
template <>
std::optional<PokerSound> fromRawValue<PokerSound>(QStringView text);

} // namespace tessaly
