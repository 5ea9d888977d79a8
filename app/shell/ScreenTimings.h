#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QObject>

#include <memory>

namespace tessaly {
class Engine;
class JsonReader;
} // namespace tessaly

namespace varnel {

// Measuring aid of scripts/bench-screens, off unless the environment names a
// file in VARNEL_SCREEN_TIMINGS. It appends one line per measure:
//   open <ms>     a double-click to the first table window it brings up
//                 being shown on the screen (exposed)
//   repaint <us>  a text frame from the server to the end of the next
//                 repaint of a table window
//   drawn <table> <hand> <handed> <drawn>
//                 a table window repainted after the connection handed a
//                 frame of its table on (frames wait in the connection's
//                 inbox when the client falls behind): the hand number it
//                 shows, when the last of those frames was handed on and
//                 when the repaint ended (ms since the epoch)
// It watches every event of the application, so a player's run never has it.
class ScreenTimings final : public QObject {
public:
    // Installs the timings on the engine's connection and the application
    // when the environment asks for them; null otherwise.
    static std::unique_ptr<ScreenTimings> installIfAsked(tessaly::Engine& engine);

    explicit ScreenTimings(const QString& path);

    void frameReceived();
    // A frame leaving the connection's inbox for the rest of the client.
    void frameHandedOn(const tessaly::JsonReader& frame);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void write(const char* kind, qint64 value);

    QFile out_;
    QElapsedTimer clock_;
    qint64 clickNs_ = -1;
    qint64 frameNs_ = -1;
    int tableWindowsSeen_ = 0;
    // When each table's last frame was handed on, while its window has not
    // repainted since.
    QHash<qint64, qint64> handedMs_;
};

} // namespace varnel
