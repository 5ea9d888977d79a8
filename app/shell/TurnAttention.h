#pragma once

#include "engine/foundation/ObservableClass.h"

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

namespace varnel {

class WindowRegistry;

// A turn at a table whose window is not the active one asks the desktop for
// attention, unless the player has such a table jump forward by itself (the
// "jump to the table" setting). The window is marked (Qt's alert for the
// window manager, the urgency hint on the X server) until it is activated,
// the turn ends or the window goes; a window that loses the focus while the
// turn still waits is marked again. As the turn begins, a table that
// another of the client's windows lies over is raised over it (the
// keyboard stays where it is), so its bar is in sight.
class TurnAttention : public QObject, public tessaly::ObservableClass {
    Q_OBJECT
public:
    explicit TurnAttention(const WindowRegistry& windows, QObject* parent = nullptr);
    ~TurnAttention() override;

    bool isAskingAttention(const QWidget* window) const;
    // Every table window against the turns the engine holds now.
    void refresh();

private:
    enum class State { idle, asking };
    struct Entry {
        QPointer<QWidget> window;
        State state = State::idle;
        // The turn waiting was seen to begin (and the window raised if
        // another lay over it).
        bool seenBegin = false;
    };
    static void stop(QWidget* window);
    // Another of the client's windows shown lies over some of it (or under:
    // the desktop keeps the order).
    static bool overlapped(const QWidget* window);

    const WindowRegistry& windows_;
    QList<Entry> entries_;
};

} // namespace varnel
