#pragma once

// The X connection the bench's own X clients share (the window watch and the
// window tiler): replies freed on their own, atoms, properties, events.
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>

namespace varnel::bench {

template <class T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <class T>
Reply<T> owned(T* reply)
{
    return Reply<T>(reply, &std::free);
}

// A connection to the display named by DISPLAY.
class Display {
public:
    Display()
        : connection_(xcb_connect(nullptr, nullptr))
        , netWmPid(atom("_NET_WM_PID"))
        , netWmName(atom("_NET_WM_NAME"))
        , utf8String(atom("UTF8_STRING"))
    {
    }
    ~Display() { xcb_disconnect(connection_); }
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    bool open() const { return !xcb_connection_has_error(connection_); }
    int fd() const { return xcb_get_file_descriptor(connection_); }
    xcb_connection_t* connection() const { return connection_; }

    xcb_window_t root() const { return xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root; }

    xcb_atom_t atom(const char* name) const
    {
        const auto reply = owned(xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, 0, uint16_t(std::strlen(name)), name), nullptr));
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    void selectEvents(xcb_window_t window, uint32_t mask) const
    {
        xcb_change_window_attributes(connection_, window, XCB_CW_EVENT_MASK, &mask);
    }

    // Waits until the server has taken every request sent so far.
    void sync() const { std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr)); }

    std::optional<std::string> property(xcb_window_t window, xcb_atom_t name, xcb_atom_t type) const
    {
        const auto reply = owned(xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, window, name, type, 0, 1024), nullptr));
        if (!reply || reply->type == XCB_ATOM_NONE)
            return std::nullopt;
        return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
                           std::size_t(xcb_get_property_value_length(reply.get())));
    }

    // The process that says it owns the window (_NET_WM_PID).
    std::optional<pid_t> owner(xcb_window_t window) const
    {
        const auto pid = property(window, netWmPid, XCB_ATOM_CARDINAL);
        if (!pid || pid->size() != sizeof(uint32_t))
            return std::nullopt;
        uint32_t owner = 0;
        std::memcpy(&owner, pid->data(), sizeof owner);
        return pid_t(owner);
    }

    // The window's title, as the desktop shows it: the client wraps the
    // server's names in the title in directional isolates (U+2066-U+2069),
    // which show as nothing.
    std::optional<std::string> title(xcb_window_t window) const
    {
        auto name = property(window, netWmName, utf8String);
        if (!name)
            name = property(window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING);
        if (name)
            *name = withoutIsolates(*name);
        return name;
    }

    // The UTF-8 text with the directional isolates (E2 81 A6 to E2 81 A9) left out.
    static std::string withoutIsolates(const std::string& text)
    {
        std::string shown;
        shown.reserve(text.size());
        const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (i + 2 < text.size() && byte(i) == 0xe2 && byte(i + 1) == 0x81 && byte(i + 2) >= 0xa6 &&
                byte(i + 2) <= 0xa9) {
                i += 2;
                continue;
            }
            shown += text[i];
        }
        return shown;
    }

private:
    xcb_connection_t* connection_;

public:
    const xcb_atom_t netWmPid;
    const xcb_atom_t netWmName;
    const xcb_atom_t utf8String;
};

} // namespace varnel::bench
