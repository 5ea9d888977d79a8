#pragma once

#include "app/cashier/BonusListModel.h"
#include "app/controls/BaseView.h"

#include <functional>
#include <optional>

namespace varnel {

class Button;
class LabelText;

// One row of the bonuses and tickets dialog: a gift with its kind, the
// amount left and its unlock button, or a ticket with its name, value and
// number held. The row keeps its own gift, so its button unlocks that gift
// whatever the list has become since.
class BonusCell : public BaseView {
    Q_OBJECT
public:
    static constexpr int rowHeight = 50;

    explicit BonusCell(QWidget* parent = nullptr);

    LabelText* availableLabel() const { return availableLabel_; }
    LabelText* valueLabel() const { return valueLabel_; }
    // The kind of gift or the ticket's name, cut at its end where the room
    // before the next column is too short.
    LabelText* typeLabel() const { return typeLabel_; }
    Button* unlockButton() const { return unlockButton_; }
    PopupBonusType type() const { return type_; }
    const std::optional<tessaly::Gift>& gift() const { return gift_; }
    const std::optional<tessaly::Ticket>& ticket() const { return ticket_; }

    void showGift(const tessaly::Gift& gift);
    void showTicket(const tessaly::Ticket& ticket);

    // Run with the row's gift when its unlock button is pressed.
    std::function<void(const tessaly::Gift&)> onUnlock;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void setupViews();
    void setupConstraints();
    void fill(const BonusRowTexts& texts);

    // The kind of gift or the ticket's name whole; its label may show it cut.
    QString typeText_;
    LabelText* availableLabel_ = nullptr;
    LabelText* valueLabel_ = nullptr;
    LabelText* typeLabel_ = nullptr;
    Button* unlockButton_ = nullptr;
    PopupBonusType type_ = PopupBonusType::bonus;
    std::optional<tessaly::Gift> gift_;
    std::optional<tessaly::Ticket> ticket_;
};

} // namespace varnel
