#pragma once

#include "app/controls/OstrelPopup.h"

#include <QTextDocument>

#include <functional>
#include <memory>

class QTextEdit;

namespace tessaly {
class LobbyTable;
}

namespace varnel {

class Button;
class LabelText;

// Asks the player to confirm a tournament registration: the tournament's
// name, the balance and tickets, the start and the buy-in, over Cancel and
// Register. It sends nothing itself: Register runs the owner's onRegister,
// and a screen reader then hears whether the player is registered.
class TourneyRegisterConfirmPopup : public OstrelPopup {
    Q_OBJECT
public:
    explicit TourneyRegisterConfirmPopup(QSizeF popupSize, QWidget* parent = nullptr);

    // The tournament the texts describe; the owner calls updateContent()
    // after setting it. The popup keeps only its id and name.
    void setTourney(const tessaly::LobbyTable* entry) { entry_ = entry; }
    void updateContent();

    void setOnRegister(std::function<void()> action) { onRegister_ = std::move(action); }

    LabelText* registerLabel() const { return registerLabel_; }
    LabelText* tourneyTitleLabel() const { return tourneyTitleLabel_; }
    QTextEdit* mainLabel() const { return mainLabel_; }
    Button* cancelButton() const { return cancelButton_; }
    Button* registerBtn() const { return registerBtn_; }
    QString detailsText() const;

    void cancelTapped();
    void registerTapped();

protected:
    void setupView() override;

private:
    void placeContent();

    const tessaly::LobbyTable* entry_ = nullptr;
    // The tournament asked about, to tell a reader the answer's outcome.
    qint64 tourneyId_ = 0;
    QString tourneyName_;
    LabelText* registerLabel_;
    LabelText* tourneyTitleLabel_;
    QTextEdit* mainLabel_;
    Button* cancelButton_;
    Button* registerBtn_;
    std::unique_ptr<QTextDocument> document_;
    std::function<void()> onRegister_;
};

} // namespace varnel
