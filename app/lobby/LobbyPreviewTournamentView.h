#pragma once

#include "app/controls/LobbySubView.h"
#include "engine/lobby/LobbyTable.h"


#include <functional>

namespace varnel {

class Button;
class LabelText;

// The preview of the selected sit-and-go, spin-and-go or tournament: its
// description, a register / unregister button and a button that opens its
// tournament window.
class LobbyPreviewTournamentView : public LobbySubView {
    Q_OBJECT
public:
    explicit LobbyPreviewTournamentView(QWidget* parent = nullptr);

    const tessaly::LobbyTablePtr& tourney() const { return tourney_; }
    // The owner calls updateView() after each assignment.
    void setTourney(tessaly::LobbyTablePtr tourney) { tourney_ = std::move(tourney); }
    void setOnOpenTable(std::function<void(qint64)> action) { onOpenTable_ = std::move(action); }
    // A registration needs the player's confirmation first: the owner asks
    // it, and runs onRegister on a yes.
    using AskRegistration = std::function<void(const tessaly::LobbyTablePtr& entry, std::function<void()> onRegister)>;
    void setOnAskRegistration(AskRegistration action) { onAskRegistration_ = std::move(action); }

    void updateView();
    void openTableTapped();
    void registerToggleTapped();
    void localize() override;

    Button* registerButton() const { return registerButton_; }
    Button* openLobbyButton() const { return openLobbyButton_; }
    LabelText* mainLabel() const { return mainLabel_; }
    LabelText* nameLabel() const { return nameLabel_; }

signals:
    // value: 1 to register, 0 to unregister.
    void registrationToggled(qint64 tournamentID, int value);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateRegisterButton(const tessaly::LobbyTable& entry);
    void updateRegisterButtonImage();
    // value: 1 to register, 0 to unregister.
    void sendRegistration(tessaly::LobbyTable& entry, int value);
    QWidget* host() const;

    LabelText* nameLabel_;
    LabelText* mainLabel_;
    Button* openLobbyButton_;
    Button* registerButton_;
    std::function<void(qint64)> onOpenTable_;
    AskRegistration onAskRegistration_;
    tessaly::LobbyTablePtr tourney_;
};

} // namespace varnel
