#pragma once

namespace varnel {

// Receives double clicks on rows of the lobby list.
class LobbyTableDelegate {
public:
    virtual ~LobbyTableDelegate() = default;
    virtual void lobbyTableDoubleClicked(int row) = 0;
};

} // namespace varnel
