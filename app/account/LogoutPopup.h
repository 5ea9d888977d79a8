#pragma once

#include "app/controls/OstrelPopup.h"

namespace varnel {

class Button;
class LabelText;

// Asks the player to confirm logging out. Yes tells its owner, who logs out
// (AccountLogout) and returns the main window to a fresh login screen; No
// only closes the question.
class LogoutPopup : public OstrelPopup {
    Q_OBJECT
public:
    explicit LogoutPopup(QSizeF popupSize = QSizeF(200, 120), QWidget* parent = nullptr);

    LabelText* logoutLabel() const { return logoutLabel_; }
    LabelText* logoutQuestionLabel() const { return logoutQuestionLabel_; }
    Button* cancelButton() const { return cancelButton_; }
    Button* logoutButton() const { return logoutButton_; }

    void tryLogout();

signals:
    // Yes: the owner logs out (AccountLogout) and returns to the login.
    void logoutConfirmed();

protected:
    void setupView() override;

private:
    LabelText* logoutLabel_;
    LabelText* logoutQuestionLabel_;
    Button* cancelButton_;
    Button* logoutButton_;
};

} // namespace varnel
