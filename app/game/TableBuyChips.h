#pragma once

#include <QtGlobal>

#include <functional>
#include <optional>

namespace varnel {

class TableWindow;

// A table window's add-chips flow: the buy-in popup with its countdown, or
// why not (the stack is at the table's maximum, the balance is short), and
// the buy request the answers send.
class TableBuyChips {
public:
    explicit TableBuyChips(TableWindow& window) : window_(window) {}

    // The buy-in popup with a countdown of seconds, or why not.
    void show(int seconds);
    // Buys amount at the window's table (-1 declines, 1 accepts a rebuy or
    // add-on, 2 a double rebuy).
    void send(qint64 amount);
    // What buying the remaining funds sends: the balance (hundredths of the
    // currency) in whole smallest units; nothing when there is none or it
    // does not fit.
    static std::optional<qint64> remainingFundsAmount(qint64 hundredths, qint64 multiplier);

    // The buy-in popup of the add-chips flow; the betting controls set it.
    std::function<void(int seconds)> presentBuyInPopup;

private:
    TableWindow& window_;
};

} // namespace varnel
