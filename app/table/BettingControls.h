#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace tessaly {
class ActiveTableModel;
class BetManager;
} // namespace tessaly

namespace varnel {

// Which controls of the betting bar show for a turn and what they read: a
// pure function of the turn's case, the table's limit and blind state. The
// amounts and the texts with amounts are the bet manager's.
struct BettingControls {
    enum class TurnCase {
        // Minimum bet -1: all in or fold.
        allInOrFold,
        // Minimum and maximum raise 0.
        callOrFold,
        // Minimum raise 0, maximum raise above 0.
        callAllInOrFold,
        // Every other turn: a bet or raise of a chosen amount.
        open,
    };
    enum class Limit { noLimit, potLimit, fixedLimit };

    struct Inputs {
        // The turn is the user's and the user has not folded.
        bool active = false;
        TurnCase turnCase = TurnCase::open;
        bool isBringIn = false;
        bool isCheck = false;
        Limit limit = Limit::noLimit;
        // Pre-flop and nobody has raised this round.
        bool blindButtons = false;
        // SevenStud with a stud raise of 1 or more.
        bool studRaise = false;
        bool potHigherThanMaximumRaise = false;
        bool potHigherThanPlayerBalance = false;
        bool twoBBAvailable = false;
        bool threeBBAvailable = false;
        bool oneHalfAvailable = false;
        bool threeFoursAvailable = false;
        bool potAvailable = false;
        // The manager's texts.
        QString callButtonText;
        QString defaultRaiseValue;
        QString studRaiseValue;

        // From the table's turn and the manager; inactive without a turn.
        static Inputs read(const tessaly::ActiveTableModel& table, const tessaly::BetManager& manager);
    };

    static BettingControls make(const Inputs& inputs);

    bool active = false;
    bool foldShown = true;
    bool betShown = false;
    // The amount field, minus, slider and plus.
    bool amountShown = false;
    bool presetsShown = false;
    bool maxShown = false;
    QString callTitle;
    QString betTitle;
    QString maxTitle;
    QString presetATitle;
    QString presetBTitle;
    bool presetAEnabled = false;
    bool presetBEnabled = false;

    // Where the controls lie in a bar of that size: three rows, presets and
    // max on top, amount, minus, slider and plus in the middle, fold, call
    // and bet at the bottom.
    struct Frames {
        QRectF fold, call, bet, presetA, presetB, max, amount, minus, slider, plus;
    };
    static Frames layout(const QSizeF& bar);

    // The slider's steps for a turn: the raises' limits and the bet's own
    // step, the step of minus and plus (one blind; one unit without a
    // blind). A move of any number of steps from an amount lands where as
    // many presses of plus or minus would, within the limits.
    struct SliderSteps {
        qint64 lower = 0;
        qint64 upper = 0;
        qint64 step = 1;
        // Server units per currency unit, for what a screen reader reads.
        qint64 multiplier = 1;

        qint64 moved(qint64 from, qint64 steps) const;
        // A tenth of the range, at least one step: a page of the slider.
        int pageSteps() const;
        // The amount a reader gives in currency units, within the limits.
        qint64 fromReader(double amount) const;
        double toReader(qint64 amount) const { return double(amount) / double(multiplier); }

        // From the table's open turn; nothing without one.
        static std::optional<SliderSteps> read(const tessaly::ActiveTableModel& table);
    };
};

} // namespace varnel
