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
        enum class Kind { Send, Pause, Close, Abort, Idle, AsIf, Record };
        Kind kind = Kind::Pause;
        // Waited before the action, in milliseconds.
        int delayMs = 0;
        // Send: the frame's text, exactly as it goes out.
        QString text;
        // Send: a frame with values the server writes in (sums, texts, the
        // time, recorded lists), written out (into text) when its step
        // answers; a recorded serverMsg frame is kept here too.
        QJsonValue frame;
        // Idle: when nothing changes the server's state for this long after
        // the action is reached, the server answers as if the client had
        // sent asIf (a player who does not act in time is folded). AsIf:
        // the step answers as if asIf had come in, in the action's place.
        int idleMs = 0;
        QString asIf;
        // Record, and a serverMsg that is recorded: the list its values (or
        // its messages) are added to, and the number that picks one of the
        // lists of that name (a hand's number), when given.
        QString record;
        QJsonValue recordAt;
        QJsonArray values;
        // Close: the close code and reason.
        int closeCode = 1000;
        QString reason;
    };

    // What a written value reads: the server's variables, its recorded
    // lists and the request being answered.
    struct Context {
        const QHash<QString, QString>& state;
        const QHash<QString, QJsonArray>& records;
        const QJsonObject& request;
    };

    struct Step {
        // Every key here must be in the request with an equal value; a sum
        // is worked out from the server's variables as they stand.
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
        // Only while each variable named here is a number below its bound
        // (an unset variable or a text counts 0): a stack too short to play.
        QHash<QString, double> below;
        // The variables the step sets once it has answered: a text, or a
        // written value (a sum of the variables as they stood before).
        QHash<QString, QJsonValue> set;
        // Variables set from the request (an amount the player chose): a
        // request key, or a sum of numbers (see evaluate).
        QHash<QString, QJsonValue> keep;

        bool matches(const QString& requestText, const RequestTextParser::Result& request,
                     const Context& context) const;
        bool holds(const QHash<QString, QString>& state) const;
    };

    static std::optional<ScriptedServerScenario> fromJson(const QByteArray& json, QString* error = nullptr);
    static std::optional<ScriptedServerScenario> fromFile(const QString& path, QString* error = nullptr);
    // The steps of several files, in the order given (an earlier file's step
    // answers first), and the onConnect actions of all of them.
    static std::optional<ScriptedServerScenario> fromFiles(const QStringList& paths, QString* error = nullptr);
    // A list of actions as a scenario writes them (for frames a test pushes).
    static std::optional<QList<Action>> actionsFromJson(const QJsonArray& actions, QString* error = nullptr);

    // Writes out the values a frame leaves to the server: {"$": [terms]}
    // becomes the sum of its terms, each a number, a variable's name or
    // [name, factor] (a name is a state variable, or "request.Key" a field
    // of the request; unset or unreadable values count 0); {"$text": name}
    // the text of a variable or request field; {"$now": true} the time;
    // {"$recorded": name, ...} a recorded list (see the README).
    static QJsonValue evaluate(const QJsonValue& value, const Context& context);
    // A state variable's text for a value (numbers in full, without
    // exponent where they are whole).
    static QString stateText(const QJsonValue& value);
    // The name of the recorded list a record and its "at" number pick.
    static QString recordName(const QString& name, const QJsonValue& at, const Context& context);

    const QList<Action>& onConnect() const { return onConnect_; }
    const QList<Step>& steps() const { return steps_; }
    // The recorded lists a server run starts with.
    const QHash<QString, QJsonArray>& records() const { return records_; }

private:
    QList<Action> onConnect_;
    QList<Step> steps_;
    QHash<QString, QJsonArray> records_;
};

} // namespace tessaly::testing
