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
// turn still waits is marked again.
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
    };
    static void stop(QWidget* window);

    const WindowRegistry& windows_;
    QList<Entry> entries_;
};

} // namespace varnel
