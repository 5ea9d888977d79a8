// varnel-tile-windows: lays a process's table windows out for
// scripts/bench-screens and checks that the X server shows them as laid out.
// With no window manager on the bench's display, the tiler moves and stacks
// the client's windows itself.
//   varnel-tile-windows --pid PID --prefix TITLE --count N --side-by-side COLUMNS WxH
//       the N windows titled TITLE... (sorted by title) side by side, COLUMNS
//       to a row of cells WxH from the screen's top-left corner, each raised
//       above every other window; then checks them as --check does.
//   varnel-tile-windows --pid PID --prefix TITLE --count N --two-by-two WxH
//       the client's own tiling on a screen of WxH at the top-left corner:
//       four cells of half its width and half its height less 15, the first
//       eight windows in the four cells in turn, the others in the two top
//       cells by turns, each new one above the last; checks only that each is
//       viewable and on the screen (these cover one another on purpose).
//   varnel-tile-windows --pid PID --prefix TITLE --count N --check
//       checks that exactly N such windows are viewable, wholly on the screen
//       and under no other viewable window.
// A window that is not as it should be is named on the standard error and
// the tiler exits with 1.
#include "bench/startup/XcbDisplay.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using varnel::bench::Display;
using varnel::bench::owned;

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool overlaps(const Rect& other) const
    {
        return x < other.x + other.width && other.x < x + width && y < other.y + other.height &&
               other.y < y + height;
    }
    bool inside(int screenWidth, int screenHeight) const
    {
        return x >= 0 && y >= 0 && x + width <= screenWidth && y + height <= screenHeight;
    }
};

struct Window {
    xcb_window_t id = 0;
    std::string title;
    bool viewable = false;
    Rect frame;
};

// The root's children, bottom of the stack first, as the server has them now.
std::vector<Window> stack(const Display& display)
{
    xcb_connection_t* c = display.connection();
    std::vector<Window> windows;
    const auto tree = owned(xcb_query_tree_reply(c, xcb_query_tree(c, display.root()), nullptr));
    if (!tree)
        return windows;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        Window window;
        window.id = children[i];
        const auto attributes =
            owned(xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window.id), nullptr));
        const auto geometry = owned(xcb_get_geometry_reply(c, xcb_get_geometry(c, window.id), nullptr));
        if (!attributes || !geometry)
            continue;
        window.viewable = attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        const int border = geometry->border_width;
        window.frame = Rect{geometry->x, geometry->y, geometry->width + 2 * border, geometry->height + 2 * border};
        window.title = display.title(window.id).value_or(std::string());
        windows.push_back(std::move(window));
    }
    return windows;
}

std::vector<Window> tables(const Display& display, pid_t pid, const std::string& prefix)
{
    std::vector<Window> found;
    for (const Window& window : stack(display)) {
        if (window.viewable && window.title.rfind(prefix, 0) == 0 && display.owner(window.id) == pid)
            found.push_back(window);
    }
    std::sort(found.begin(), found.end(), [](const Window& a, const Window& b) { return a.title < b.title; });
    return found;
}

void place(const Display& display, xcb_window_t window, const Rect& cell)
{
    const uint32_t values[] = {uint32_t(cell.x), uint32_t(cell.y), uint32_t(cell.width), uint32_t(cell.height),
                               XCB_STACK_MODE_ABOVE};
    xcb_configure_window(display.connection(), window,
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                             XCB_CONFIG_WINDOW_HEIGHT | XCB_CONFIG_WINDOW_STACK_MODE,
                         values);
}

// The client's own cell for the window at index, on a screen of the size given.
Rect twoByTwoCell(int index, int screenWidth, int screenHeight)
{
    const int width = screenWidth / 2;
    const int height = screenHeight / 2 - 15;
    int cell = index % 4;
    if (index >= 8)
        cell = index % 2;
    const bool right = cell == 1 || cell == 3;
    const bool bottom = cell >= 2;
    return Rect{right ? screenWidth / 2 : 0, bottom ? screenHeight - height : screenHeight - 2 * height, width, height};
}

