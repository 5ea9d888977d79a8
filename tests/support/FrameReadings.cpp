#include "tests/support/FrameReadings.h"

#include <QStringList>

#include <cstring>

namespace tessaly::testing {

namespace {

template<typename T>
QString shown(const std::optional<T>& value)
{
    if (!value)
        return QStringLiteral("nothing");
    if constexpr (std::is_same_v<T, QString>)
        return u'"' + *value + u'"';
    else
        return QString::number(*value);
}

QString shown(double value) { return QString::number(value, 'g', 17); }
QString shown(qint64 value) { return QString::number(value); }
QString shown(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }
QString shown(const QString& value) { return u'"' + value + u'"'; }

// Doubles compare by their bits: -0 and 0 read differently on screen.
bool same(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool same(const std::optional<double>& a, const std::optional<double>& b)
{
    return a.has_value() == b.has_value() && (!a || same(*a, *b));
}
template<typename T>
bool same(const T& a, const T& b)
{
    return a == b;
}

// Every value is walked once, through its list of elements or its map of
// keys; the lookups by index and by key are checked beside the walk without
// walking again what they find, and at most maxLookups of them per array or
// object, spread over it. So the whole comparison is linear in the frame's
// size (walking a value again under each of its three lookups multiplied the
// work by up to three at every depth).
class Walk {
public:
    static constexpr int maxDepth = 64;
    static constexpr qsizetype maxLookups = 64;

    std::optional<QString> difference;

    void compare(const JsonReader& qt, const JsonReader& frame, int depth)
    {
        compareReadings(qt, frame);
        if (difference || depth > maxDepth)
            return;

        const QList<JsonReader> qtList = qt.toList();
        const QList<JsonReader> frameList = frame.toList();
        check("elements", qint64(qtList.size()), qint64(frameList.size()));
        for (qsizetype i = 0; !difference && i < qtList.size() && i < frameList.size(); ++i) {
            const Step step(path_, u'/' + QString::number(i));
            compare(qtList[i], frameList[i], depth + 1);
        }
        for (const qsizetype i : lookups(qtList.size())) {
            const Step step(path_, u'[' + QString::number(i) + u']');
            compareFound(qt[i], frame[i]);
        }
        {
            const Step step(path_, QStringLiteral("[end]"));
            compareReadings(qt[qtList.size()], frame[qtList.size()]);
        }

        const auto qtMap = qt.toMap();
        const auto frameMap = frame.toMap();
        check("is a map", qtMap.has_value(), frameMap.has_value());
        if (!qtMap || !frameMap || difference)
            return;
        check("keys", keysOf(*qtMap), keysOf(*frameMap));
        for (auto it = qtMap->begin(); !difference && it != qtMap->end(); ++it) {
            const Step step(path_, u'/' + it.key());
            compare(it.value(), frameMap->value(it.key()), depth + 1);
        }
        const QStringList keys = qtMap->keys();
        for (const qsizetype i : lookups(keys.size())) {
            const QString& key = keys[i];
            {
                const Step step(path_, QStringLiteral("/[") + key + u']');
                compareFound(qt[key], frame[key]);
            }
            const QByteArray latin = key.toLatin1();
            if (QString::fromLatin1(latin) == key) {
                const Step step(path_, QStringLiteral("/<") + key + u'>');
                compareFound(qt[latin.constData()], frame[latin.constData()]);
            }
        }
    }

private:
    // The path to the value being compared, one part a step; joined only
    // for the difference.
    class Step {
    public:
        Step(QStringList& path, QString part) : path_(path) { path_.append(std::move(part)); }
        ~Step() { path_.removeLast(); }
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;

    private:
        QStringList& path_;
    };

    // The positions of a container of this size whose lookups are checked:
    // all of them, or maxLookups spread from the first to the last.
    static QList<qsizetype> lookups(qsizetype size)
    {
        QList<qsizetype> positions;
        if (size <= maxLookups) {
            for (qsizetype i = 0; i < size; ++i)
                positions.append(i);
            return positions;
        }
        for (qsizetype n = 0; n < maxLookups; ++n)
            positions.append(n * (size - 1) / (maxLookups - 1));
        return positions;
    }

    static QString keysOf(const QMap<QString, JsonReader>& map) { return QStringList(map.keys()).join(u','); }

    // What a lookup found, compared as far as tells one value from another
    // without walking into it.
    void compareFound(const JsonReader& qt, const JsonReader& frame)
    {
        compareReadings(qt, frame);
        check("elements", qint64(qt.toList().size()), qint64(frame.toList().size()));
        const auto qtMap = qt.toMap();
        const auto frameMap = frame.toMap();
        check("keys", qtMap ? keysOf(*qtMap) : QString(), frameMap ? keysOf(*frameMap) : QString());
    }

    void compareReadings(const JsonReader& qt, const JsonReader& frame)
    {
        check("kind", kindOf(qt), kindOf(frame));
        check("toBool", qt.toBool(), frame.toBool());
        check("toOptionalBool", qt.toOptionalBool(), frame.toOptionalBool());
        check("toInt", qt.toInt(), frame.toInt());
        check("toOptionalInt", qt.toOptionalInt(), frame.toOptionalInt());
        check("toWholeNumber", qt.toWholeNumber(), frame.toWholeNumber());
        check("toDouble", qt.toDouble(), frame.toDouble());
        check("toOptionalDouble", qt.toOptionalDouble(), frame.toOptionalDouble());
        check("toText", qt.toText(), frame.toText());
        check("toOptionalText", qt.toOptionalText(), frame.toOptionalText());
    }

    template<typename V>
    static qint64 kindOf(const V& value)
    {
        return value.isNull() ? 0 : value.isBool() ? 1 : value.isNumber() ? 2 : value.isString() ? 3 : value.isArray() ? 4
                                                                                                  : value.isObject() ? 5 : 6;
    }

    template<typename T>
    void check(const char* what, const T& qt, const T& frame)
    {
        if (difference || same(qt, frame))
            return;
        difference = path_.join(QString()) + QStringLiteral(": ") + QString::fromLatin1(what) + u' ' + shown(qt) +
                     QStringLiteral(" vs ") + shown(frame);
    }

    QStringList path_;
};

} // namespace

std::optional<QString> differenceInReadings(const JsonReader& qt, const JsonReader& frame)
{
    Walk walk;
    walk.compare(qt, frame, 0);
    return walk.difference;
}

} // namespace tessaly::testing
