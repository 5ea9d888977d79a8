// The window tiler of scripts/bench-screens on an Xvfb display of its own,
// with windows made here as the client makes its table windows (a title with
// the table's name in directional isolates, the process id in _NET_WM_PID):
// a run must not measure tables that are covered, off the screen or missing,
// and must say which one is.
#include "bench/startup/XcbDisplay.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace varnel::testing {
namespace {

using bench::owned;
using ::testing::StartsWith;

// Position and size in pixels. The all-zero value doubles as frameOf()'s answer for a window whose
// geometry can't be had.
struct Frame {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const Frame&) const = default;
};

// Prints size before position, the form the tiler's messages use too: {400, -1, 400, 300} gives
// "400x300+400+-1", the minus following the plus.
std::ostream& operator<<(std::ostream& out, const Frame& frame)
{
    return out << frame.width << 'x' << frame.height << '+' << frame.x << '+' << frame.y;
}

// The title the client gives a table window: the server's name isolated.
std::string tableTitle(int id)
{
    // The isolate's bytes come before "Table", so the prefix 'Table 70' that tile() passes matches
    // only if the tiler looks past them. The T also ends the hex escape; a letter from a to f
    // there would be read as part of it.
    return "\xe2\x81\xa8Table " + std::to_string(id) + "\xe2\x81\xa9 \xe2\x80\x93 Hold'em";
}

// The same as the tiler names it.
std::string shownTitle(int id)
{
    return "Table " + std::to_string(id) + " \xe2\x80\x93 Hold'em";
}

// The X server is shared by the suite, while each test has its own connection and its own list of
// windows.
class TileWindowsTest : public ::testing::Test {
protected:
    // The expected cells and messages below spell out 1280x1024, so they have to change along with
    // these two.
    static constexpr int screenWidth = 1280;
    static constexpr int screenHeight = 1024;

    // Xvfb picks a free display number itself and writes it to descriptor 3, the pipe's write end.
    // The parent puts that number in DISPLAY, which the tiler later inherits from this process.
    static void SetUpTestSuite()
    {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        server_ = ::fork();
        ASSERT_GE(server_, 0);
        if (server_ == 0) {
            ::dup2(ready[1], 3);
            const std::string screen = std::to_string(screenWidth) + 'x' + std::to_string(screenHeight) + "x24";
            std::freopen("/dev/null", "w", stderr);
            ::execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", screen.c_str(), "-nolisten", "tcp",
                     static_cast<char*>(nullptr));
            // Reached only when exec failed. _Exit leaves the test program's exit handlers and
            // buffered output, copied by the fork, alone.
            std::_Exit(127);
        }
        ::close(ready[1]);
        // Reading blocks until the server has written its number and a newline. If the child dies
        // first, the read meets the end of the pipe and the number stays empty; that works only
        // because the parent has closed its own write end.
        std::string number;
        char c = 0;
        while (::read(ready[0], &c, 1) == 1 && c != '\n')
            number += c;
        ::close(ready[0]);
        ASSERT_FALSE(number.empty()) << "Xvfb did not start";
        ::setenv("DISPLAY", (':' + number).c_str(), 1);
    }

    static void TearDownTestSuite()
    {
        // The guard matters: kill() with 0 would signal this whole process group, and with -1, a
        // failed fork, every process it may signal.
        if (server_ > 0) {
            ::kill(server_, SIGTERM);
            ::waitpid(server_, nullptr, 0);
        }
    }

    void SetUp() override { ASSERT_TRUE(display_.open()); }

    // A window titled title of process owner at frame, mapped when asked;
    // each new one above the others.
    xcb_window_t make(const std::string& title, Frame frame, bool mapped = true, pid_t owner = ::getpid())
    {
        xcb_connection_t* c = display_.connection();
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        const xcb_window_t window = xcb_generate_id(c);
        // With a border of 0 the frame is the whole of what the window covers. The signed cast
        // keeps positions such as y = -1.
        xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, int16_t(frame.x), int16_t(frame.y),
                          uint16_t(frame.width), uint16_t(frame.height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          screen->root_visual, 0, nullptr);
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, display_.netWmName, display_.utf8String, 8,
                            uint32_t(title.size()), title.data());
        // Format 32 makes xcb read four bytes from the pointer, hence a value of exactly that
        // width.
        const auto pid = uint32_t(owner);
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, display_.netWmPid, XCB_ATOM_CARDINAL, 32, 1, &pid);
        if (mapped)
            xcb_map_window(c, window);
        // The tiler is a separate client, so the window has to be on the server before tile()
        // starts it.
        display_.sync();
        made_.push_back(window);
        return window;
    }

    // Destroys every window made so far.
    void clear()
    {
        // Cases that share a test need this, or the tables of one would be counted in the next.
        for (const xcb_window_t window : made_)
            xcb_destroy_window(display_.connection(), window);
        display_.sync();
        made_.clear();
    }

    // Positions are relative to the parent, here the root window, so they are screen positions.
    Frame frameOf(xcb_window_t window) const
    {
        xcb_connection_t* c = display_.connection();
        const auto geometry = owned(xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
        return geometry ? Frame{geometry->x, geometry->y, geometry->width, geometry->height} : Frame{};
    }

    struct Run {
        // Stays -1 when the tiler could not be started or did not exit normally, so it never
        // passes for an exit status.
        int status = -1;
        std::string said;
    };

    // Runs the tiler on this process's windows titled "Table 70...".
    static Run tile(const std::string& arguments)
    {
        // The shell splits the arguments into words, and 2>&1 brings error messages into the same
        // text as the output.
        const std::string command = std::string(VARNEL_TILE_WINDOWS_PATH) + " --pid " + std::to_string(::getpid()) +
                                    " --prefix 'Table 70' " + arguments + " 2>&1";
        Run run;
        FILE* out = ::popen(command.c_str(), "r");
        if (!out)
            return run;
        std::array<char, 512> buffer{};
        // A line longer than 511 characters arrives in pieces, which joining puts together again.
        while (std::fgets(buffer.data(), int(buffer.size()), out))
            run.said += buffer.data();
        const int status = ::pclose(out);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return run;
    }

    bench::Display display_;
    std::vector<xcb_window_t> made_;
    static inline pid_t server_ = 0;
};

