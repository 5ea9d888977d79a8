#include "tests/support/ScriptedServerScenario.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QSet>

#include <cmath>

namespace tessaly::testing {

namespace {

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
    if (expected.isDouble() && actual.isString()) {
        bool ok = false;
        const double n = actual.toString().toDouble(&ok);
        return ok && n == expected.toDouble();
    }
    if (expected.isDouble() && actual.isDouble())
        return expected.toDouble() == actual.toDouble();
    return expected == actual;
}

QString compact(const QJsonValue& frame)
{
    const QJsonDocument doc = frame.isArray() ? QJsonDocument(frame.toArray()) : QJsonDocument(frame.toObject());
    return QString::fromUtf8(doc.toJson(QJsonDocument::Compact));
}

bool isSum(const QJsonValue& value)
{
    return value.isObject() && value.toObject().contains(QStringLiteral("$"));
}

// Whether a sum is written as the format says; its error otherwise.
std::optional<QString> sumError(const QJsonValue& value)
{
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

// The first malformed sum in a frame, if any; whether it has sums at all.
std::optional<QString> checkSums(const QJsonValue& value, bool* found)
{
    if (isSum(value)) {
        *found = true;
        return sumError(value);
    }
    if (value.isArray()) {
        for (const QJsonValue& item : value.toArray())
            if (auto error = checkSums(item, found))
                return error;
    } else if (value.isObject()) {
        const QJsonObject o = value.toObject();
        for (auto it = o.begin(); it != o.end(); ++it)
            if (auto error = checkSums(it.value(), found))
                return error;
    }
    return std::nullopt;
}

double numberNamed(const QString& name, const QHash<QString, QString>& state, const QJsonObject& request)
{
    static const QString requestPrefix = QStringLiteral("request.");
    const QJsonValue value = name.startsWith(requestPrefix) ? request.value(name.mid(requestPrefix.size()))
                                                            : QJsonValue(state.value(name));
    if (value.isDouble())
        return value.toDouble();
    bool ok = false;
    const double number = value.toString().toDouble(&ok);
    return ok ? number : 0;
}

std::optional<ScriptedServerScenario::Action> actionFromJson(const QJsonValue& value, QString* error)
{
    using Action = ScriptedServerScenario::Action;
    if (!value.isObject())
        return failed(error, QStringLiteral("an action must be an object"));
    const QJsonObject o = value.toObject();
    static const QSet<QString> known{"send", "sendText", "serverMsg", "response", "payload", "close",
                                     "reason", "abort", "idleMs", "asIf", "delayMs", "comment"};
    for (auto it = o.begin(); it != o.end(); ++it) {
        if (!known.contains(it.key()))
            return failed(error, QStringLiteral("unknown action key \"%1\"").arg(it.key()));
    }
    const QStringList kinds{"send", "sendText", "serverMsg", "response", "close", "abort", "idleMs"};
    QStringList present;
    for (const QString& k : kinds) {
        if (o.contains(k))
            present << k;
    }
    if (present.size() > 1)
        return failed(error, QStringLiteral("an action has one of send, sendText, serverMsg, response, close, abort, "
                                            "idleMs; got %1")
                                   .arg(present.join(u", ")));

    Action a;
    const QJsonValue delay = o.value(QStringLiteral("delayMs"));
    if (!delay.isUndefined()) {
        if (!delay.isDouble() || delay.toInteger(-1) < 0)
            return failed(error, QStringLiteral("delayMs must be a whole number of milliseconds"));
        a.delayMs = int(delay.toInteger());
    }
    const QString kind = present.value(0);
    if (kind.isEmpty()) {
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
        a.text = compact(QJsonObject{{"Response", "ServerMsg"}, {"ServerMsg", o.value(kind)}});
    } else if (kind == u"response") {
        if (!o.value(kind).isString())
            return failed(error, QStringLiteral("response takes the reply kind as a text"));
        const QString response = o.value(kind).toString();
        QJsonObject frame{{"Response", response}};
        if (o.contains(QStringLiteral("payload")))
            frame.insert(response, o.value(QStringLiteral("payload")));
        a.kind = Action::Kind::Send;
        a.text = compact(frame);
    } else if (kind == u"close") {
        const QJsonValue code = o.value(kind);
        if (!code.isDouble() || code.toInteger(-1) < 1000 || code.toInteger(-1) > 4999)
            return failed(error, QStringLiteral("close takes a close code (1000 to 4999)"));
        a.kind = Action::Kind::Close;
        a.closeCode = int(code.toInteger());
        a.reason = o.value(QStringLiteral("reason")).toString();
    } else if (kind == u"abort") {
        a.kind = Action::Kind::Abort;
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
    if (o.contains(QStringLiteral("payload")) && kind != u"response")
        return failed(error, QStringLiteral("payload belongs to a response action"));
    if (o.contains(QStringLiteral("asIf")) && kind != u"idleMs")
        return failed(error, QStringLiteral("asIf belongs to an idleMs action"));
    if (a.kind == Action::Kind::Send && !o.contains(QStringLiteral("sendText"))) {
        bool found = false;
        const QJsonDocument document = QJsonDocument::fromJson(a.text.toUtf8());
        const QJsonValue frame = document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
        if (auto why = checkSums(frame, &found))
            return failed(error, *why);
        if (found) {
            a.frame = frame;
            a.text.clear();
        }
    }
    return a;
}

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
    step.expect = o.value(QStringLiteral("expect")).toObject();
    if (o.value(QStringLiteral("text")).isString())
        step.text = o.value(QStringLiteral("text")).toString();
    step.repeat = o.value(QStringLiteral("repeat")).toBool(false);
    for (const char* key : {"when", "set"}) {
        const QJsonValue variables = o.value(QLatin1String(key));
        if (variables.isUndefined())
            continue;
        if (!variables.isObject())
            return failed(error, QStringLiteral("\"%1\" takes an object of state variables").arg(QLatin1String(key)));
        QHash<QString, QString>& into = QLatin1String(key) == QLatin1String("when") ? step.when : step.set;
        const QJsonObject values = variables.toObject();
        for (auto it = values.begin(); it != values.end(); ++it) {
            if (!it.value().isString())
                return failed(error, QStringLiteral("state variable \"%1\" takes a text").arg(it.key()));
            into.insert(it.key(), it.value().toString());
        }
    }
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
    auto actions = ScriptedServerScenario::actionsFromJson(o.value(QStringLiteral("actions")).toArray(), error);
    if (!actions)
        return std::nullopt;
    step.actions = *actions;
    return step;
}

} // namespace

bool ScriptedServerScenario::Step::matches(const QString& requestText, const RequestTextParser::Result& request) const
{
    if (text && *text != requestText)
        return false;
    for (auto it = expect.begin(); it != expect.end(); ++it) {
        if (!request.fields.contains(it.key()) || !sameValue(it.value(), request.fields.value(it.key())))
            return false;
    }
    return true;
}

bool ScriptedServerScenario::Step::holds(const QHash<QString, QString>& state) const
{
    for (auto it = when.begin(); it != when.end(); ++it) {
        if (state.value(it.key()) != it.value())
            return false;
    }
    return true;
}

QJsonValue ScriptedServerScenario::evaluate(const QJsonValue& value, const QHash<QString, QString>& state,
                                           const QJsonObject& request)
{
    if (isSum(value)) {
        double sum = 0;
        for (const QJsonValue& term : value.toObject().value(QStringLiteral("$")).toArray()) {
            if (term.isDouble())
                sum += term.toDouble();
            else if (term.isString())
                sum += numberNamed(term.toString(), state, request);
            else
                sum += numberNamed(term.toArray().at(0).toString(), state, request) * term.toArray().at(1).toDouble();
        }
        const double whole = std::round(sum);
        return whole == sum && std::abs(sum) < 9e15 ? QJsonValue(qint64(whole)) : QJsonValue(sum);
    }
    if (value.isArray()) {
        QJsonArray out;
        for (const QJsonValue& item : value.toArray())
            out.append(evaluate(item, state, request));
        return out;
    }
    if (value.isObject()) {
        QJsonObject out = value.toObject();
        for (auto it = out.begin(); it != out.end(); ++it)
            it.value() = evaluate(it.value(), state, request);
        return out;
    }
    return value;
}

QList<ScriptedServerScenario::Action> ScriptedServerScenario::rendered(const QList<Action>& actions,
                                                                       const QHash<QString, QString>& state,
                                                                       const QJsonObject& request)
{
    QList<Action> out = actions;
    for (Action& action : out) {
        if (action.kind == Action::Kind::Send && !action.frame.isUndefined() && !action.frame.isNull()) {
            action.text = compact(evaluate(action.frame, state, request));
            action.frame = QJsonValue();
        }
    }
    return out;
}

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
    if (!doc.isObject())
        return failed(error, QStringLiteral("scenario is not a JSON object: %1").arg(parseError.errorString()));
    const QJsonObject root = doc.object();
    static const QSet<QString> known{"description", "onConnect", "steps"};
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
    }
    return all;
}

} // namespace tessaly::testing
