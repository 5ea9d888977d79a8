#pragma once

#include <QObject>

namespace tessaly {

class FrameBacklog;

// Whether the client is behind its server: frames read from the connection
// waited in its inbox behindMs or longer for their turn to be handed on, and
// some still wait. What the tables show then is overtaken already by what
// waits, so the screens skip what only shows a passing state (animations,
// fades, repaints between frames) until the inbox is empty again.
class FramesBehind : public QObject {
    Q_OBJECT
public:
    // Longer than a turn of the inbox and the repaint after it: a frame that
    // waited this long did not wait for one turn only.
    static constexpr int behindMs = 100;

    static FramesBehind& shared();

    bool isBehind() const { return behind_; }
    // The inbox stopped handing frames on (for this turn, or for good): what
    // still waits there, read at the times of nowMs's clock. Behind, it
    // stays so until nothing waits: what waits then is younger, but the
    // screens still show what it overtakes.
    void follow(const FrameBacklog& waiting, qint64 nowMs);
    void set(bool behind);

signals:
    void changed(bool behind);

private:
    bool behind_ = false;
};

} // namespace tessaly
