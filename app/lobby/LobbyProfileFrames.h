#pragma once

#include <QRect>
#include <QSize>

namespace varnel {

// Where the lobby profile panel's parts go: a 50-point strip at the top with
// the avatar, the name, the rank button right after the name and the logout
// button at the right end over a divider, and the balance rows under the
// strip.
struct LobbyProfileFrames {
    static constexpr int stripHeight = 50;

    struct Input {
        QSize panel;
        // The width the name would take in full.
        int nameWidth = 0;
        // Whether the rank button shows after the name.
        bool ranked = false;
    };

    QRect strip;
    QRect divider;
    QRect avatar;
    QRect name;
    QRect rankButton;
    QRect logoutButton;
    // The balance rows' box.
    QRect rows;

    static LobbyProfileFrames place(const Input& input);
    // Balance row `index` in a rows box that wide.
    static QRect row(int rowsWidth, int index);
};

} // namespace varnel
