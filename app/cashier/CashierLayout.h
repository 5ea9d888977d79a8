#pragma once

#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

namespace varnel {

// Where the cashier's boxes go. The boxes hang from the top of the screen
// in columns: the two payment forms one above the other, then the history,
// then the transfer form with the available balance under it. A box that is
// absent takes no room.
struct CashierBoxes {
    static constexpr int formWidth = 280;
    static constexpr int historyWidth = 390;
    static constexpr int transferWidth = 210;
    static constexpr int transferHeight = 220;
    static constexpr int titleHeight = 30;
    static constexpr int balanceHeight = 36;

    struct Input {
        QSize view;
        // Heights of the forms shown; nothing for a form that is absent.
        std::optional<int> withdrawHeight;
        std::optional<int> depositHeight;
        bool showHistory = true;
        bool showTransfer = true;
    };

    std::optional<QRect> withdraw;
    std::optional<QRect> deposit;
    QRect history;
    QRect transfer;
    // Under the transfer form, or in its place without it.
    QRect balance;

    static CashierBoxes place(const Input& input);
    // A box's section title: its width, 30 high, 6 above it.
    static QRect titleFor(const QRect& box);
};

// What a payment form needs: its description wrapped to the form's inner
// width in the note's font, 34 per input field, and 108 for the title
// strip, the gaps and the button.
int gatewayFormHeight(const QString& description, int fieldCount, const QFont& font);

// The parts of one payment form of the given size with fieldCount inputs.
struct GatewayFormRects {
    QRect chooser;
    QRect submit;
    QRect note;

    static GatewayFormRects place(QSize form, int fieldCount);
    // Input i, under the title strip.
    static QRect field(QSize form, int index);
};

} // namespace varnel
