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

    // Where the popup reads the tournament its texts describe, afresh at
    // each updateContent() and each change of language (the owner's look-up
    // by id: the entry may go with the next lobby list). While it finds
    // none, the texts stay as they were.
    void setTourney(std::function<const tessaly::LobbyTable*()> source) { source_ = std::move(source); }
    void updateContent();
    // The fixed words and the details again in the language chosen, shown
    // or not.
    void localize() override;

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

    std::function<const tessaly::LobbyTable*()> source_;
    LabelText* registerLabel_;
    LabelText* tourneyTitleLabel_;
    QTextEdit* mainLabel_;
    Button* cancelButton_;
    Button* registerBtn_;
    std::unique_ptr<QTextDocument> document_;
    std::function<void()> onRegister_;
};

} // namespace varnel
