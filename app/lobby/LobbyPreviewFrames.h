#pragma once

#include <QRect>
#include <QSize>

#include <array>

namespace varnel {

// Where the cash-table preview's parts go, in either of its layouts. Both
// keep the state text over everything under the header strip.
struct LobbyPreviewFrames {
    // The mini table over its two buttons: open at the bottom, join above it.
    struct MiniTable {
        QRect miniTable;
        QRect joinButton;
        QRect openButton;
    };
    // The captions in the header strip (seat number, name, credit) over the
    // list of seated players.
    struct PlayerList {
        std::array<QRect, 3> captions;
        QRect list;
    };

    static MiniTable miniTable(QSize panel);
    static PlayerList playerList(QSize panel);
    static QRect centerLabel(QSize panel);
};

} // namespace varnel
