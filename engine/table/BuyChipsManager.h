#pragma once

#include <QString>
#include <QtGlobal>

#include <memory>
#include <utility>

namespace tessaly {

class ActiveTableModel;

// The amounts of the buy-in popup of one open table, for taking a seat with
// chips or adding chips to a seat: the lowest and highest amount the player
// may bring now (from the table's buy-in range, the player's stack there and
// the available balance in the table's currency), whether a typed amount is
// acceptable, and what the min and max buttons put in the field.
//
// Amounts are server units of the table currency; the typed text is in
// currency units as the popup shows them. Every call reads the table, the
// balances and the skin afresh.
class BuyChipsManager {
public:
    explicit BuyChipsManager(std::shared_ptr<ActiveTableModel> table);

    std::shared_ptr<ActiveTableModel> table;
    // Whether the amount last typed (before any typing: the balance against
    // the table minimum) allows a buy.
    bool canBuy = false;
    // The stack already meets the table minimum: the lowest amount is one big
    // blind.
    bool minimumIsBlind = false;
    // One big blind is more than the highest amount.
    bool maxLowerThanBlind = false;

    // (lowest, highest); sets both flags.
    std::pair<qint64, qint64> getMinimumAndMaximum();
    // The amount of the min button (tag 0) or the max button (any other tag).
    qint64 handleMinOrMax(int taggedInt) const;
    // Sets canBuy from the text of the amount field.
    void handleTextInput(const QString& text);

private:
    struct Inputs {
        bool known = false;
        qint64 multiplier = 1;
        qint64 minimum = 0;
        qint64 maximum = 0;
        qint64 onTable = 0;
        qint64 available = 0;
        qint64 bigBlind = 0;
    };
    // Nothing is known (known false) when the skin does not list the table's
    // currency: then every limit is 0 and nothing can be bought.
    Inputs inputs() const;
};

} // namespace tessaly
