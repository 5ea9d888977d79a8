#pragma once

#include "app/lobby/LobbySubView.h"
#include "app/tournament/TourneyRegisterConfirmPopup.h"
#include "engine/lobby/LobbyTable.h"

#include <QPointer>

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

    void updateView();
    void openTableTapped();
    void registerToggleTapped();
    void localize() override;

    Button* registerButton() const { return registerButton_; }
    Button* openLobbyButton() const { return openLobbyButton_; }
    LabelText* mainLabel() const { return mainLabel_; }
    LabelText* nameLabel() const { return nameLabel_; }
    // The last confirmation made; gone once it closes.
    TourneyRegisterConfirmPopup* popup() const { return popup_; }

    // The confirmation's height: 180 for a sit-and-go, 210 for the others,
    // 20 more when the player holds the entry's ticket.
    static int registerPopupHeight(const tessaly::LobbyTable& entry);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateRegisterButton(const tessaly::LobbyTable& entry);
    void updateRegisterButtonImage();
    void showRegisterPopup();
    void toggleRegistration();
    QWidget* host() const;

    LabelText* nameLabel_;
    LabelText* mainLabel_;
    Button* openLobbyButton_;
    Button* registerButton_;
    std::function<void(qint64)> onOpenTable_;
    tessaly::LobbyTablePtr tourney_;
    QPointer<TourneyRegisterConfirmPopup> popup_;
};

} // namespace varnel
