/*
 * Plays a recorded hand by sending its events one at a time to the replay message handler, under
 * the replay table's id. Construction filters the events; start then runs the set-up at once and
 * leaves the rest to a timer whose ticks call goToNext. The replay table must be open before
 * stepping, or the replay stops itself. The flags paused and isPlaying, the position and the timer
 * are shared by all the controls.
 */
#include "engine/table/HandReplayData.h"

#include "engine/connection/ServerMessage.h"
#include "engine/foundation/Engine.h"
#include "engine/foundation/JsonReader.h"
#include "engine/foundation/NotificationCenter.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/TableCallbacks.h"
#include "engine/table/TableConsole.h"
#include "engine/table/TableManager.h"

#include <QJsonDocument>
#include <QSet>

namespace tessaly {

namespace {

// Keeps, in recorded order, the events whose MsgTypeLog is a string outside the skipped set;
// positions elsewhere count in this filtered list.
QList<QJsonObject> playableEvents(const JsonReader& json)
{
    static const QSet<QString> skipped{QStringLiteral("PlayerBuyChips"), QStringLiteral("AskPlayerRebuy"),
                                       QStringLiteral("PlayerTakeSeat"), QStringLiteral("PlayerStatus")};
    QList<QJsonObject> kept;
    for (const JsonReader& event : json["Events"].toList()) {
        const QJsonObject object = event.raw().toObject();
        const QJsonValue name = object.value(QStringLiteral("MsgTypeLog"));
        if (name.isString() && !skipped.contains(name.toString()))
            kept.append(object);
    }
    return kept;
}

} // namespace

HandReplayData::HandReplayData(const JsonReader& json)
    : events(playableEvents(json))
    , summary(events)
    , handNumber(json["HandNumber"].toWholeNumber().value_or(0))
    , error(json["Error"].toWholeNumber().value_or(-1))
{
}

HandReplayData::~HandReplayData() = default;

qint64 HandReplayData::currencyId() const
{
    const QJsonObject* event = summary.firstEventNamed(QStringLiteral("InfoCurrency"));
    return event ? JsonReader(*event)["Value"].toWholeNumber().value_or(0) : 0;
}

std::optional<qint64> HandReplayData::seatCount() const
{
    const QJsonObject* event = summary.firstEventNamed(QStringLiteral("HandStart"));
    if (!event)
        return std::nullopt;
    // A HandStart event without a whole number there gives 0, while a missing event gives nothing.
    return JsonReader(*event)["Values"][1].toWholeNumber().value_or(0);
}

std::optional<qint64> HandReplayData::tournamentId() const
{
    const QJsonObject* event = summary.firstEventNamed(QStringLiteral("HandStartWithPlayers"));
    if (!event)
        return std::nullopt;
    return JsonReader(*event)["IdTournament"].toWholeNumber().value_or(0);
}

void HandReplayData::scheduleSteps()
{
    timer_ = Engine::current().scheduler().createTimer();
    timer_->start(stepIntervalMs, true, [this] { tick(); });
}

qint64 HandReplayData::firstStepPosition() const
{
    // The recording leads with the table as it stood (currency, table,
    // players); the hand itself starts with the first other event.
    qint64 position = 0;
    while (position < events.size() &&
           events.at(position).value(QStringLiteral("MsgTypeLog")).toString().startsWith(QLatin1String("Info")))
        ++position;
    return position;
}

void HandReplayData::start()
{
    paused = false;
    replayPosition = 0;
    isPlaying = true;
    // Steps of 0.75 s through the set-up would leave the table empty for
    // seconds after Start: the seats and the hand's first step show at once.
    const std::shared_ptr<HandReplayData> keepAlive = weak_from_this().lock();
    // If three Info events lead, this is 3: the loop plays positions 0 to 3 and the timer goes on
    // from 4.
    const qint64 firstStep = firstStepPosition();
    while (isPlaying && replayPosition <= firstStep && replayPosition < events.size()) {
        const qint64 before = replayPosition;
        goToNext();
        // goToNext leaves the position alone when it ends the replay, so an unchanged position
        // means there is nothing more to play.
        if (replayPosition == before)
            break;
    }
    if (isPlaying)
        scheduleSteps();
}

void HandReplayData::pause()
{
    // A toggle: the second call resumes from the same position with a fresh timer.
    paused = !paused;
    if (paused)
        timer_.reset();
    else
        scheduleSteps();
}

void HandReplayData::skip()
{
    timer_.reset();
    goToNext();
    // Left paused after the single step, so the next call of pause resumes playing.
    paused = true;
}

void HandReplayData::stop()
{
    isPlaying = false;
    timer_.reset();
    if (const auto table = TableManager::shared().activeTableWithId(TableManager::currentReplayerTableID))
        table->dealerChatMessages.clear();
}

void HandReplayData::stopTimer()
{
    timer_.reset();
}

void HandReplayData::tick()
{
    // A recording without an end-of-hand event is stopped here, one tick after its last event.
    if (replayPosition < events.size())
        goToNext();
    else
        stop();
}

void HandReplayData::goToNext()
{
    if (replayPosition < 0 || replayPosition >= events.size())
        return;
    // The registry may drop this replay below; it lives until the step ends.
    const std::shared_ptr<HandReplayData> keepAlive = weak_from_this().lock();
    TableManager& tables = TableManager::shared();
    if (!tables.activeTableWithId(TableManager::currentReplayerTableID)) {
        // The replay table was closed: nothing is left to play on.
        stop();
        // The registry is cleared just when it still holds this replay, so another one put in its
        // place is kept.
        if (tables.currentTableReplayerData.get() == this)
            tables.currentTableReplayerData.reset();
        return;
    }
    QJsonObject event = events.at(replayPosition);
    // Done on a copy; it overrides a recorded table id, so the handler acts on the replay table
    // and the stored event stays as it was.
    event.insert(QStringLiteral("IdTable"), TableManager::currentReplayerTableID);
    printHandFlow([&event] {
        return QStringLiteral("[Replayer]: playing event - ") +
               QString::fromUtf8(QJsonDocument(event).toJson(QJsonDocument::Compact));
    });
    if (const auto& replay = Engine::current().service<TableCallbacks>().replayMessage)
        replay(event);
    // The end event has already been delivered at this point; returning before the increment
    // leaves the position on it.
    if (JsonReader(event)["MsgType"].toWholeNumber() == qint64(ServerMessage::EndOfHand)) {
        stop();
        postNotification(NotificationNames::resetReplayerButtons);
        return;
    }
    ++replayPosition;
}

} // namespace tessaly
