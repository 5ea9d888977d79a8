#include "app/lobby/LobbyProfileFrames.h"

#include "app/lobby/LobbyProfileViewCell.h"

#include <algorithm>

namespace varnel {

namespace {

constexpr int sideInset = 20;
constexpr int avatarSize = 32;
constexpr int logoutSize = 30;
constexpr QSize rankSize{70, 34};
constexpr int gap = 12;

// Top of a height centred on the strip.
constexpr int centredTop(int height)
{
    return (LobbyProfileFrames::stripHeight - height) / 2;
}

} // namespace

LobbyProfileFrames LobbyProfileFrames::place(const Input& input)
{
    const int width = input.panel.width();
    LobbyProfileFrames frames;
    frames.strip = QRect(0, 0, width, stripHeight);
    frames.divider = QRect(sideInset, stripHeight - 1, std::max(0, width - 2 * sideInset), 1);
    frames.avatar = QRect(sideInset, centredTop(avatarSize), avatarSize, avatarSize);
    frames.logoutButton = QRect(width - sideInset - logoutSize, centredTop(logoutSize), logoutSize, logoutSize);
    // The name at its own width, the rank button 12 after it; a long name
    // is cut short before it pushes the rank under the logout button.
    const int nameLeft = frames.avatar.right() + 1 + gap;
    const int room = std::max(0, frames.logoutButton.left() - gap - nameLeft - (input.ranked ? gap + rankSize.width() : 0));
    frames.name = QRect(nameLeft, 0, std::min(input.nameWidth, room), stripHeight);
    frames.rankButton = QRect(QPoint(frames.name.right() + 1 + gap, centredTop(rankSize.height())), rankSize);
    frames.rows = QRect(0, stripHeight, width, std::max(0, input.panel.height() - stripHeight));
    return frames;
}

QRect LobbyProfileFrames::row(int rowsWidth, int index)
{
    return QRect(0, index * LobbyProfileViewCell::rowHeight, rowsWidth, LobbyProfileViewCell::rowHeight);
}

} // namespace varnel
