#pragma once

#include "app/controls/CanvasPopup.h"
#include "app/controls/PaintedItem.h"

#include <QString>
#include <QtGlobal>

#include <memory>
#include <optional>
#include <utility>

namespace tessaly {
class ActiveTableModel;
class BuyChipsManager;
class Timer;
} // namespace tessaly

namespace varnel {

class ButtonItem;
class CoolEditableTextField;
class ImageItem;
class TextItem;

// The popup in which the player chooses how many chips to bring to a table,
// painted by the table window's canvas: the lowest and highest amount as
// two buttons, an amount field, the available balance, confirm and close,
// and a countdown that closes it without buying. The limits are the
// engine's BuyChipsManager's; the popup reads its table by id and reports
// the buy (its owner sends it). The amount field, which edits text, is the
// one widget of it, a child of the canvas.
class BuyChipsPopup : public CanvasPopup {
    Q_OBJECT
public:
    static constexpr int minTag = 0;
    static constexpr int maxTag = 1;
    // The status that stands a player up who sat down and never bought in.
    static constexpr qint64 leaveSeatStatus = 7;
    static constexpr QSizeF boxSize{300, 230};

    BuyChipsPopup(ItemCanvas& canvas, int z, QObject* parent = nullptr);
    ~BuyChipsPopup() override;

    // Only the digits and "." a player may type.
    static QString filterTyped(const QString& text);
    // The amount of a confirmed text in server units: commas dropped, parts
    // of a unit cut off; nothing unless it is a number above 0 that fits.
    static std::optional<qint64> confirmedUnits(const QString& text, qint64 multiplier);

    // The owner's opening: countdown, the table and a fresh manager, limits,
    // then shown over the canvas. Refused (false) while open, for a
    // countdown of 0 or less, or for a table that is not open.
    bool open(qint64 tableID, int seconds);

    void startCountdown(int seconds);
    void updateLimits();
    // Every text of the popup again in the language chosen, the limits and
    // the balance of an open popup included; what was typed stays.
    void localize() override;
    void minOrMax(int tag);
    void confirm();
    void close();
    void tick();
    // Fades out and stops the countdown; every way out of the popup comes
    // here.
    void hide();
    // The seats were read again: a buy-in opened for a seat at a cash table
    // that the player no longer holds (stood up, by the server or while the
    // connection was down) closes without buying, and without leaving a
    // seat that is gone already.
    void seatsRead();

signals:
    // A confirmed buy-in of units (server units) at the table.
    void buyChipsConfirmed(qint64 tableID, qint64 units);
    // Closed by a player who sat down and never bought in: he leaves the
    // seat (leaveSeatStatus).
    void seatLeft(qint64 tableID);

public:
    // From open() until it is hidden, whichever way.
    bool isShown() const { return isShowing(); }
    int timeLeft() const { return time_; }
    std::optional<qint64> tableID() const { return tableID_; }
    tessaly::BuyChipsManager* manager() const { return manager_.get(); }

    TextItem* titleLabel() const { return title_; }
    TextItem* descLabel() const { return descLabel_; }
    ButtonItem* minButton() const { return minButton_; }
    ButtonItem* maxButton() const { return maxButton_; }
    ButtonItem* confirmButton() const { return confirmButton_; }
    ButtonItem* closeButton() const { return closeButton_; }
    CoolEditableTextField* amountField() const { return amountTF_; }
    ImageItem* tickTockImage() const { return tickTockImage_; }
    // The countdown's seconds, read by a screen reader as "Seconds left",
    // a name that stays as the seconds go (a name changing every second
    // would be announced every second); the seconds are read after it.
    class Countdown final : public PaintedItem {
    public:
        Countdown();
        const QString& text() const { return text_; }
        void setText(const QString& text);
        // Names it in the language chosen, with the seconds it shows.
        void name();
        QString accessibleText() const override { return text_; }
        void paint(QPainter& painter) const override;

    private:
        QString text_;
    };
    Countdown* tickTockLabel() const { return tickTockLabel_; }

protected:
    void layoutBox(const QRect& box) override;

private:
    // The open table the popup buys for, looked up afresh.
    std::shared_ptr<tessaly::ActiveTableModel> activeTable() const;
    // The limits' and the balance's lines, of the limits last read.
    void wordLimits();
    void textChanged(const QString& text);
    void updateCountdown();
    void stopTimer();
    bool seatGone(const tessaly::ActiveTableModel& table) const;

    std::optional<qint64> tableID_;
    // Whether the player held a seat at the table when the popup opened.
    bool forSeat_ = false;
    std::unique_ptr<tessaly::Timer> timer_;
    std::unique_ptr<tessaly::BuyChipsManager> manager_;
    std::pair<qint64, qint64> limits_{0, 0};
    int time_ = 30;
    bool filtering_ = false;
    TextItem* title_;
    TextItem* descLabel_;
    ButtonItem* minButton_;
    ButtonItem* maxButton_;
    ButtonItem* confirmButton_;
    ImageItem* tickTockImage_;
    Countdown* tickTockLabel_;
    ButtonItem* closeButton_;
    CoolEditableTextField* amountTF_;
};

} // namespace varnel
