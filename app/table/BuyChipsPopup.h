#pragma once

#include "app/controls/OstrelPopup.h"

#include <QString>
#include <QtGlobal>

#include <memory>
#include <optional>

namespace tessaly {
class ActiveTableModel;
class BuyChipsManager;
class Timer;
} // namespace tessaly

namespace varnel {

class Button;
class CoolEditableTextField;
class AspectFitImage;
class LabelText;

// The popup in which the player chooses how many chips to bring to a table:
// the lowest and highest amount as two buttons, an amount field, the
// available balance, confirm and close, and a countdown that closes it
// without buying. The limits are the engine's BuyChipsManager's; the popup
// reads its table by id and sends the buy request.
class BuyChipsPopup : public OstrelPopup {
    Q_OBJECT
public:
    static constexpr int minTag = 0;
    static constexpr int maxTag = 1;
    // The status that stands a player up who sat down and never bought in.
    static constexpr qint64 leaveSeatStatus = 7;

    explicit BuyChipsPopup(QSizeF popupSize = QSizeF(300, 230), QWidget* parent = nullptr);
    ~BuyChipsPopup() override;

    // Only the digits and "." a player may type.
    static QString filterTyped(const QString& text);
    // The amount of a confirmed text in server units: commas dropped, parts
    // of a unit cut off; nothing unless it is a number above 0 that fits.
    static std::optional<qint64> confirmedUnits(const QString& text, qint64 multiplier);

    // The owner's opening: countdown, the table and a fresh manager, limits,
    // then shown over host. Refused (false) while open, for a countdown of 0
    // or less, or for a table that is not open.
    bool open(QWidget* host, qint64 tableID, int seconds);

    void startCountdown(int seconds);
    void updateLimits();
    void minOrMax(int tag);
    void confirm();
    void close();
    void tick();
    void hide() override;

    bool isShown() const { return isShown_; }
    int timeLeft() const { return time_; }
    std::optional<qint64> tableID() const { return tableID_; }
    tessaly::BuyChipsManager* manager() const { return manager_.get(); }

    LabelText* titleLabel() const { return title_; }
    LabelText* descLabel() const { return descLabel_; }
    Button* minButton() const { return minButton_; }
    Button* maxButton() const { return maxButton_; }
    Button* confirmButton() const { return confirmButton_; }
    Button* closeButton() const { return closeButton_; }
    CoolEditableTextField* amountField() const { return amountTF_; }
    LabelText* tickTockLabel() const { return tickTockLabel_; }

private:
    // The open table the popup buys for, looked up afresh.
    std::shared_ptr<tessaly::ActiveTableModel> activeTable() const;
    void textChanged(const QString& text);
    void updateCountdown();
    void stopTimer();

    std::optional<qint64> tableID_;
    std::unique_ptr<tessaly::BuyChipsManager> manager_;
    std::unique_ptr<tessaly::Timer> timer_;
    int time_ = 30;
    bool isShown_ = false;
    bool filtering_ = false;
    LabelText* title_;
    LabelText* descLabel_;
    Button* minButton_;
    Button* maxButton_;
    Button* confirmButton_;
    CoolEditableTextField* amountTF_;
    AspectFitImage* tickTockImage_;
    LabelText* tickTockLabel_;
    Button* closeButton_;
};

} // namespace varnel
