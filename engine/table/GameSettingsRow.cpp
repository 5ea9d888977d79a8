/*
 * Ties each settings row to its text keys and decides whether the list shows it. The titles, the
 * subtitles and the list of rows are read from one table indexed by the row's number. Visibility
 * depends on the skin and, for the straddle row, also on the table in front, so it can change
 * while the program runs.
 */
#include "engine/table/GameSettingsRow.h"

#include "engine/foundation/Localization.h"
#include "engine/foundation/Skin.h"
#include "engine/lobby/LobbyTable.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/TableManager.h"

#include <algorithm>

namespace tessaly {

namespace {

struct Entry {
    GameSettingsRow row;
    const char* title;
    const char* subtitle; // nullptr: none
};

// Entries must stand in the order of the enum's numbers, because entryOf uses the number as the
// index.
constexpr Entry entries[] = {
    {GameSettingsRow::keepScreenOn, "LABEL.KEEPSCREENON", nullptr},
    {GameSettingsRow::r2tTable, "LABEL.RUN2TIMES", "LABEL.TABLE"},
    {GameSettingsRow::r2tWorld, "LABEL.RUN2TIMES", "LABEL.RUN2TIMESWORLD"},
    {GameSettingsRow::autoMuck, "LABEL.AUTOMUCK", nullptr},
    {GameSettingsRow::neverRabbitHunting, "LABEL.NEVERRABBITHUNTING", nullptr},
    {GameSettingsRow::mute, "LABEL.MUTE", nullptr},
    {GameSettingsRow::showEmptySeat, "LABEL.SHOWEMPTYSEAT", nullptr},
    {GameSettingsRow::straddle, "LABEL.SETSTRADDLE", nullptr},
    {GameSettingsRow::jumpToTable, "LABEL.JUMP2TABLE", "LABEL.JUMP2TABLE"},
    // The key is spelled without the F in every table.
    {GameSettingsRow::warnWhenFolding, "LABEL.WARNWHENOLDING", "LABEL.WHILECHECKISFREE"},
    {GameSettingsRow::showCallValue, "LABEL.SHOWCALLVALUE", "LABEL.VERTICALONLY"},
    {GameSettingsRow::showWinningMessage, "LABEL.SHOWWINNINGANIMATION", nullptr},
};
// This catches a missing or extra entry but not two entries that have changed places.
static_assert(std::size(entries) == gameSettingsRowCount);

// The skin whose fold warning is left out.

const Entry& entryOf(GameSettingsRow row)
{
    return entries[static_cast<std::size_t>(row)];
}

// A straddle is offered only at a straddle table where more than two players
// hold cards.
bool straddlePasses()
{
    TableManager& tables = TableManager::shared();
    const auto front = std::find_if(tables.activeTables.begin(), tables.activeTables.end(),
                                    [&](const auto& table) { return table->tableID == tables.currentTableId(); });
    // With no open table matching the current id there is nothing to ask, so the row is not held
    // back here.
    if (front == tables.activeTables.end())
        return true;
    return (*front)->showStraddleButton();
}

} // namespace

const std::array<GameSettingsRow, gameSettingsRowCount>& allGameSettingsRows()
{
    // Built on the first call and kept, so the returned reference stays valid for later callers.
    static const auto all = [] {
        std::array<GameSettingsRow, gameSettingsRowCount> cases{};
        for (std::size_t i = 0; i < cases.size(); ++i)
            cases[i] = entries[i].row;
        return cases;
    }();
    return all;
}

std::optional<GameSettingsRow> gameSettingsRowFrom(qint64 raw)
{
    // Accepts 0 to 11; a number let through outside that range would make entryOf read past the
    // table.
    if (raw < 0 || raw >= gameSettingsRowCount)
        return std::nullopt;
    return static_cast<GameSettingsRow>(raw);
}

QString stringValue(GameSettingsRow row)
{
    return clean(QString::fromLatin1(entryOf(row).title));
}

std::optional<QString> secondaryString(GameSettingsRow row)
{
    const char* subtitle = entryOf(row).subtitle;
    if (!subtitle)
        return std::nullopt;
    return clean(QString::fromLatin1(subtitle));
}

bool showCell(GameSettingsRow row)
{
    // The straddle row has to pass two tests: this one for the table, then the skin's r2tEnabled
    // in the switch.
    if (row == GameSettingsRow::straddle && !straddlePasses())
        return false;
    const SkinConfiguration& skin = Skin::shared().config();
    switch (row) {
    case GameSettingsRow::r2tTable:
    case GameSettingsRow::r2tWorld:
    case GameSettingsRow::straddle:
        return skin.r2tEnabled;
    case GameSettingsRow::warnWhenFolding:
        return skin.offersFoldWarning();
    case GameSettingsRow::showCallValue:
        return skin.portraitCustom;
    default:
        return true;
    }
}

} // namespace tessaly
