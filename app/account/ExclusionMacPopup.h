#pragma once

#include "app/controls/OstrelPopup.h"

namespace varnel {

class Button;
class DunmorTextField;
class ExclusionOptionView;
class LabelText;

// The self-exclusion popup: a week or a month, the acknowledged statement
// and the account password, sent as one request. Only the server's
// confirmation ends the session (the lobby logs out on it); a refusal
// leaves the player logged in and the popup ready to try again.
class ExclusionMacPopup : public OstrelPopup {
    Q_OBJECT
public:
    explicit ExclusionMacPopup(QSizeF popupSize, QWidget* parent = nullptr);

    ExclusionOptionView* option1() const { return option1_; }
    ExclusionOptionView* option2() const { return option2_; }
    ExclusionOptionView* confirmOption() const { return confirmOption_; }
    DunmorTextField* confirmTextField() const { return confirmTextField_; }
    Button* confirmButton() const { return confirmButton_; }
    Button* cancelButton() const { return cancelButton_; }
    LabelText* contactLabel() const { return contactLabel_; }

    void confirmTapped();
    void hide() override;
    void reset();
    void localize() override;

    // The first check the choices fail, as its message; nothing when they pass.
    static std::optional<QString> failedCheck(bool periodChosen, bool acknowledged, const QString& password);

signals:
    // A checked decision: excluded for period (the server's value), the
    // account's password confirming it.
    void selfExclusionRequested(qint64 period, const QString& password);

private:
    void layoutOptions();
    void layoutControls();
    void exclusionAnswered(const tessaly::Notification& notification);

    ExclusionOptionView* option1_;
    ExclusionOptionView* option2_;
    ExclusionOptionView* confirmOption_;
    DunmorTextField* confirmTextField_;
    Button* confirmButton_;
    Button* cancelButton_;
    LabelText* contactLabel_;
};

} // namespace varnel