TEST_F(TileWindowsTest, SideBySideLaysTheTablesOutInTheirTitlesOrderAboveEveryOtherWindow)
{
    // Opened out of order, all in one corner, under the lobby.
    const xcb_window_t third = make(tableTitle(7003), {0, 0, 100, 100});
    const xcb_window_t first = make(tableTitle(7001), {0, 0, 100, 100});
    const xcb_window_t second = make(tableTitle(7002), {0, 0, 100, 100});
    make("Varnel", {0, 0, 1024, 800});
    // Its title matches the prefix, so only the process id keeps it out. It starts above the first
    // table's cell, so the closing check also shows that the tables were raised over it.
    const xcb_window_t elsewhere = make(tableTitle(7004), {20, 20, 100, 100}, true, ::getpid() + 1);

    const Run run = tile("--count 3 --side-by-side 2 400x300");

    EXPECT_EQ(run.status, 0) << run.said;
    EXPECT_EQ(run.said, "");
    EXPECT_EQ(frameOf(first), (Frame{0, 0, 400, 300}));
    EXPECT_EQ(frameOf(second), (Frame{400, 0, 400, 300}));
    // Two columns, so the third table in title order wraps to the second row, at x = 0 and y =
    // 300.
    EXPECT_EQ(frameOf(third), (Frame{0, 300, 400, 300}));
    EXPECT_EQ(frameOf(elsewhere), (Frame{20, 20, 100, 100})) << "another process's window was moved";
    EXPECT_EQ(tile("--count 3 --check").status, 0);
}

