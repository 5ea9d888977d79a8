#pragma once

#include "app/controls/OstrelPopup.h"

#include <QString>

#include <optional>

namespace varnel {

class Button;
class EditableTextField;
class LabelText;

// A hand's number typed in to replay it. Start asks for the replay
// (replayRequested) and closes the popup; the replay window opens when the server's answer
// arrives. A number that is no hand number is refused with an alert.
class EnterAHandIDPopup : public OstrelPopup {
    Q_OBJECT
public:
    explicit EnterAHandIDPopup(QSizeF popupSize = QSizeF(160, 120), QWidget* parent = nullptr);

    // A hand number: an optional sign and decimal digits only, within the
    // signed 64-bit range, and above 0.
    static std::optional<qint64> parseHandId(const QString& text);

    void startButtonTapped();
    // Shows with the field ready for typing.
    void show(QWidget* host) override;

    LabelText* replayerLabel() const { return replayerLabel_; }
    LabelText* enterAHandIDLabel() const { return enterAHandIDLabel_; }
    EditableTextField* handIdTextfield() const { return handIdTextfield_; }
    Button* cancelButton() const { return cancelButton_; }
    Button* startButton() const { return startButton_; }
    void localize();

signals:
    void replayRequested(qint64 handNumber);

private:
    void setupConstraints();

    LabelText* replayerLabel_;
    LabelText* enterAHandIDLabel_;
    EditableTextField* handIdTextfield_;
    Button* cancelButton_;
    Button* startButton_;
};

} // namespace varnel
