#pragma once

#include "tests/support/RequestTextParser.h"

#include <QByteArray>
#include <QJsonArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tessaly::testing {

// What the scripted server plays: the frames it sends when a client
// connects, and the steps that answer the client's requests. The file
// format is described in tests/scenarios/README.md.
class ScriptedServerScenario {
public:
    struct Action {
        enum class Kind { Send, Pause, Close, Abort, Idle };
        Kind kind = Kind::Pause;
        // Waited before the action, in milliseconds.
        int delayMs = 0;
        // Send: the frame's text, exactly as it goes out.
        QString text;
        // Send: a frame with sums of the server's numbers in it, written
        // out (into text) when its step answers.
        QJsonValue frame;
        // Idle: when nothing changes the server's state for this long after
        // the action is reached, the server answers as if the client had
        // sent asIf (a player who does not act in time is folded).
        int idleMs = 0;
        QString asIf;
        // Close: the close code and reason.
        int closeCode = 1000;
        QString reason;
    };

    struct Step {
        // Every key here must be in the request with an equal value.
        QJsonObject expect;
        // When set, the request's text must be exactly this.
        std::optional<QString> text;
        QList<Action> actions;
        // A repeating step answers every matching request; any other step
        // answers only the first one.
        bool repeat = false;
        // Only while every one of the server's state variables named here
        // holds its value (a variable never set holds ""); a hand that plays
        // street by street follows the player through them.
        QHash<QString, QString> when;
        // The variables the step sets once it has answered.
        QHash<QString, QString> set;
        // Variables set from the request (an amount the player chose): a
        // request key, or a sum of numbers (see evaluate).
        QHash<QString, QJsonValue> keep;

        bool matches(const QString& requestText, const RequestTextParser::Result& request) const;
        bool holds(const QHash<QString, QString>& state) const;
    };

    static std::optional<ScriptedServerScenario> fromJson(const QByteArray& json, QString* error = nullptr);
    static std::optional<ScriptedServerScenario> fromFile(const QString& path, QString* error = nullptr);
    // The steps of several files, in the order given (an earlier file's step
    // answers first), and the onConnect actions of all of them.
    static std::optional<ScriptedServerScenario> fromFiles(const QStringList& paths, QString* error = nullptr);
    // A list of actions as a scenario writes them (for frames a test pushes).
    static std::optional<QList<Action>> actionsFromJson(const QJsonArray& actions, QString* error = nullptr);

    // Writes out the sums in a frame: {"$": [terms]} becomes the sum of its
    // terms, each a number, a variable's name or [name, factor]; a name is a
    // state variable, or "request.Key" a field of the request. Unset or
    // unreadable values count 0.
    static QJsonValue evaluate(const QJsonValue& value, const QHash<QString, QString>& state,
                               const QJsonObject& request = {});
    // The actions with their frames written out.
    static QList<Action> rendered(const QList<Action>& actions, const QHash<QString, QString>& state,
                                  const QJsonObject& request = {});

    const QList<Action>& onConnect() const { return onConnect_; }
    const QList<Step>& steps() const { return steps_; }

private:
    QList<Action> onConnect_;
    QList<Step> steps_;
};

} // namespace tessaly::testing
