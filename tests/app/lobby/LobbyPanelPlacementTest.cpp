// Where the lobby's cash-table preview and profile panel place their parts:
// pure geometry, at a few sizes each.
#include "app/lobby/LobbyPreviewFrames.h"
#include "app/lobby/LobbyProfileFrames.h"

#include <gtest/gtest.h>

#include <QList>

namespace varnel::testing {
namespace {

// Both buttons are placed up from the panel's bottom edge and the mini table takes what is left
// above them. At 330 x 260 Open starts at 260 - 36 = 224, Join at 260 - 78 = 182, and the table
// ends at 176, 6 above Join.
TEST(LobbyPreviewFramesTest, MiniTableOverJoinOverOpen)
{
    struct Case {
        QSize panel;
        QRect miniTable, joinButton, openButton;
    };
    // The odd-sized second panel shows that widths and heights follow the panel one for one. In
    // the third only sizes stop at zero: Join's top still comes out as 50 - 78 = -28.
    const QList<Case> cases{
        {QSize(330, 260), QRect(6, 6, 318, 170), QRect(30, 182, 270, 34), QRect(30, 224, 270, 34)},
        {QSize(301, 401), QRect(6, 6, 289, 311), QRect(30, 323, 241, 34), QRect(30, 365, 241, 34)},
        // Too small for the buttons and the table: nothing gets a negative size.
        {QSize(50, 50), QRect(6, 6, 38, 0), QRect(30, -28, 0, 34), QRect(30, 14, 0, 34)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.panel.width() << " x " << c.panel.height());
        const LobbyPreviewFrames::MiniTable frames = LobbyPreviewFrames::miniTable(c.panel);
        EXPECT_EQ(frames.miniTable, c.miniTable);
        EXPECT_EQ(frames.joinButton, c.joinButton);
        EXPECT_EQ(frames.openButton, c.openButton);
    }
}

// The credit caption is a third of the panel's width, rounded down, and ends 25 before the right
// edge: at 301 it is 100 wide and starts at 176. The name caption runs from 60 to 5 past that
// start, so the two overlap slightly: 176 + 5 - 60 = 121.
TEST(LobbyPreviewFramesTest, CaptionsOverTheColumnsAndTheListUnderTheStrip)
{
    struct Case {
        QSize panel;
        QRect number, name, credit, underStrip;
    };
    const QList<Case> cases{
        {QSize(330, 260), QRect(20, 0, 20, 32), QRect(60, 0, 140, 32), QRect(195, 0, 110, 32), QRect(0, 32, 330, 228)},
        {QSize(301, 401), QRect(20, 0, 20, 32), QRect(60, 0, 121, 32), QRect(176, 0, 100, 32), QRect(0, 32, 301, 369)},
        {QSize(50, 20), QRect(20, 0, 20, 32), QRect(60, 0, 0, 32), QRect(9, 0, 16, 32), QRect(0, 32, 50, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.panel.width() << " x " << c.panel.height());
        const LobbyPreviewFrames::PlayerList frames = LobbyPreviewFrames::playerList(c.panel);
        EXPECT_EQ(frames.captions[0], c.number);
        EXPECT_EQ(frames.captions[1], c.name);
        EXPECT_EQ(frames.captions[2], c.credit);
        EXPECT_EQ(frames.list, c.underStrip);
        // The centred label shares the list's rectangle, so a change to one must keep the other in
        // step.
        EXPECT_EQ(LobbyPreviewFrames::centerLabel(c.panel), c.underStrip);
    }
}

TEST(LobbyProfileFramesTest, StripWithNameAndRankBetweenAvatarAndLogout)
{
    struct Case {
        const char* name;
        LobbyProfileFrames::Input input;
        QRect divider, logoutButton, nameRect, rankButton, rows;
    };
    // The input holds the panel's size, the name's width and whether there is a rank. A name of 75
    // fits, so the rank follows it at 64 + 75 + 12 = 151. Without a rank the name may run to 12
    // before logout, 280 - 12 - 64 = 204 wide, and the rank's frame still lands 12 after it.
    const QList<Case> cases{
        {"ranked", {QSize(330, 170), 75, true}, QRect(20, 49, 290, 1), QRect(280, 10, 30, 30), QRect(64, 0, 75, 50),
         QRect(151, 8, 70, 34), QRect(0, 50, 330, 120)},
        // A long name is cut 12 before the rank, the rank 12 before logout.
        {"long name, ranked", {QSize(330, 170), 500, true}, QRect(20, 49, 290, 1), QRect(280, 10, 30, 30),
         QRect(64, 0, 122, 50), QRect(198, 8, 70, 34), QRect(0, 50, 330, 120)},
        {"long name, no rank", {QSize(330, 170), 500, false}, QRect(20, 49, 290, 1), QRect(280, 10, 30, 30),
         QRect(64, 0, 204, 50), QRect(280, 8, 70, 34), QRect(0, 50, 330, 120)},
        {"narrow", {QSize(120, 80), 75, true}, QRect(20, 49, 80, 1), QRect(70, 10, 30, 30), QRect(64, 0, 0, 50),
         QRect(76, 8, 70, 34), QRect(0, 50, 120, 30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LobbyProfileFrames frames = LobbyProfileFrames::place(c.input);
        EXPECT_EQ(frames.strip, QRect(0, 0, c.input.panel.width(), 50));
        EXPECT_EQ(frames.avatar, QRect(20, 9, 32, 32));
        EXPECT_EQ(frames.divider, c.divider);
        EXPECT_EQ(frames.logoutButton, c.logoutButton);
        EXPECT_EQ(frames.name, c.nameRect);
        EXPECT_EQ(frames.rankButton, c.rankButton);
        EXPECT_EQ(frames.rows, c.rows);
    }
    // Rows are 38 high and counted from zero, with tops measured from the rows' own area rather
    // than the panel: row 2 starts at 76, without the strip's 50.
    EXPECT_EQ(LobbyProfileFrames::row(330, 0), QRect(0, 0, 330, 38));
    EXPECT_EQ(LobbyProfileFrames::row(330, 2), QRect(0, 76, 330, 38));
}

} // namespace
} // namespace varnel::testing
