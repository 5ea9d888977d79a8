/*
 * Turns a scenario's JSON into checked steps, actions and recorded lists, and later works out the
 * values those leave open. Reading goes from files to text to steps and actions; the first fault
 * ends it with nullopt, and each caller puts its own place in front of the error text on the way
 * up. Frames whose contents are known at load become ready text, while frames holding a sum, a
 * text, the time or a recorded list stay JSON until evaluate writes them out. Evaluation does
 * little checking of its own, so a new written form needs both a check in writtenError and a
 * branch in evaluate. State, records and the request come in through a Context, and matching or
 * evaluating changes none of them.
 */
#include "tests/support/ScriptedServerScenario.h"

#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QSet>

#include <cmath>

namespace tessaly::testing {

namespace {

// Returns nullopt itself, so a parser returning any optional type can report and leave in one
// statement. The error pointer may be null when the caller does not want the text.
std::nullopt_t failed(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return std::nullopt;
}

// Numbers compare by value, and a quoted number in a request ('12') matches
// the number 12 in a scenario: some requests quote their ids, some do not.
bool sameValue(const QJsonValue& expected, const QJsonValue& actual)
{
    // This works one way: a quoted '12' in the request meets the number 12 in the scenario, but a
    // text "12" in the scenario does not meet the number 12 in a request. A text that is no number
    // matches no number, not even 0.
    if (expected.isDouble() && actual.isString()) {
        bool ok = false;
        const double n = actual.toString().toDouble(&ok);
        return ok && n == expected.toDouble();
    }
    if (expected.isDouble() && actual.isDouble())
        return expected.toDouble() == actual.toDouble();
    return expected == actual;
}

// Takes an object or an array; any other value would come out as an empty object, so callers check
// the type first.
QString compact(const QJsonValue& frame)
{
    const QJsonDocument doc = frame.isArray() ? QJsonDocument(frame.toArray()) : QJsonDocument(frame.toObject());
    return QString::fromUtf8(doc.toJson(QJsonDocument::Compact));
}

// Looks for the key alone. Whether the terms are well formed is sumError's matter, and it has to
// be asked before the sum is evaluated.
bool isSum(const QJsonValue& value)
{
    return value.isObject() && value.toObject().contains(QStringLiteral("$"));
}

// The keys that make an object a value the server writes in.
const QStringList& writtenKeys()
{
    // The order decides the kind of an object that has several of these keys: the first one found
    // wins, and that kind's check then refuses the extra key.
    static const QStringList keys{QStringLiteral("$"), QStringLiteral("$text"), QStringLiteral("$now"),
                                  QStringLiteral("$recorded")};
    return keys;
}

// The key that makes the value a written one, or an empty text for plain data, arrays and ordinary
// objects.
QString writtenKind(const QJsonValue& value)
{
    if (!value.isObject())
        return {};
    const QJsonObject o = value.toObject();
    for (const QString& key : writtenKeys())
        if (o.contains(key))
            return key;
    return {};
}

// Whether a sum is written as the format says; its error otherwise.
std::optional<QString> sumError(const QJsonValue& value)
{
    // sumOf indexes into the pairs without looking, so what passes here must be exactly a number,
    // a name, or a name with a number: 5, "pot" and ["bet", -2] pass, while ["bet"] and ["bet",
    // "2"] do not.
    const QJsonObject o = value.toObject();
    if (o.size() != 1 || !o.value(QStringLiteral("$")).isArray())
        return QStringLiteral("a sum is {\"$\": [terms]} and nothing else");
    for (const QJsonValue& term : o.value(QStringLiteral("$")).toArray()) {
        const QJsonArray pair = term.toArray();
        const bool scaled = term.isArray() && pair.size() == 2 && pair.at(0).isString() && pair.at(1).isDouble();
        if (!term.isDouble() && !term.isString() && !scaled)
            return QStringLiteral("a sum's term is a number, a name or [name, factor]");
    }
    return std::nullopt;
}

// Declared ahead because the two checks call each other: a recorded list's "else" may itself hold
// written values.
std::optional<QString> checkWritten(const QJsonValue& value, bool* found);

// A number or a sum: where a recorded list's "at" may stand.
std::optional<QString> numberError(const QJsonValue& value, const QString& what)
{
    // The name in what serves the message alone; a sum's own fault is reported as sumError words
    // it.
    if (value.isDouble())
        return std::nullopt;
    if (isSum(value))
        return sumError(value);
    return QStringLiteral("%1 takes a number or a sum").arg(what);
}

// Whether a value the server writes in is written as the format says.
std::optional<QString> writtenError(const QJsonValue& value)
{
    // Expects a value for which writtenKind found a key. Once the sum, the text and the time are
    // dealt with, what remains is a recorded list.
    const QString kind = writtenKind(value);
    const QJsonObject o = value.toObject();
    if (kind == u"$")
        return sumError(value);
    if (kind == u"$text") {
        if (o.size() != 1 || !o.value(kind).isString())
            return QStringLiteral("a text is {\"$text\": name} and nothing else");
        return std::nullopt;
    }
    if (kind == u"$now") {
        // Compared with true itself, so {"$now": 1} and {"$now": false} are both refused.
        if (o.size() != 1 || o.value(kind) != QJsonValue(true))
            return QStringLiteral("the time is {\"$now\": true} and nothing else");
        return std::nullopt;
    }
    static const QSet<QString> options{"$recorded", "at", "latestFirst", "last", "else", "from"};
    for (auto it = o.begin(); it != o.end(); ++it)
        if (!options.contains(it.key()))
            return QStringLiteral("unknown key \"%1\" of a recorded list").arg(it.key());
    for (const char* key : {"$text", "$now", "$"})
        if (o.contains(QLatin1String(key)))
            return QStringLiteral("a recorded list is no sum, text or time as well");
    if (!o.value(kind).isString() || o.value(kind).toString().isEmpty())
        return QStringLiteral("$recorded takes the list's name");
    if (o.contains(QStringLiteral("at")))
        if (auto error = numberError(o.value(QStringLiteral("at")), QStringLiteral("at")))
            return error;
    for (const char* key : {"latestFirst", "last"})
        if (o.contains(QLatin1String(key)) && !o.value(QLatin1String(key)).isBool())
            return QStringLiteral("%1 takes true or false").arg(QLatin1String(key));
    // The default of -1 does the type check as well: a text or a fraction such as 1.5 is no whole
    // number, becomes -1 and is refused along with negative counts.
    if (o.contains(QStringLiteral("from")) && o.value(QStringLiteral("from")).toInteger(-1) < 0)
        return QStringLiteral("from takes a whole number of values to leave out");
    // Needed for the call but not read: the caller has already counted the whole recorded list as
    // a written value. A missing "else" is undefined and passes.
    bool found = false;
    return checkWritten(o.value(QStringLiteral("else")), &found);
}

// The first malformed written value in a frame, if any; whether it has any.
std::optional<QString> checkWritten(const QJsonValue& value, bool* found)
{
    // A written value is not searched further from here; writtenError looks into the one part that
    // can nest, the "else". The flag is set but never cleared, so a caller has to start it at
    // false.
    if (!writtenKind(value).isEmpty()) {
        *found = true;
        return writtenError(value);
    }
    if (value.isArray()) {
        for (const QJsonValue& item : value.toArray())
            if (auto error = checkWritten(item, found))
                return error;
    } else if (value.isObject()) {
        const QJsonObject o = value.toObject();
        for (auto it = o.begin(); it != o.end(); ++it)
            if (auto error = checkWritten(it.value(), found))
                return error;
    }
    return std::nullopt;
}

// "request.Id" reads the field Id of the request being answered, any other name a state variable.
// A variable that was never set gives an empty text, a field the request lacks gives undefined.
QJsonValue named(const QString& name, const ScriptedServerScenario::Context& context)
{
    static const QString requestPrefix = QStringLiteral("request.");
    return name.startsWith(requestPrefix) ? context.request.value(name.mid(requestPrefix.size()))
                                          : QJsonValue(context.state.value(name));
}

// State is kept as text, so "50" has to count as 50 here. What is unset or no number counts 0,
// which lets a counter start without being set first.
double numberNamed(const QString& name, const ScriptedServerScenario::Context& context)
{
    const QJsonValue value = named(name, context);
    if (value.isDouble())
        return value.toDouble();
    bool ok = false;
    const double number = value.toString().toDouble(&ok);
    return ok ? number : 0;
}

// With pot at "50" and bet at "20", the terms [100, "pot", ["bet", -2]] give 100 + 50 - 40 = 110.
// The last branch takes the term for a pair, as sumError has made sure it is.
QJsonValue sumOf(const QJsonArray& terms, const ScriptedServerScenario::Context& context)
{
    double sum = 0;
    for (const QJsonValue& term : terms) {
        if (term.isDouble())
            sum += term.toDouble();
        else if (term.isString())
            sum += numberNamed(term.toString(), context);
        else
            sum += numberNamed(term.toArray().at(0).toString(), context) * term.toArray().at(1).toDouble();
    }
    // A whole sum goes out as an integer, a sum such as 2.5 as it is. The limit lies just under 2
    // to the power of 53, up to which a double holds whole numbers exactly, so the cast cannot
    // alter the value.
    const double whole = std::round(sum);
    return whole == sum && std::abs(sum) < 9e15 ? QJsonValue(qint64(whole)) : QJsonValue(sum);
}

// The options apply in a fixed order: "from" drops leading values, "else" stands in if nothing is
// left, then "last" or "latestFirst" shapes the rest. From [1, 2, 3, 4] with "from" 1, "last"
// gives 4 and "latestFirst" gives [4, 3, 2].
QJsonValue recordedList(const QJsonObject& o, const ScriptedServerScenario::Context& context)
{
    const QString name = ScriptedServerScenario::recordName(o.value(QStringLiteral("$recorded")).toString(),
                                                            o.value(QStringLiteral("at")), context);
    // What was recorded is written already; what a scenario starts with is
    // written now (a seeded hand names the player by the login).
    QJsonArray list = ScriptedServerScenario::evaluate(context.records.value(name), context).toArray();
    // What only some readers want leads the list (a replay's seats): "from"
    // leaves that many out.
    for (qint64 skip = o.value(QStringLiteral("from")).toInteger(); skip > 0 && !list.isEmpty(); --skip)
        list.removeFirst();
    // Tested after "from", so a list that holds nothing beyond the values left out also falls back
    // to "else".
    if (list.isEmpty() && o.contains(QStringLiteral("else")))
        return ScriptedServerScenario::evaluate(o.value(QStringLiteral("else")), context);
    // Wins over "latestFirst" when both are true. An empty list without an "else" gives null here,
    // not an empty array.
    if (o.value(QStringLiteral("last")).toBool())
        return list.isEmpty() ? QJsonValue() : list.last();
    if (!o.value(QStringLiteral("latestFirst")).toBool())
        return list;
    QJsonArray reversed;
    for (qsizetype i = list.size() - 1; i >= 0; --i)
        reversed.append(list.at(i));
    return reversed;
}

// Finds the one key that names the kind, fills in the action for it, then checks the keys that
// merely accompany a kind. Unknown keys are refused, so a misspelt one fails at load instead of
// being ignored.
std::optional<ScriptedServerScenario::Action> actionFromJson(const QJsonValue& value, QString* error)
{
    using Action = ScriptedServerScenario::Action;
    if (!value.isObject())
        return failed(error, QStringLiteral("an action must be an object"));
    const QJsonObject o = value.toObject();
    static const QSet<QString> known{"send", "sendText", "serverMsg", "response", "payload", "close", "reason",
                                     "abort", "idleMs", "asIf", "record", "at", "values", "delayMs", "comment"};
    for (auto it = o.begin(); it != o.end(); ++it) {
        if (!known.contains(it.key()))
            return failed(error, QStringLiteral("unknown action key \"%1\"").arg(it.key()));
    }
    // "asIf" is left out of the kinds because it also accompanies idleMs; counted here, it would
    // make every idle action look like two kinds.
    const QStringList kinds{"send", "sendText", "serverMsg", "response", "close", "abort", "idleMs", "values"};
    QStringList present;
    for (const QString& k : kinds) {
        if (o.contains(k))
            present << k;
    }
    if (present.size() > 1)
        return failed(error, QStringLiteral("an action has one of send, sendText, serverMsg, response, close, abort, "
                                            "idleMs, values; got %1")
                                   .arg(present.join(u", ")));

    Action a;
    // A delay goes with any kind. As elsewhere, -1 stands for what is no whole number, so 1.5 is
    // refused like -5.
    const QJsonValue delay = o.value(QStringLiteral("delayMs"));
    if (!delay.isUndefined()) {
        if (!delay.isDouble() || delay.toInteger(-1) < 0)
            return failed(error, QStringLiteral("delayMs must be a whole number of milliseconds"));
        a.delayMs = int(delay.toInteger());
    }
    // With no kind present this gives an empty text instead of reading past the list, and the
    // branches below tell a lone asIf from a pause by it.
    const QString kind = present.value(0);
    if (kind.isEmpty() && o.contains(QStringLiteral("asIf"))) {
        a.kind = Action::Kind::AsIf;
        a.asIf = o.value(QStringLiteral("asIf")).toString();
        // Parsed here just to check it; the action keeps the text. A request that cannot be read
        // thus shows when the scenario loads, not in the middle of a run.
        if (!RequestTextParser::parse(a.asIf).ok)
            return failed(error, QStringLiteral("asIf takes a request as the client writes it"));
    } else if (kind.isEmpty()) {
        if (delay.isUndefined())
            return failed(error, QStringLiteral("an action without a kind must have delayMs"));
        a.kind = Action::Kind::Pause;
    } else if (kind == u"send") {
        const QJsonValue frame = o.value(kind);
        if (!frame.isObject() && !frame.isArray())
            return failed(error, QStringLiteral("send takes an object or an array (use sendText for other texts)"));
        a.kind = Action::Kind::Send;
        a.text = compact(frame);
    } else if (kind == u"sendText") {
        if (!o.value(kind).isString())
            return failed(error, QStringLiteral("sendText takes a text"));
        a.kind = Action::Kind::Send;
        a.text = o.value(kind).toString();
    } else if (kind == u"serverMsg") {
        if (!o.value(kind).isArray())
            return failed(error, QStringLiteral("serverMsg takes an array of messages"));
        a.kind = Action::Kind::Send;
        // The messages [m] become {"Response": "ServerMsg", "ServerMsg": [m]}, the same shape a
        // response has, with the kind repeated as the payload's key.
        a.text = compact(QJsonObject{{"Response", "ServerMsg"}, {"ServerMsg", o.value(kind)}});
    } else if (kind == u"response") {
        if (!o.value(kind).isString())
            return failed(error, QStringLiteral("response takes the reply kind as a text"));
        const QString response = o.value(kind).toString();
        // The payload goes under the reply kind's own name: "Settings" with payload {} gives
        // {"Response": "Settings", "Settings": {}}. Without a payload the frame carries the kind
        // alone.
        QJsonObject frame{{"Response", response}};
        if (o.contains(QStringLiteral("payload")))
            frame.insert(response, o.value(QStringLiteral("payload")));
        a.kind = Action::Kind::Send;
        a.text = compact(frame);
    } else if (kind == u"close") {
        const QJsonValue code = o.value(kind);
        // Both ends of the range are allowed; a code that is no whole number turns into -1 and
        // falls below it.
        if (!code.isDouble() || code.toInteger(-1) < 1000 || code.toInteger(-1) > 4999)
            return failed(error, QStringLiteral("close takes a close code (1000 to 4999)"));
        a.kind = Action::Kind::Close;
        a.closeCode = int(code.toInteger());
        a.reason = o.value(QStringLiteral("reason")).toString();
    } else if (kind == u"abort") {
        a.kind = Action::Kind::Abort;
    } else if (kind == u"values") {
        if (!o.value(kind).isArray() || !o.value(QStringLiteral("record")).isString())
            return failed(error, QStringLiteral("values takes an array, and record the list's name"));
        // What was found does not matter here, since the values are kept as JSON whether or not
        // they hold written ones.
        bool found = false;
        if (auto why = checkWritten(o.value(kind), &found))
            return failed(error, *why);
        a.kind = Action::Kind::Record;
        a.values = o.value(kind).toArray();
    } else if (kind == u"idleMs") {
        const QJsonValue ms = o.value(kind);
        if (!ms.isDouble() || ms.toInteger(-1) < 1)
            return failed(error, QStringLiteral("idleMs takes a whole number of milliseconds above 0"));
        a.kind = Action::Kind::Idle;
        a.idleMs = int(ms.toInteger());
        a.asIf = o.value(QStringLiteral("asIf")).toString();
        if (!RequestTextParser::parse(a.asIf).ok)
            return failed(error, QStringLiteral("idleMs takes asIf, a request as the client writes it"));
    }
    // From here on come the keys that depend on the kind. A key that the chosen kind would not use
    // is an error, so it cannot sit in a scenario without effect.
    if (o.contains(QStringLiteral("payload")) && kind != u"response")
        return failed(error, QStringLiteral("payload belongs to a response action"));
    if (o.contains(QStringLiteral("asIf")) && !kind.isEmpty() && kind != u"idleMs")
        return failed(error, QStringLiteral("asIf belongs to an idleMs action or stands alone"));
    // Has to come before the check of "at" and before the frame is settled below, as both look at
    // whether the action records.
    if (o.contains(QStringLiteral("record"))) {
        const QString name = o.value(QStringLiteral("record")).toString();
        if ((kind != u"serverMsg" && kind != u"values") || name.isEmpty())
            return failed(error, QStringLiteral("record names a list, for a serverMsg or values"));
        a.record = name;
    }
    if (o.contains(QStringLiteral("at"))) {
        if (a.record.isEmpty())
            return failed(error, QStringLiteral("at belongs to a record"));
        if (auto why = numberError(o.value(QStringLiteral("at")), QStringLiteral("at")))
            return failed(error, *why);
        // Kept as written, since a sum in it depends on the state at the time it is worked out.
        a.recordAt = o.value(QStringLiteral("at"));
    }
    // Reads the text composed above back into JSON, so one check serves send, serverMsg and
    // response alike. sendText stays out: its text goes as it stands, even if it looks like JSON
    // with a "$" key.
    if (a.kind == Action::Kind::Send && !o.contains(QStringLiteral("sendText"))) {
        bool found = false;
        const QJsonDocument document = QJsonDocument::fromJson(a.text.toUtf8());
        const QJsonValue frame = document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
        if (auto why = checkWritten(frame, &found))
            return failed(error, *why);
        // An action ends up with either a ready text or a frame to be written out later, not both.
        // A recording action keeps its frame even without written values, so its messages remain
        // at hand as JSON.
        if (found || !a.record.isEmpty()) {
            a.frame = frame;
            a.text.clear();
        }
    }
    return a;
}

// Needs "expect" or "text" and takes both, in which case both must match. Errors come back without
// the step's number, which fromJson adds.
std::optional<ScriptedServerScenario::Step> stepFromJson(const QJsonValue& value, QString* error)
{
    ScriptedServerScenario::Step step;
    if (!value.isObject())
        return failed(error, QStringLiteral("a step must be an object"));
    const QJsonObject o = value.toObject();
    static const QSet<QString> known{"expect", "text", "actions", "repeat", "when", "set", "keep", "comment"};
    for (auto it = o.begin(); it != o.end(); ++it) {
        if (!known.contains(it.key()))
            return failed(error, QStringLiteral("unknown step key \"%1\"").arg(it.key()));
    }
    if (!o.value(QStringLiteral("expect")).isObject() && !o.value(QStringLiteral("text")).isString())
        return failed(error, QStringLiteral("a step needs \"expect\" (an object) or \"text\""));
    // Empty when the step has just a "text"; an empty object asks nothing of the request's fields.
    step.expect = o.value(QStringLiteral("expect")).toObject();
    for (auto it = step.expect.begin(); it != step.expect.end(); ++it) {
        // An id that moves on as the run goes (the next sit-and-go of a
        // kind) is expected as a sum of the server's variables.
        if (isSum(it.value()))
            if (auto why = sumError(it.value()))
                return failed(error, QStringLiteral("expect \"%1\": %2").arg(it.key(), *why));
    }
    if (o.value(QStringLiteral("text")).isString())
        step.text = o.value(QStringLiteral("text")).toString();
    step.repeat = o.value(QStringLiteral("repeat")).toBool(false);
    // One loop reads both since they look alike, but "set" may take a sum or a $text, while "when"
    // may take a bound.
    for (const char* key : {"when", "set"}) {
        const QJsonValue variables = o.value(QLatin1String(key));
        if (variables.isUndefined())
            continue;
        if (!variables.isObject())
            return failed(error, QStringLiteral("\"%1\" takes an object of state variables").arg(QLatin1String(key)));
        const bool set = QLatin1String(key) == QLatin1String("set");
        const QJsonObject values = variables.toObject();
        for (auto it = values.begin(); it != values.end(); ++it) {
            // A variable set may take a value the server writes in, as a
            // frame does: a sum, another variable's text.
            const QString kind = writtenKind(it.value());
            // Other written kinds, the time and recorded lists, fall through to the last branch
            // and are refused for a variable.
            if (set && (kind == u"$" || kind == u"$text")) {
                if (auto why = writtenError(it.value()))
                    return failed(error, *why);
            } else if (!set && it.value().isObject()) {
                const QJsonObject bound = it.value().toObject();
                if (bound.size() != 1 || !bound.value(QStringLiteral("below")).isDouble())
                    return failed(error, QStringLiteral("state variable \"%1\" takes a text or {\"below\": a number}")
                                             .arg(it.key()));
                // Bounds have a table of their own, so {"round": {"below": 3}} must skip the
                // insert below, which would store it as an empty text to be equal to.
                step.below.insert(it.key(), bound.value(QStringLiteral("below")).toDouble());
                continue;
            } else if (!it.value().isString()) {
                return failed(error, QStringLiteral("state variable \"%1\" takes a text%2")
                                         .arg(it.key(), set ? QStringLiteral(", a sum or a $text") : QStringLiteral(" or a bound")));
            }
            // A value to set stays JSON because a sum in it is worked out later; a condition is
            // plain text already.
            if (set)
                step.set.insert(it.key(), it.value());
            else
                step.when.insert(it.key(), it.value().toString());
        }
    }
    // Anything but an object reads as empty here, so the type is checked separately to tell a
    // wrong "keep" from a missing one.
    const QJsonObject keep = o.value(QStringLiteral("keep")).toObject();
    if (o.contains(QStringLiteral("keep")) && !o.value(QStringLiteral("keep")).isObject())
        return failed(error, QStringLiteral("\"keep\" takes an object of state variables"));
    for (auto it = keep.begin(); it != keep.end(); ++it) {
        if (isSum(it.value())) {
            if (auto why = sumError(it.value()))
                return failed(error, *why);
        } else if (!it.value().isString()) {
            return failed(error, QStringLiteral("kept variable \"%1\" takes a request key or a sum").arg(it.key()));
        }
        step.keep.insert(it.key(), it.value());
    }
    if (o.contains(QStringLiteral("actions")) && !o.value(QStringLiteral("actions")).isArray())
        return failed(error, QStringLiteral("actions must be an array"));
    // A step without actions is valid and gets an empty list. On failure the error text is already
    // filled in, so nullopt is returned without writing over it.
    auto actions = ScriptedServerScenario::actionsFromJson(o.value(QStringLiteral("actions")).toArray(), error);
    if (!actions)
        return std::nullopt;
    step.actions = *actions;
    return step;
}

} // namespace

// Fields the step does not name are ignored: {"type": 3} matches a request with type 3 and
// whatever else. The state conditions are not looked at here; holds answers for those, and a
// caller needs both.
bool ScriptedServerScenario::Step::matches(const QString& requestText, const RequestTextParser::Result& request,
                                           const Context& context) const
{
    if (text && *text != requestText)
        return false;
    for (auto it = expect.begin(); it != expect.end(); ++it) {
        // With next at "7", an expected {"$": ["next", 1]} becomes 8 and matches both 8 and '8' in
        // the request.
        const QJsonValue expected = isSum(it.value()) ? evaluate(it.value(), context) : it.value();
        if (!request.fields.contains(it.key()) || !sameValue(expected, request.fields.value(it.key())))
            return false;
    }
    return true;
}

// All texts must be equal and all numbers under their bounds; a step with no conditions holds in
// any state.
bool ScriptedServerScenario::Step::holds(const QHash<QString, QString>& state) const
{
    for (auto it = when.begin(); it != when.end(); ++it) {
        if (state.value(it.key()) != it.value())
            return false;
    }
    // The bound itself is outside: {"below": 3} holds at "2" and not at "3". A variable not set
    // yet counts 0 and so holds for any bound above 0.
    for (auto it = below.begin(); it != below.end(); ++it) {
        // As in a sum: what is no number counts 0.
        if (!(state.value(it.key()).toDouble() < it.value()))
            return false;
    }
    return true;
}

// Builds a new value and leaves the given one alone, so the same frame can be written out again
// under a later state. The written kinds are tested first because they are objects too and would
// otherwise be copied key by key.
QJsonValue ScriptedServerScenario::evaluate(const QJsonValue& value, const Context& context)
{
    const QString kind = writtenKind(value);
    if (kind == u"$")
        return sumOf(value.toObject().value(kind).toArray(), context);
    if (kind == u"$text") {
        const QJsonValue text = named(value.toObject().value(kind).toString(), context);
        // A number has to go through stateText, as toString gives an empty text for a JSON number.
        return text.isDouble() ? stateText(text) : text.toString();
    }
    if (kind == u"$now")
        return QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
    if (kind == u"$recorded")
        return recordedList(value.toObject(), context);
    if (value.isArray()) {
        QJsonArray out;
        for (const QJsonValue& item : value.toArray())
            out.append(evaluate(item, context));
        return out;
    }
    if (value.isObject()) {
        // Works on a copy and replaces values in place; the keys stay as they are, which keeps the
        // iteration valid.
        QJsonObject out = value.toObject();
        for (auto it = out.begin(); it != out.end(); ++it)
            it.value() = evaluate(it.value(), context);
        return out;
    }
    return value;
}

// Seventeen digits are enough to read the same double back. With the default six, 1234567 would
// turn into 1.23457e+06; the price is that 0.1 is written as 0.10000000000000001.
QString ScriptedServerScenario::stateText(const QJsonValue& value)
{
    return value.isDouble() ? QString::number(value.toDouble(), 'g', 17) : value.toString();
}

// "hand" at 12 is the list "hand.12", so each number has a list of its own. 0 counts as a number
// and gives "hand.0"; a fraction is cut, 12.7 reading as 12. recordedList looks lists up by this
// name, so whatever fills them must build it the same way.
QString ScriptedServerScenario::recordName(const QString& name, const QJsonValue& at, const Context& context)
{
    if (at.isUndefined() || at.isNull())
        return name;
    return name + u'.' + QString::number(qint64(evaluate(at, context).toDouble()));
}

// All or nothing: one malformed action discards those read before it. Actions are numbered from 0
// in the error.
std::optional<QList<ScriptedServerScenario::Action>> ScriptedServerScenario::actionsFromJson(const QJsonArray& actions,
                                                                                             QString* error)
{
    QList<Action> result;
    for (qsizetype i = 0; i < actions.size(); ++i) {
        QString why;
        auto action = actionFromJson(actions.at(i), &why);
        if (!action)
            return failed(error, QStringLiteral("action %1: %2").arg(i).arg(why));
        result.append(*action);
    }
    return result;
}

std::optional<ScriptedServerScenario> ScriptedServerScenario::fromJson(const QByteArray& json, QString* error)
{
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    // Covers text that does not parse as well as valid JSON with an array at the top.
    if (!doc.isObject())
        return failed(error, QStringLiteral("scenario is not a JSON object: %1").arg(parseError.errorString()));
    const QJsonObject root = doc.object();
    static const QSet<QString> known{"description", "onConnect", "steps", "records"};
    for (auto it = root.begin(); it != root.end(); ++it) {
        if (!known.contains(it.key()))
            return failed(error, QStringLiteral("unknown scenario key \"%1\"").arg(it.key()));
    }
    ScriptedServerScenario scenario;
    QString why;
    auto onConnect = actionsFromJson(root.value(QStringLiteral("onConnect")).toArray(), &why);
    if (!onConnect)
        return failed(error, QStringLiteral("onConnect: %1").arg(why));
    scenario.onConnect_ = *onConnect;
    if (root.contains(QStringLiteral("records")) && !root.value(QStringLiteral("records")).isObject())
        return failed(error, QStringLiteral("records: an object of lists"));
    const QJsonObject records = root.value(QStringLiteral("records")).toObject();
    // Seeded lists are checked now but kept unevaluated; recordedList writes them out when they
    // are read.
    for (auto it = records.begin(); it != records.end(); ++it) {
        bool found = false;
        if (!it.value().isArray())
            return failed(error, QStringLiteral("records: \"%1\" takes a list").arg(it.key()));
        if (auto why = checkWritten(it.value(), &found))
            return failed(error, QStringLiteral("records: \"%1\": %2").arg(it.key(), *why));
        scenario.records_.insert(it.key(), it.value().toArray());
    }
    // The steps keep the order of the file, and a missing list gives a scenario without steps.
    // Numbers in errors count from 0.
    const QJsonArray steps = root.value(QStringLiteral("steps")).toArray();
    for (qsizetype i = 0; i < steps.size(); ++i) {
        auto step = stepFromJson(steps.at(i), &why);
        if (!step)
            return failed(error, QStringLiteral("step %1: %2").arg(i).arg(why));
        scenario.steps_.append(*step);
    }
    return scenario;
}

std::optional<ScriptedServerScenario> ScriptedServerScenario::fromFile(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failed(error, QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
    return fromJson(file.readAll(), error);
}

// Joins the files in the order given, so steps of an earlier file come before those of a later
// one. One bad file fails the whole, no paths give an empty scenario, and step numbers in an error
// count within the file named.
std::optional<ScriptedServerScenario> ScriptedServerScenario::fromFiles(const QStringList& paths, QString* error)
{
    ScriptedServerScenario all;
    for (const QString& path : paths) {
        QString why;
        auto one = fromFile(path, &why);
        if (!one)
            return failed(error, QStringLiteral("%1: %2").arg(path, why));
        all.onConnect_ += one->onConnect_;
        all.steps_ += one->steps_;
        // Lists of the same name are joined, not replaced: [1, 2] in one file and [3] in the next
        // give [1, 2, 3].
        for (auto it = one->records_.cbegin(); it != one->records_.cend(); ++it)
            for (const QJsonValue& value : it.value())
                all.records_[it.key()].append(value);
    }
    return all;
}

} // namespace tessaly::testing
