/*
 * Measures delays by standing at three points: a wrapper around the web socket stamps incoming
 * text, a wrapped connection callback stamps frames handed on, and an application-wide event
 * filter sees clicks, exposures and repaints. The stamps wait in clickNs_, frameNs_ and handedMs_
 * until a table window is shown or repainted, which writes a line and clears them. Durations come
 * from the monotonic clock_, while "drawn" lines carry wall-clock times.
 */
#include "app/shell/ScreenTimings.h"

#include "app/game/GameViewController.h"
#include "app/shell/ContentWindow.h"
#include "engine/connection/ConnectionCallbacks.h"
#include "engine/connection/QtWebSocketClient.h"
#include "engine/connection/WebSocketClient.h"
#include "engine/foundation/Engine.h"
#include "engine/foundation/JsonReader.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/TableInfo.h"

#include <QApplication>
#include <QDateTime>
#include <QEvent>
#include <QSet>
#include <QWindow>

namespace varnel {

namespace {

// The default connection, with every text frame stamped as it arrives.
class StampingClient final : public tessaly::WebSocketClient {
public:
    StampingClient(std::unique_ptr<tessaly::WebSocketClient> inner, ScreenTimings& timings)
        : inner_(std::move(inner)), timings_(timings)
    {
    }

    void setCallbacks(Callbacks callbacks) override
    {
        // Wrapped only when set, so an empty callback stays empty for the inner client.
        if (callbacks.textReceived) {
            callbacks.textReceived = [this, received = std::move(callbacks.textReceived)](const QString& text) {
                // Stamped before handing on, so the client's own handling of the text counts in
                // the measured time.
                timings_.frameReceived();
                received(text);
            };
        }
        inner_->setCallbacks(std::move(callbacks));
    }
    void open(const QUrl& url) override { inner_->open(url); }
    void close(int closeCode, std::function<void()> written) override { inner_->close(closeCode, std::move(written)); }
    void abort() override { inner_->abort(); }
    bool sendText(const QString& text) override { return inner_->sendText(text); }
    void ping(const QByteArray& payload) override { inner_->ping(payload); }
    bool isConnected() const override { return inner_->isConnected(); }
    void setReading(bool on) override { inner_->setReading(on); }

private:
    std::unique_ptr<tessaly::WebSocketClient> inner_;
    ScreenTimings& timings_;
};

class StampingFactory final : public tessaly::WebSocketClientFactory {
public:
    explicit StampingFactory(ScreenTimings& timings) : timings_(timings) {}
    std::unique_ptr<tessaly::WebSocketClient> create() override
    {
        return std::make_unique<StampingClient>(tessaly::QtWebSocketClientFactory().create(), timings_);
    }

private:
    ScreenTimings& timings_;
};

GameViewController* tableOfWindow(const QWidget* widget)
{
    const auto* window = qobject_cast<const ContentWindow*>(widget);
    // A null widget, or a window holding something other than a table, gives null; callers rely on
    // this to skip other windows.
    return window ? qobject_cast<GameViewController*>(window->contentController()) : nullptr;
}

// The top-level widget a window of the platform shows.
QWidget* widgetOf(const QObject* window)
{
    // windowHandle() is null until a widget has a native window, so such widgets do not match.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->windowHandle() == window)
            return widget;
    return nullptr;
}

} // namespace

std::unique_ptr<ScreenTimings> ScreenTimings::installIfAsked(tessaly::Engine& engine)
{
    const QString path = qEnvironmentVariable("VARNEL_SCREEN_TIMINGS");
    if (path.isEmpty())
        return nullptr;
    auto timings = std::make_unique<ScreenTimings>(path);
    // The factory and the callback below keep plain references to the timings, so the returned
    // object has to outlive their use.
    engine.provide<tessaly::WebSocketClientFactory>(std::make_unique<StampingFactory>(*timings));
    auto& connection = engine.service<tessaly::ConnectionCallbacks>();
    // The earlier callback is moved into the new one and still called, after the stamp.
    connection.replyReceived = [handOn = std::move(connection.replyReceived), stamps = timings.get()](
                                   const tessaly::JsonReader& frame, bool moreWaiting) {
        stamps->frameHandedOn(frame);
        if (handOn)
            handOn(frame, moreWaiting);
    };
    // A filter on the application object sees events before the objects they are meant for.
    qApp->installEventFilter(timings.get());
    return timings;
}

ScreenTimings::ScreenTimings(const QString& path) : out_(path)
{
    // Append keeps the lines of earlier runs, and unbuffered writing leaves no lines waiting in
    // memory if the client ends abruptly.
    out_.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text | QIODevice::Unbuffered);
    clock_.start();
}

