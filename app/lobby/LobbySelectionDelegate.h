#pragma once

namespace varnel {

// How the main window's header reaches its owner.
class LobbySelectionDelegate {
public:
    virtual ~LobbySelectionDelegate() = default;
    virtual void setSelectedIndex(int index) = 0;
    virtual void showSelectedTab() = 0;
};

} // namespace varnel
