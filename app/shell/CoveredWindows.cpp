#include "app/shell/CoveredWindows.h"

#include "engine/connection/FramesBehind.h"
#include "engine/foundation/Engine.h"
#include "engine/foundation/NotificationCenter.h"
#include "engine/foundation/Scheduler.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>

#ifdef VARNEL_HAS_XCB
#include <xcb/xcb.h>

#include <cstdlib>
#endif

namespace varnel {

CoveredWindows::CoveredWindows(QObject* parent) : QObject(parent)
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installNativeEventFilter(this);
    if (tessaly::Engine::exists()) {
        tessaly::Engine& engine = tessaly::Engine::current();
        behindFrames_ = engine.scheduler().createTimer();
        auto& frames = engine.service<tessaly::FramesBehind>();
        connect(&frames, &tessaly::FramesBehind::changed, this, &CoveredWindows::setBehind);
        behind_ = frames.isBehind();
        // A turn coming or going at a table.
        tessaly::NotificationCenter::shared().addObserver(
            tessaly::NotificationNames::activeTablesChanged, [this](const tessaly::Notification&) { applyAll(); },
            this);
    }
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        connect(app, &QApplication::focusChanged, this, [this] { applyAll(); });
}

CoveredWindows::~CoveredWindows()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeNativeEventFilter(this);
}

CoveredWindows::Watched* CoveredWindows::find(const QObject* window)
{
    for (Watched& entry : windows_)
        if (entry.window == window)
            return &entry;
    return nullptr;
}

const CoveredWindows::Watched* CoveredWindows::find(const QObject* window) const
{
    return const_cast<CoveredWindows*>(this)->find(window);
}

void CoveredWindows::watch(QWidget* window, std::function<bool()> actsHere)
{
    if (!window || find(window))
        return;
    windows_.append({window, 0, false, std::move(actsHere)});
    window->installEventFilter(this);
    connect(window, &QObject::destroyed, this, [this](QObject* gone) {
        windows_.removeIf([gone](const Watched& entry) { return !entry.window || entry.window == gone; });
    });
    selectVisibility(windows_.last());
    apply(windows_.last());
}

bool CoveredWindows::isCovered(const QWidget* window) const
{
    const Watched* entry = find(window);
    return entry && entry->window && (entry->obscured || entry->window->isMinimized());
}

void CoveredWindows::selectVisibility(Watched& entry)
{
    const WId id = entry.window ? entry.window->internalWinId() : 0;
    if (id == 0 || id == entry.id)
        return;
    entry.id = id;
    // A new native window starts out shown until the server says otherwise.
    entry.obscured = false;
#ifdef VARNEL_HAS_XCB
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return;
    // Qt's own events of the window stay selected: the mask is read first.
    const auto window = xcb_window_t(id);
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr);
    if (!attributes)
        return;
    const uint32_t mask = attributes->your_event_mask | XCB_EVENT_MASK_VISIBILITY_CHANGE;
    std::free(attributes);
    xcb_change_window_attributes(connection, window, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);
#endif
}

void CoveredWindows::apply(const Watched& entry)
{
    QWidget* window = entry.window;
    if (!window)
        return;
    const bool off = (behind_ && !isActedIn(entry)) || entry.obscured || window->isMinimized();
    if (window->updatesEnabled() != off)
        return;
    window->setUpdatesEnabled(!off);
    if (off)
        return;
    // Turned on again, the window is marked whole for a repaint. Qt posts no
    // request for it when a request that came while the updates were off
    // left the window marked: the window would never paint again (no expose
    // comes where nothing covered it). The request asked here paints it once.
    QCoreApplication::postEvent(window, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
}

bool CoveredWindows::isActedIn(const Watched& entry)
{
    const QWidget* focused = QApplication::focusWidget();
    const bool typing = focused && focused->window() == entry.window && focused->testAttribute(Qt::WA_InputMethodEnabled);
    return typing || (entry.actsHere && tessaly::Engine::exists() && entry.actsHere());
}

void CoveredWindows::applyAll()
{
    // A window that went meanwhile is still listed until its destroyed().
    for (const Watched& entry : std::as_const(windows_))
        apply(entry);
}

void CoveredWindows::setBehind(bool behind)
{
    behind_ = behind;
    applyAll();
    if (!behindFrames_)
        return;
    if (behind)
        behindFrames_->start(behindFrameMs, true, [this] { paintBehind(); });
    else
        behindFrames_->stop();
}

void CoveredWindows::paintBehind()
{
    // The player may have come to act in a window, or stopped.
    applyAll();
    for (const Watched& entry : std::as_const(windows_)) {
        QWidget* window = entry.window;
        if (!window || !window->isVisible() || isCovered(window) || window->updatesEnabled())
            continue;
        // Turned on, the window is marked whole for a repaint; the request
        // runs what its views put off while it painted nothing, then paints.
        window->setUpdatesEnabled(true);
        QEvent request(QEvent::UpdateRequest);
        QCoreApplication::sendEvent(window, &request);
        window->setUpdatesEnabled(false);
    }
}

bool CoveredWindows::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
#ifdef VARNEL_HAS_XCB
    if (eventType != "xcb_generic_event_t" || !message)
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_VISIBILITY_NOTIFY)
        return false;
    const auto* visibility = static_cast<const xcb_visibility_notify_event_t*>(message);
    for (Watched& entry : windows_) {
        if (entry.window && entry.id == visibility->window) {
            entry.obscured = visibility->state == XCB_VISIBILITY_FULLY_OBSCURED;
            apply(entry);
        }
    }
#else
    Q_UNUSED(eventType);
    Q_UNUSED(message);
#endif
    // Qt hears the event too.
    return false;
}

bool CoveredWindows::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::WindowStateChange:
        if (const Watched* entry = find(watched))
            apply(*entry);
        break;
    case QEvent::WinIdChange:
    case QEvent::Show:
        if (Watched* entry = find(watched)) {
            selectVisibility(*entry);
            apply(*entry);
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace varnel