// Whether every window is viewable and on the screen and, when uncovered is
// asked, under no other viewable window; names the first that is not.
bool check(const Display& display, pid_t pid, const std::string& prefix, int count, bool uncovered)
{
    xcb_connection_t* c = display.connection();
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const std::vector<Window> shown = tables(display, pid, prefix);
    if (int(shown.size()) != count) {
        std::fprintf(stderr, "varnel-tile-windows: %d windows \"%s...\" of process %d are viewable, not %d\n",
                     int(shown.size()), prefix.c_str(), int(pid), count);
        return false;
    }
    const std::vector<Window> all = stack(display);
    for (const Window& window : shown) {
        if (!window.frame.inside(screen->width_in_pixels, screen->height_in_pixels)) {
            std::fprintf(stderr, "varnel-tile-windows: \"%s\" at %dx%d+%d+%d is not wholly on the %dx%d screen\n",
                         window.title.c_str(), window.frame.width, window.frame.height, window.frame.x,
                         window.frame.y, screen->width_in_pixels, screen->height_in_pixels);
            return false;
        }
        if (!uncovered)
            continue;
        const auto at = std::find_if(all.begin(), all.end(), [&](const Window& w) { return w.id == window.id; });
        for (auto above = at == all.end() ? all.end() : at + 1; above != all.end(); ++above) {
            if (above->viewable && above->frame.overlaps(window.frame)) {
                std::fprintf(stderr, "varnel-tile-windows: \"%s\" lies under the window \"%s\" (0x%x)\n",
                             window.title.c_str(), above->title.c_str(), unsigned(above->id));
                return false;
            }
        }
    }
    return true;
}

bool size(const char* text, int& width, int& height)
{
    return std::sscanf(text, "%dx%d", &width, &height) == 2 && width > 0 && height > 0;
}

int usage()
{
    std::fprintf(stderr, "usage: varnel-tile-windows --pid PID --prefix TITLE --count N "
                         "(--side-by-side COLUMNS WxH | --two-by-two WxH | --check)\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    pid_t pid = 0;
    std::string prefix;
    int count = -1;
    enum class Mode { none, sideBySide, twoByTwo, check } mode = Mode::none;
    int columns = 0;
    int width = 0;
    int height = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const bool hasValue = i + 1 < argc;
        if (option == "--pid" && hasValue) {
            pid = pid_t(std::atoi(argv[++i]));
        } else if (option == "--prefix" && hasValue) {
            prefix = argv[++i];
        } else if (option == "--count" && hasValue) {
            count = std::atoi(argv[++i]);
        } else if (option == "--side-by-side" && i + 2 < argc) {
            mode = Mode::sideBySide;
            columns = std::atoi(argv[++i]);
            if (columns <= 0 || !size(argv[++i], width, height))
                return usage();
        } else if (option == "--two-by-two" && hasValue) {
            mode = Mode::twoByTwo;
            if (!size(argv[++i], width, height))
                return usage();
        } else if (option == "--check") {
            mode = Mode::check;
        } else {
            return usage();
        }
    }
    if (pid <= 0 || prefix.empty() || count < 0 || mode == Mode::none)
        return usage();

    Display display;
    if (!display.open()) {
        std::fprintf(stderr, "varnel-tile-windows: no X display\n");
        return 1;
    }
    if (mode != Mode::check) {
        const std::vector<Window> shown = tables(display, pid, prefix);
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const int index = int(i);
            const Rect cell = mode == Mode::sideBySide
                                  ? Rect{index % columns * width, index / columns * height, width, height}
                                  : twoByTwoCell(index, width, height);
            place(display, shown[i].id, cell);
        }
        display.sync();
    }
    return check(display, pid, prefix, count, mode != Mode::twoByTwo) ? 0 : 1;
}