void ScreenTimings::frameReceived()
{
    // The first frame not yet drawn is the one a player waits on.
    if (frameNs_ < 0)
        frameNs_ = clock_.nsecsElapsed();
}

void ScreenTimings::frameHandedOn(const tessaly::JsonReader& frame)
{
    const qint64 table = frame["ServerMsg"][0]["IdTable"].toInt();
    // insert() replaces the older time, so the last frame before the repaint counts. Frames
    // without a positive table id are ignored.
    if (table > 0)
        handedMs_.insert(table, QDateTime::currentMSecsSinceEpoch());
}

bool ScreenTimings::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonDblClick:
        clickNs_ = clock_.nsecsElapsed();
        break;
    case QEvent::Expose:
        // Expose is also sent when a window becomes hidden, hence isExposed(). Windows without a
        // table leave the click pending.
        if (clickNs_ >= 0 && watched->isWindowType() && static_cast<QWindow*>(watched)->isExposed()
            && tableOfWindow(widgetOf(watched))) {
            write("open", (clock_.nsecsElapsed() - clickNs_) / 1000000);
            // Cleared so that further table windows, or a later exposure of this one, are not
            // counted against the same click.
            clickNs_ = -1;
        }
        break;
    case QEvent::UpdateRequest: {
        if (frameNs_ < 0 && handedMs_.isEmpty())
            break;
        // Qt asks the platform window for the update, or, at times, the
        // top-level widget itself.
        const GameViewController* window = tableOfWindow(
            watched->isWindowType() ? widgetOf(watched)
                                    : watched->isWidgetType() ? static_cast<QWidget*>(watched) : nullptr);
        if (!window)
            break;
        const qint64 table = window->currentTableID();
        const auto handed = handedMs_.constFind(table);
        // frameNs_ belongs to no particular table: the next table window to repaint uses it up.
        // handedMs_ is kept per table.
        if (frameNs_ < 0 && handed == handedMs_.cend())
            break;
        // Drawn here, so the time includes the paint and the flush.
        const qint64 since = frameNs_;
        // Cleared before painting, so a stamp set during the paint is kept for the next repaint.
        frameNs_ = -1;
        // Delivered directly to have the end time at hand here; the true returned below keeps Qt
        // from delivering it a second time.
        watched->event(event);
        if (since >= 0)
            write("repaint", (clock_.nsecsElapsed() - since) / 1000);
        if (handed != handedMs_.cend()) {
            const auto model = window->table();
            // The hand number is read after the paint and is 0 while the table has no model or
            // info.
            const qint64 hand = model && model->info ? model->info->handNumber() : 0;
            out_.write("drawn " + QByteArray::number(table) + ' ' + QByteArray::number(hand) + ' '
                       + QByteArray::number(*handed) + ' '
                       + QByteArray::number(QDateTime::currentMSecsSinceEpoch()) + '\n');
            // Removed so that repaints without a new frame write no further "drawn" line.
            handedMs_.erase(handed);
        }
        return true;
    }
    default:
        break;
    }
    return false;
}

void ScreenTimings::write(const char* kind, qint64 value)
{
    if (out_.isOpen())
        out_.write(QByteArray(kind) + ' ' + QByteArray::number(value) + '\n');
}

} // namespace varnel
