#include "app/lobby/LobbyPreviewFrames.h"

#include "app/controls/LobbySubView.h"
#include "app/lobby/PanelRowDelegate.h"

#include <algorithm>

namespace varnel {

namespace {

constexpr int buttonHeight = 34;
constexpr int buttonInset = 30;
constexpr int miniTableInset = 6;

// Everything under the header strip.
QRect underStrip(QSize panel)
{
    const int strip = LobbySubView::headerHeight;
    return QRect(0, strip, panel.width(), std::max(0, panel.height() - strip));
}

} // namespace

LobbyPreviewFrames::MiniTable LobbyPreviewFrames::miniTable(QSize panel)
{
    const int buttonWidth = std::max(0, panel.width() - 2 * buttonInset);
    MiniTable frames;
    frames.openButton = QRect(buttonInset, panel.height() - 2 - buttonHeight, buttonWidth, buttonHeight);
    frames.joinButton = QRect(buttonInset, frames.openButton.top() - 8 - buttonHeight, buttonWidth, buttonHeight);
    // The table stops short of the join button rather than running under it.
    frames.miniTable = QRect(miniTableInset, miniTableInset, std::max(0, panel.width() - 2 * miniTableInset),
                             std::max(0, frames.joinButton.top() - 2 * miniTableInset));
    return frames;
}

LobbyPreviewFrames::PlayerList LobbyPreviewFrames::playerList(QSize panel)
{
    // The captions stand over the rows' columns; the credit's right edge
    // keeps 26 from the strip's.
    const QList<QRect> columns = PanelRowDelegate::columnRects(PanelRowDelegate::Layout::seats,
                                                               QRect(0, 0, panel.width(), LobbySubView::headerHeight));
    PlayerList frames;
    for (size_t column = 0; column < frames.captions.size(); ++column)
        frames.captions[column] = columns.at(qsizetype(column));
    frames.captions[2].moveRight(panel.width() - 26);
    frames.list = underStrip(panel);
    return frames;
}

QRect LobbyPreviewFrames::centerLabel(QSize panel)
{
    return underStrip(panel);
}

} // namespace varnel
