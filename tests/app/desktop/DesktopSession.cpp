/*
 * Builds a private X desktop for a test run out of child processes and one xcb connection. The
 * constructor reads the arguments, then start() brings up Xvfb, openbox and a dock window in that
 * order, since each needs the one before it. The display number travels back through a pipe into
 * DISPLAY, which openbox and the panel's connection then use. A step that fails writes problem_
 * and ends the start, leaving the destructor to stop whatever already runs.
 */
#include "tests/app/desktop/DesktopSession.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace varnel::testing {

namespace {

using namespace std::chrono_literals;

// The child of a fork: ends with the test process, however that ends, and
// says nothing on the test's output.
void becomeQuietChild()
{
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    const int null = ::open("/dev/null", O_WRONLY);
    if (null >= 0) {
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        ::close(null);
    }
}

// Zeroes the pid once the child is reaped, so a second call does nothing.
void stopChild(pid_t& pid)
{
    // kill() takes 0 as the caller's own process group and -1, a failed fork's result, as every
    // process it may signal.
    if (pid <= 0)
        return;
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
    pid = 0;
}

xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return result;
}

// The root window's property as 32-bit values; empty when it is not set.
std::string property32(xcb_connection_t* c, xcb_window_t root, xcb_atom_t name)
{
    // Reads at most 64 units of four bytes, so the value holds up to 256 bytes.
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, root, name, XCB_GET_PROPERTY_TYPE_ANY, 0, 64), nullptr);
    std::string value;
    // An unset property comes back with format 0 and leaves the string empty.
    if (reply && reply->format == 32)
        value.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                     std::size_t(xcb_get_property_value_length(reply)));
    std::free(reply);
    return value;
}

// Tries the condition up to 200 times, 50 ms apart: about 10 seconds before it gives up.
template <class Condition>
bool waitUntil(Condition condition)
{
    for (int i = 0; i < 200; ++i) {
        if (condition())
            return true;
        std::this_thread::sleep_for(50ms);
    }
    return false;
}

} // namespace

DesktopSession::DesktopSession(int argc, char** argv)
{
    int scale = 1;
    bool fourK = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // Discovery lists the tests at build time: no desktop for that.
        if (argument.rfind("--gtest_list_tests", 0) == 0)
            return;
        // atoi yields 0 for text that is no number, and max lifts that and negative values to 1.
        if (argument.rfind("--desktop-scale=", 0) == 0)
            scale = std::max(1, std::atoi(argument.c_str() + std::strlen("--desktop-scale=")));
        if (argument == "--desktop-4k")
            fourK = true;
    }
    start(scale, fourK);
    if (!problem_.isEmpty())
        std::fprintf(stderr, "No desktop for the tests: %s\n", qPrintable(problem_));
}

DesktopSession::~DesktopSession()
{
    // Reverse order of the start: the panel's connection and the window manager go while their
    // server still runs.
    if (panel_)
        xcb_disconnect(panel_);
    stopChild(manager_);
    stopChild(server_);
}

