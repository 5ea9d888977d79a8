/*
 * Switches the urgency bit in a window's WM_HINTS property by reading the property, changing that
 * bit and writing it back. Built without xcb, it does nothing.
 */
#include "app/shell/UrgencyHint.h"

#include <QGuiApplication>
#include <QWidget>

#ifdef VARNEL_HAS_XCB
#include <xcb/xcb.h>

#include <array>
#include <cstdlib>
#include <cstring>
#endif

namespace varnel {

void UrgencyHint::set(QWidget* window, bool urgent)
{
#ifdef VARNEL_HAS_XCB
    // internalWinId is 0 until the native window exists, and asking for it does not create one.
    if (!window || !window->isWindow() || !window->internalWinId())
        return;
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return;
    // The hints as Qt wrote them (input, initial state, group) stay: only the
    // urgency bit of their flags changes.
    constexpr uint32_t urgencyFlag = 1u << 8;
    constexpr int hintFields = 9;
    const auto id = xcb_window_t(window->internalWinId());
    // Fields the property does not supply stay zero.
    std::array<uint32_t, hintFields> hints{};
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 0, hintFields), nullptr);
    if (reply) {
        if (reply->format == 32) {
            // The length comes in bytes, four to a field, and is capped so the copy cannot overrun
            // the array.
            const int length = qMin(xcb_get_property_value_length(reply) / 4, hintFields);
            std::memcpy(hints.data(), xcb_get_property_value(reply), size_t(length) * 4);
        }
        std::free(reply);
    }
    // Flags of 3 become 259 when urgent, and 3 again after.
    const uint32_t flags = urgent ? hints[0] | urgencyFlag : hints[0] & ~urgencyFlag;
    if (reply && flags == hints[0])
        return;
    hints[0] = flags;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32, hintFields,
                        hints.data());
    // xcb buffers requests; this sends the change now.
    xcb_flush(connection);
#else
    Q_UNUSED(window);
    Q_UNUSED(urgent);
#endif
}

} // namespace varnel
