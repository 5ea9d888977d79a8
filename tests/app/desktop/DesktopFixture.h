#pragma once

#include "app/shell/ContentWindow.h"
#include "engine/lobby/Player.h"
#include "engine/table/TableInfo.h"
#include "engine/table/TableManager.h"
#include "tests/app/shell/ShellFixture.h"

#include <QJsonArray>
#include <QJsonObject>

#include <QGuiApplication>
#include <QRect>
#include <QTest>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace varnel::testing {

// The client on the tests' desktop (DesktopSession), with what the window
// manager made of its windows read from the X server itself, never from Qt's
// idea of it: the frame drawn round each window (title bar and borders), the
// work area the panel leaves, which window is active, which is minimised and
// which asks for attention. Every rectangle is in device pixels.
class DesktopFixture : public ShellFixture {
protected:
    static xcb_connection_t* x()
    {
        const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        return x11 ? x11->connection() : nullptr;
    }

    static xcb_window_t root() { return xcb_setup_roots_iterator(xcb_get_setup(x())).data->root; }

    static xcb_atom_t atom(const char* name)
    {
        xcb_intern_atom_reply_t* reply =
            xcb_intern_atom_reply(x(), xcb_intern_atom(x(), 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return result;
    }

    // The first values of a 32-bit property.
    static QList<uint32_t> property(xcb_window_t window, xcb_atom_t name, int count)
    {
        QList<uint32_t> values;
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            x(), xcb_get_property(x(), 0, window, name, XCB_GET_PROPERTY_TYPE_ANY, 0, uint32_t(count)), nullptr);
        if (reply && reply->format == 32) {
            const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply));
            for (int i = 0; i < xcb_get_property_value_length(reply) / 4; ++i)
                values << data[i];
        }
        std::free(reply);
        return values;
    }

    static xcb_window_t client(const QWidget* window) { return xcb_window_t(window->internalWinId()); }

    // The window manager's frame round the window: the client's ancestor
    // just below the root, border included. The client's own rectangle while
    // it has no frame yet.
    static QRect frameOnX(const QWidget* window)
    {
        xcb_window_t top = client(window);
        for (;;) {
            xcb_query_tree_reply_t* tree = xcb_query_tree_reply(x(), xcb_query_tree(x(), top), nullptr);
            if (!tree)
                return {};
            const xcb_window_t parent = tree->parent;
            std::free(tree);
            if (parent == root() || parent == XCB_WINDOW_NONE)
                break;
            top = parent;
        }
        xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(x(), xcb_get_geometry(x(), top), nullptr);
        if (!geometry)
            return {};
        const QRect frame(geometry->x, geometry->y, geometry->width + 2 * geometry->border_width,
                          geometry->height + 2 * geometry->border_width);
        std::free(geometry);
        return frame;
    }

    static bool framed(const QWidget* window) { return frameOnX(window).height() > window->height(); }

    // The frame's part above the client: the title bar and the border over it.
    static QRect titleBarOnX(const QWidget* window)
    {
        const QRect frame = frameOnX(window);
        xcb_translate_coordinates_reply_t* at =
            xcb_translate_coordinates_reply(x(), xcb_translate_coordinates(x(), client(window), root(), 0, 0), nullptr);
        const int clientTop = at ? at->dst_y : frame.top();
        std::free(at);
        return QRect(frame.left(), frame.top(), frame.width(), std::max(0, clientTop - frame.top()));
    }

    // Whether the window manager stacks a over b (_NET_CLIENT_LIST_STACKING,
    // bottom to top).
    static bool stackedAbove(const QWidget* a, const QWidget* b)
    {
        const QList<uint32_t> stacking = property(root(), atom("_NET_CLIENT_LIST_STACKING"), 1024);
        const qsizetype ia = stacking.indexOf(client(a));
        const qsizetype ib = stacking.indexOf(client(b));
        return ia >= 0 && ib >= 0 && ia > ib;
    }

    // The work area of the first desktop: the screen less the panel.
    static QRect workArea()
    {
        const QList<uint32_t> area = property(root(), atom("_NET_WORKAREA"), 4);
        return area.size() == 4 ? QRect(int(area[0]), int(area[1]), int(area[2]), int(area[3])) : QRect();
    }

    static bool minimisedOnX(const QWidget* window)
    {
        constexpr uint32_t iconicState = 3;
        const QList<uint32_t> state = property(client(window), atom("WM_STATE"), 1);
        return !state.isEmpty() && state.first() == iconicState;
    }

    static bool activeOnX(const QWidget* window)
    {
        const QList<uint32_t> active = property(root(), atom("_NET_ACTIVE_WINDOW"), 1);
        return !active.isEmpty() && active.first() == client(window);
    }

    static bool urgentOnX(const QWidget* window)
    {
        constexpr uint32_t urgencyFlag = 1u << 8;
        const QList<uint32_t> hints = property(client(window), XCB_ATOM_WM_HINTS, 1);
        return !hints.isEmpty() && (hints.first() & urgencyFlag) != 0;
    }

    // Until the window manager has framed the window and the frame stays
    // where it is for a while.
    static bool settles(const QWidget* window)
    {
        QRect last;
        int still = 0;
        return QTest::qWaitFor(
            [&] {
                xcb_flush(x());
                const QRect now = frameOnX(window);
                // A window placed with guessed margins moves once more when
                // its frame comes: on a busy machine, after a still moment.
                const auto* content = qobject_cast<const ContentWindow*>(window);
                const bool placing = content && content->isPlacing();
                still = framed(window) && window->isVisible() && !placing && now == last ? still + 1 : 0;
                last = now;
                return still >= 4;
            },
            10000);
    }

    // One device pixel of rounding per scale step.
    static bool near(const QRect& a, const QRect& b, int slack)
    {
        return std::abs(a.left() - b.left()) <= slack && std::abs(a.top() - b.top()) <= slack &&
               std::abs(a.right() - b.right()) <= slack && std::abs(a.bottom() - b.bottom()) <= slack;
    }

    static int scale() { return int(qGuiApp->devicePixelRatio()); }

    // The player seated at the table with two cards in a hand not folded.
    static void seatWithCards(qint64 tableID, qint64 playerID)
    {
        const auto table = tessaly::TableManager::shared().activeTableWithId(tableID);
        table->info = std::make_shared<tessaly::TableInfo>(tessaly::JsonReader(QJsonObject{
            {"Id", tableID}, {"Players", QJsonArray{QJsonObject{{"Id", playerID}, {"Money", 500}, {"Status", 1}}}}}));
        table->info->players.first().cards = tessaly::CardList{nullptr, nullptr};
        ASSERT_TRUE(table->imPlaying());
    }

    // The frame on the work area: its title bar wholly, its other edges but
    // for the rounding of a border narrower than a point at twice the scale.
    static bool onWorkArea(const QRect& frame)
    {
        const QRect area = workArea();
        const int slack = 2 * (scale() - 1);
        return frame.top() >= area.top() && area.marginsAdded(QMargins(slack, 0, slack, slack)).contains(frame);
    }
};

} // namespace varnel::testing
