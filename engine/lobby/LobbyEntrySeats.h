#pragma once

#include "engine/lobby/CellPosition.h"
#include "engine/lobby/ChipsScreenModel.h"

#include <QStringList>

#include <vector>

namespace tessaly {

class LobbyTable;

// What the table window and the lobby row take from an entry: the seat cells
// a table of its size uses, its buy-in bounds in money, and its feature icons.
class LobbyEntrySeats {
public:
    explicit LobbyEntrySeats(const LobbyTable& table) : table_(table) {}

    std::vector<CellPosition> getTablePositions() const;

    // x big blinds in minor units.
    double calculateChipsValue(double bigBlinds) const;
    // The take-seat bounds in units of the entry currency; 0 without it.
    double tableChipsMinimumValue() const;
    double tableChipsMaximumValue() const;
    double tableChipsDefault() const;
    ChipsScreenModel getChipModel() const;

    // Names of the feature icons, in row order; an icon the bundle lacks is
    // left out.
    QStringList getLobbyIconImages() const;

private:
    double inCurrency(double bigBlinds) const;

    const LobbyTable& table_;
};

} // namespace tessaly
