#pragma once

#include "app/controls/OstrelPopup.h"

#include <QStringList>

namespace varnel {

class Button;
class LabelText;

// Asks the player to confirm logging out. Yes tells its owner, who leaves the
// tables the player sits at, logs out (AccountLogout) and returns the main
// window to a fresh login screen; No only closes the question.
class LogoutPopup : public OstrelPopup {
    Q_OBJECT
public:
    explicit LogoutPopup(QSizeF popupSize = QSizeF(200, 120), QWidget* parent = nullptr);

    LabelText* logoutLabel() const { return logoutLabel_; }
    LabelText* logoutQuestionLabel() const { return logoutQuestionLabel_; }
    Button* cancelButton() const { return cancelButton_; }
    Button* logoutButton() const { return logoutButton_; }

    void tryLogout();
    // The tables the player sits at, which logging out leaves: the question
    // names them, in a box tall enough for the list. Empty: the plain
    // question.
    void setSeatedTables(const QStringList& names);
    // Its words again in the language chosen, kept or shown.
    void localize() override;

signals:
    // Yes: the owner logs out (AccountLogout) and returns to the login.
    void logoutConfirmed();

protected:
    void setupView() override;

private:
    // The box's size for the question it asks now.
    QSizeF boxSize() const;
    void layoutContent();

    QSizeF plainSize_;
    QStringList seatedTables_;
    LabelText* logoutLabel_;
    LabelText* logoutQuestionLabel_;
    Button* cancelButton_;
    Button* logoutButton_;
};

} // namespace varnel