TEST_F(TileWindowsTest, TheCheckNamesTheTableThatIsCoveredOffTheScreenOrMissing)
{
    struct Case {
        const char* what;
        int count;
        std::optional<Frame> secondAt;  // the second table elsewhere than its cell
        bool secondMapped;
        std::optional<Frame> above;     // a window opened over the tables
        std::optional<Frame> below;     // a window opened before them
        std::string said;               // empty: the check passes
    };
    const std::string process = std::to_string(::getpid());
    // The tables fill x 0 to 799 in the first row and 0 to 399 in the second, down to y = 599. So
    // a window at x = 800 just misses them, while one at y = 599 covers a single row of the third.
    // The one at 350,250 reaches into all three, and the first is named. At x = 1000 a table would
    // end at 1400, past 1280.
    const std::vector<Case> cases = {
        {"laid out", 3, {}, true, {}, {}, ""},
        {"a window under them", 3, {}, true, {}, Frame{0, 0, 1024, 800}, ""},
        {"a window beside them", 3, {}, true, Frame{800, 0, 200, 200}, {}, ""},
        {"the lobby over a corner", 3, {}, true, Frame{350, 250, 100, 100}, {},
         "\"" + shownTitle(7001) + "\" lies under the window \"Varnel\""},
        {"the lobby over one edge", 3, {}, true, Frame{0, 599, 50, 50}, {},
         "\"" + shownTitle(7003) + "\" lies under the window \"Varnel\""},
        {"past the right edge", 3, Frame{1000, 0, 400, 300}, true, {}, {},
         "\"" + shownTitle(7002) + "\" at 400x300+1000+0 is not wholly on the 1280x1024 screen"},
        {"above the top", 3, Frame{400, -1, 400, 300}, true, {}, {},
         "\"" + shownTitle(7002) + "\" at 400x300+400+-1 is not wholly on the 1280x1024 screen"},
        {"one not mapped", 3, {}, false, {}, {}, "2 windows \"Table 70...\" of process " + process +
                                                      " are viewable, not 3"},
        {"more than counted", 2, {}, true, {}, {}, "3 windows \"Table 70...\" of process " + process +
                                                         " are viewable, not 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // New windows open on top, so the order of creation decides what covers what: below, then
        // the tables, then above.
        if (c.below)
            make("Varnel", *c.below);
        make(tableTitle(7001), {0, 0, 400, 300});
        make(tableTitle(7002), c.secondAt.value_or(Frame{400, 0, 400, 300}), c.secondMapped);
        make(tableTitle(7003), {0, 300, 400, 300});
        if (c.above)
            make("Varnel", *c.above);

        const Run run = tile("--count " + std::to_string(c.count) + " --check");

        if (c.said.empty()) {
            EXPECT_EQ(run.status, 0) << run.said;
        } else {
            EXPECT_EQ(run.status, 1);
            // A covering window is named with its id too.
            EXPECT_THAT(run.said, StartsWith("varnel-tile-windows: " + c.said));
        }
        clear();
    }
}

// Two cells of 700 need 1400 pixels and the screen has 1280, so the second table, at x = 700, is
// the one named.
TEST_F(TileWindowsTest, SideBySideCellsPastTheScreenEndTheRun)
{
    make(tableTitle(7001), {0, 0, 100, 100});
    make(tableTitle(7002), {0, 0, 100, 100});

    const Run run = tile("--count 2 --side-by-side 2 700x300");

    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.said, "varnel-tile-windows: \"" + shownTitle(7002) +
                            "\" at 700x300+700+0 is not wholly on the 1280x1024 screen\n");
}

// Five tables for four cells: the fifth goes back to the first one's cell and lies above it. Cells
// are 1280 / 2 = 640 wide and 1024 / 2 - 15 = 497 high; the lower row starts at 1024 - 497 = 527
// and the upper at 527 - 497 = 30.
TEST_F(TileWindowsTest, TwoByTwoStacksTheClientsOwnCellsAndOnlyTheCheckObjectsToTheCovered)
{
    std::vector<xcb_window_t> tables;
    for (int id = 7001; id <= 7005; ++id)
        tables.push_back(make(tableTitle(id), {0, 0, 100, 100}));

    const Run run = tile("--count 5 --two-by-two 1280x1024");

    EXPECT_EQ(run.status, 0) << run.said;
    // Half the width, half the height less 15, from the bottom of the screen.
    EXPECT_EQ(frameOf(tables[0]), (Frame{0, 30, 640, 497}));
    EXPECT_EQ(frameOf(tables[1]), (Frame{640, 30, 640, 497}));
    EXPECT_EQ(frameOf(tables[2]), (Frame{0, 527, 640, 497}));
    EXPECT_EQ(frameOf(tables[3]), (Frame{640, 527, 640, 497}));
    EXPECT_EQ(frameOf(tables[4]), (Frame{0, 30, 640, 497}));
    const Run check = tile("--count 5 --check");
    EXPECT_EQ(check.status, 1);
    EXPECT_THAT(check.said, StartsWith("varnel-tile-windows: \"" + shownTitle(7001) + "\" lies under the window \"" +
                                       shownTitle(7005) + "\""));
}

} // namespace
} // namespace varnel::testing
