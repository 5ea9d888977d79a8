#pragma once

#include <QString>
#include <QtGlobal>

#include <array>
#include <optional>

namespace tessaly {

// The rows of the in-game settings list, in their order.
enum class GameSettingsRow : int {
    keepScreenOn = 0,
    r2tTable = 1,
    r2tWorld = 2,
    autoMuck = 3,
    neverRabbitHunting = 4,
    mute = 5,
    showEmptySeat = 6,
    straddle = 7,
    jumpToTable = 8,
    warnWhenFolding = 9,
    showCallValue = 10,
    showWinningMessage = 11,
};

inline constexpr int gameSettingsRowCount = 12;

const std::array<GameSettingsRow, gameSettingsRowCount>& allGameSettingsRows();
std::optional<GameSettingsRow> gameSettingsRowFrom(qint64 raw);
constexpr int rawValue(GameSettingsRow row) { return static_cast<int>(row); }

// The row's title in the language of the moment.
QString stringValue(GameSettingsRow row);
// Its subtitle, for the rows that have one.
std::optional<QString> secondaryString(GameSettingsRow row);
// Whether the list shows the row for the table in front and the skin.
bool showCell(GameSettingsRow row);

} // namespace tessaly
