// varnel-window-wait: the window watch of scripts/bench-startup and
// scripts/bench-screens. It waits for a top-level window of one process,
// with a given title (and size), to be viewable, told so by the X server's
// own events: no process is started per look and no poll interval is added
// to what it times.
//   varnel-window-wait --name TITLE [--size WxH] [--timeout S] --launch PROGRAM [ARGS...]
//       starts PROGRAM (its output to /dev/null) and prints "PID MS": its
//       process id and the milliseconds from its start to the window being
//       mapped. PROGRAM keeps running.
//   varnel-window-wait --name TITLE [--size WxH] [--timeout S] --pid PID
//       prints the milliseconds until a window of the running process PID
//       is viewable (0 when one already is).
// When the process ends or the timeout (20 s) passes first it says so and
// exits with 1; a process it started is then killed.
#include "bench/startup/XcbDisplay.h"

#include <csignal>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using varnel::bench::Display;
using varnel::bench::owned;
using Clock = std::chrono::steady_clock;

struct Wanted {
    std::string name;
    std::optional<std::pair<int, int>> size;
    pid_t pid = 0;
};

class Watch {
public:
    Watch(const Display& display, Wanted wanted)
        : display_(display)
        , wanted_(std::move(wanted))
    {
    }

    void setPid(pid_t pid) { wanted_.pid = pid; }

    // Whether the window is the one waited for, as the server has it now.
    bool matches(xcb_window_t window) const
    {
        xcb_connection_t* c = display_.connection();
        const auto attributes = owned(xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr));
        if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE || attributes->override_redirect)
            return false;
        if (display_.owner(window) != wanted_.pid)
            return false;
        const auto name = display_.title(window);
        if (!name || *name != wanted_.name)
            return false;
        if (!wanted_.size)
            return true;
        const auto geometry = owned(xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
        return geometry && geometry->width == wanted_.size->first && geometry->height == wanted_.size->second;
    }

    // A window's title, owner and own changes are told to the watch.
    void follow(xcb_window_t window) const { display_.selectEvents(window, XCB_EVENT_MASK_PROPERTY_CHANGE); }

    bool anyMatches() const
    {
        xcb_connection_t* c = display_.connection();
        const auto tree = owned(xcb_query_tree_reply(c, xcb_query_tree(c, display_.root()), nullptr));
        if (!tree)
            return false;
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
            follow(children[i]);
            if (matches(children[i]))
                return true;
        }
        return false;
    }

    // Whether the event shows the window waited for.
    bool handle(const xcb_generic_event_t& event) const
    {
        switch (event.response_type & 0x7f) {
        case XCB_CREATE_NOTIFY:
            follow(reinterpret_cast<const xcb_create_notify_event_t&>(event).window);
            return false;
        case XCB_MAP_NOTIFY:
            return matches(reinterpret_cast<const xcb_map_notify_event_t&>(event).window);
        case XCB_CONFIGURE_NOTIFY:
            return wanted_.size && matches(reinterpret_cast<const xcb_configure_notify_event_t&>(event).window);
        case XCB_PROPERTY_NOTIFY: {
            const auto& change = reinterpret_cast<const xcb_property_notify_event_t&>(event);
            const bool relevant = change.atom == display_.netWmPid || change.atom == display_.netWmName || change.atom == XCB_ATOM_WM_NAME;
            return relevant && matches(change.window);
        }
        default:
            return false;
        }
    }

private:
    const Display& display_;
    Wanted wanted_;
};

bool alive(pid_t pid, bool ownChild)
{
    if (ownChild)
        return waitpid(pid, nullptr, WNOHANG) == 0;
    if (kill(pid, 0) != 0)
        return false;
    // A process that has ended but is not yet reaped still answers kill.
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/stat", int(pid));
    std::FILE* stat = std::fopen(path, "r");
    if (!stat)
        return false;
    char line[512] = {};
    const bool read = std::fgets(line, sizeof line, stat) != nullptr;
    std::fclose(stat);
    const char* end = read ? std::strrchr(line, ')') : nullptr;
    return end && end[1] == ' ' && end[2] != 'Z' && end[2] != 'X';
}

pid_t launch(const Display& display, char** argv)
{
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    close(display.fd());
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    execvp(argv[0], argv);
    _exit(127);
}

int usage()
{
    std::fprintf(stderr, "usage: varnel-window-wait --name TITLE [--size WxH] [--timeout S] "
                         "(--pid PID | --launch PROGRAM [ARGS...])\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    Wanted wanted;
    double timeoutSeconds = 20;
    char** program = nullptr;
    bool haveName = false;
    for (int i = 1; i < argc && !program; ++i) {
        const std::string option = argv[i];
        if (option == "--launch" && i + 1 < argc) {
            program = argv + i + 1;
        } else if (i + 1 >= argc) {
            return usage();
        } else if (option == "--name") {
            wanted.name = argv[++i];
            haveName = true;
        } else if (option == "--size") {
            int width = 0;
            int height = 0;
            if (std::sscanf(argv[++i], "%dx%d", &width, &height) != 2)
                return usage();
            wanted.size = std::pair(width, height);
        } else if (option == "--timeout") {
            timeoutSeconds = std::atof(argv[++i]);
        } else if (option == "--pid") {
            wanted.pid = pid_t(std::atoi(argv[++i]));
        } else {
            return usage();
        }
    }
    if (!haveName || (program == nullptr) == (wanted.pid == 0))
        return usage();

    Display display;
    if (!display.open()) {
        std::fprintf(stderr, "varnel-window-wait: no X display\n");
        return 1;
    }
    // Every top-level window created, mapped or resized from here on is told.
    display.selectEvents(display.root(), XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY);
    display.sync();
    Watch watch(display, wanted);

    const Clock::time_point start = Clock::now();
    if (program) {
        wanted.pid = launch(display, program);
        if (wanted.pid < 0) {
            std::perror("varnel-window-wait: fork");
            return 1;
        }
        watch.setPid(wanted.pid);
    }
    const auto fail = [&](const char* why) {
        std::fprintf(stderr, "varnel-window-wait: %s before a window \"%s\" of process %d was viewable\n", why,
                     wanted.name.c_str(), int(wanted.pid));
        if (program)
            kill(wanted.pid, SIGKILL);
        return 1;
    };

    bool found = watch.anyMatches();
    // The moment the server's event came, not when its window was checked.
    Clock::time_point seen = Clock::now();
    const Clock::time_point deadline = start + std::chrono::duration_cast<Clock::duration>(
                                                   std::chrono::duration<double>(timeoutSeconds));
    while (!found) {
        pollfd wake{display.fd(), POLLIN, 0};
        // The process's end is looked for between events.
        poll(&wake, 1, 50);
        while (!found) {
            const auto event = owned(xcb_poll_for_event(display.connection()));
            if (!event)
                break;
            seen = Clock::now();
            found = watch.handle(*event);
        }
        if (found)
            break;
        if (xcb_connection_has_error(display.connection()))
            return fail("the X connection broke");
        if (!alive(wanted.pid, program != nullptr))
            return fail("the process ended");
        if (Clock::now() > deadline)
            return fail("the time ran out");
    }
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(seen - start).count();
    if (program)
        std::printf("%d %lld\n", int(wanted.pid), static_cast<long long>(ms));
    else
        std::printf("%lld\n", static_cast<long long>(ms));
    return 0;
}
