#pragma once

#include "app/cashier/BonusListModel.h"
#include "app/controls/OstrelPopup.h"

namespace varnel {

class BonusesTopView;
class Button;
class LabelText;
class RowWidgetList;

// The bonuses and tickets dialog over the lobby: the gifts of the current
// currency, each with its unlock button, or the tournament tickets held,
// one list at a time. The header's buttons pick the list (setType), refill
// it (reloadContent) and show or hide the dialog. A new gift list from the
// server shows at once.
class RakeBackDialogueView : public OstrelPopup {
    Q_OBJECT
public:
    explicit RakeBackDialogueView(QSizeF popupSize, QWidget* parent = nullptr);

    PopupBonusType type() const { return type_; }
    void setType(PopupBonusType type) { type_ = type; }

    BonusesTopView* bonusTopView() const { return bonusTopView_; }
    RowWidgetList* tableView() const { return tableView_; }
    LabelText* emptyLabel() const { return emptyLabel_; }
    Button* closeButton() const { return closeButton_; }
    BonusListModel* model() const { return model_; }
    const QList<tessaly::Gift>& gifts() const { return model_->gifts(); }
    const QList<tessaly::Ticket>& tickets() const { return model_->tickets(); }

    // Both lists from the engine again, the rows and the header redrawn.
    void reloadContent();
    // Its words again in the language chosen, kept or shown.
    void localize() override;
    // Reports the unlock of gift (unlockRequested) and keeps its points for
    // the notice when the server's answer comes.
    void unlock(const tessaly::Gift& gift);

signals:
    void unlockRequested(qint64 giftID, qint64 amountTotal);

protected:
    void setupView() override;

private:
    void reloadGifts();
    void checkGift();
    void updateEmptyLabel();
    // The header's titles and the list's name for the kind of list shown.
    void wordHeader();

    // The points of the gift last unlocked, for the notice when the server
    // confirms it; -1 when none waits.
    qint64 tappedUnlockGifts_ = -1;
    PopupBonusType type_ = PopupBonusType::bonus;
    BonusListModel* model_;
    RowWidgetList* tableView_;
    LabelText* emptyLabel_;
    BonusesTopView* bonusTopView_;
    Button* closeButton_;
};

} // namespace varnel