void DesktopSession::start(int scale, bool fourK)
{
    // fourK wins over the scale for the screen's size; any scale other than 1 gets 2560 x 1440.
    const int width = fourK ? 3840 : scale == 1 ? 1920 : 2560;
    const int height = fourK ? 2160 : scale == 1 ? 1080 : 1440;

    std::array<int, 2> ready{};
    if (::pipe(ready.data()) != 0) {
        problem_ = QStringLiteral("no pipe");
        return;
    }
    server_ = ::fork();
    if (server_ == 0) {
        becomeQuietChild();
        ::dup2(ready[1], 3);
        const std::string screen = std::to_string(width) + 'x' + std::to_string(height) + "x24";
        ::execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", screen.c_str(), "-nolisten", "tcp",
                 static_cast<char*>(nullptr));
        // Reached only when exec fails. _Exit skips the exit handlers and stream buffers copied
        // from the test process, and closes the pipe's end.
        std::_Exit(127);
    }
    ::close(ready[1]);
    // Xvfb writes its display number and a newline. If it exits first, no write end is left open,
    // as the parent closed its own, so read() returns 0 and the string stays empty.
    std::string display;
    char c = 0;
    while (::read(ready[0], &c, 1) == 1 && c != '\n')
        display += c;
    ::close(ready[0]);
    if (server_ < 0 || display.empty()) {
        problem_ = QStringLiteral("Xvfb did not start (scripts/bootstrap installs it)");
        return;
    }
    ::setenv("DISPLAY", (':' + display).c_str(), 1);

    manager_ = ::fork();
    if (manager_ == 0) {
        becomeQuietChild();
        ::execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
        std::_Exit(127);
    }
    if (manager_ < 0 || !waitForWindowManager()) {
        problem_ = QStringLiteral("the window manager openbox did not start (scripts/bootstrap installs it)");
        return;
    }
    if (!addPanel(width)) {
        problem_ = QStringLiteral("the window manager did not give the panel its place");
        return;
    }
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    if (scale != 1)
        ::setenv("QT_SCALE_FACTOR", std::to_string(scale).c_str(), 1);
}

bool DesktopSession::waitForWindowManager()
{
    // A null name means DISPLAY, so start() must have set it by now.
    panel_ = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(panel_))
        return false;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(panel_)).data->root;
    const xcb_atom_t check = atom(panel_, "_NET_SUPPORTING_WM_CHECK");
    // An exited manager is reaped here and its pid zeroed, which ends the wait early and keeps
    // stopChild() off a stale pid; the check after the wait then turns that into failure.
    return waitUntil([&] {
        int status = 0;
        if (::waitpid(manager_, &status, WNOHANG) == manager_) {
            manager_ = 0;
            return true;
        }
        return !property32(panel_, root, check).empty();
    }) && manager_ > 0;
}

bool DesktopSession::addPanel(int width)
{
    xcb_connection_t* c = panel_;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t panel = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, panel, screen->root, 0, 0, uint16_t(width), panelHeight, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    const xcb_atom_t dock = atom(c, "_NET_WM_WINDOW_TYPE_DOCK");
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, panel, atom(c, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 1, &dock);
    // Left, right, top and bottom widths, then a start and end for each edge. On a 1920 screen the
    // top strut is 32 high and runs from x 0 to 1919.
    const std::array<uint32_t, 12> strut{0, 0, panelHeight, 0, 0, 0, 0, 0, 0, uint32_t(width - 1), 0, 0};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, panel, atom(c, "_NET_WM_STRUT_PARTIAL"), XCB_ATOM_CARDINAL, 32,
                        uint32_t(strut.size()), strut.data());
    // The older property holds just the first four values of the same array.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, panel, atom(c, "_NET_WM_STRUT"), XCB_ATOM_CARDINAL, 32, 4,
                        strut.data());
    xcb_map_window(c, panel);
    xcb_flush(c);
    const xcb_atom_t workArea = atom(c, "_NET_WORKAREA");
    int polls = 0;
    return waitUntil([&] {
        // A window manager still starting may have missed the panel's
        // mapping: it is mapped again every second until its place is kept.
        if (++polls % 20 == 0) {
            xcb_unmap_window(c, panel);
            xcb_map_window(c, panel);
            xcb_flush(c);
        }
        const std::string area = property32(c, screen->root, workArea);
        // One desktop's work area is x, y, width and height, 16 bytes; a shorter value is not
        // there yet.
        if (area.size() < 4 * sizeof(uint32_t))
            return false;
        uint32_t top = 0;
        // Skips x to read y, which equals the panel's height, 32, once the strut is honoured.
        // Copied because the string holds plain bytes.
        std::memcpy(&top, area.data() + sizeof(uint32_t), sizeof top);
        return top == uint32_t(panelHeight);
    });
}

} // namespace varnel::testing
