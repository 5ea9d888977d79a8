#pragma once

#include "engine/table/ReplayerSummary.h"

#include <QJsonObject>
#include <QList>
#include <QtGlobal>

#include <memory>
#include <QMetaType>

namespace tessaly {

class JsonReader;
class Timer;

// One recorded hand shown again on the replay table: its events, where the
// replay stands, and the step timer that feeds one event every 0.75 s to the
// same dispatcher live messages go through.
class HandReplayData : public std::enable_shared_from_this<HandReplayData> {
public:
    static constexpr int stepIntervalMs = 750;

    // From the hand-replay reply. Seating, rebuy and status events are left
    // out: they would change the replay table's seats mid-hand.
    explicit HandReplayData(const JsonReader& json);
    ~HandReplayData();
    HandReplayData(const HandReplayData&) = delete;
    HandReplayData& operator=(const HandReplayData&) = delete;

    QList<QJsonObject> events;
    ReplayerSummary summary;
    qint64 handNumber = 0;
    // The server's result; 0 when the hand can be shown, -1 when the reply
    // carried none.
    qint64 error = -1;
    // The next event to play.
    qint64 replayPosition = 0;
    bool isPlaying = false;
    bool paused = false;
    bool stoped = false;

    bool hasTimer() const { return timer_ != nullptr; }
    // The currency the hand was played in; 0 when the hand does not say.
    qint64 currencyId() const;
    // The seat count the hand started with.
    std::optional<qint64> seatCount() const;
    // The tournament of the hand: absent when the hand has no start with its
    // players, 0 for a cash hand.
    std::optional<qint64> tournamentId() const;

    // Plays the table's set-up and the hand's first step at once, then one
    // step every 0.75 s.
    void start();
    // Suspends or resumes the timed steps.
    void pause();
    // Plays one event now and leaves the replay paused.
    void skip();
    void stop();
    void stopTimer();
    // One timed step: the next event, or the end of the replay.
    void tick();
    // Plays the event at replayPosition on the replay table.
    void goToNext();

private:
    // The position of the first event after the recording's leading
    // set-up (its Info… events).
    qint64 firstStepPosition() const;
    void scheduleSteps();

    std::unique_ptr<Timer> timer_;
};

} // namespace tessaly

Q_DECLARE_METATYPE(std::shared_ptr<tessaly::HandReplayData>)
