#pragma once

namespace tessaly {
class CasinoInfo;
}

namespace varnel {

// How the main window's header reaches its owner.
class LobbySelectionDelegate {
public:
    virtual ~LobbySelectionDelegate() = default;
    virtual void setSelectedIndex(int index) = 0;
    virtual void showSelectedTab() = 0;
    // A game picked in the casino popup.
    virtual void openCasino(const tessaly::CasinoInfo&) {}
};

} // namespace varnel
