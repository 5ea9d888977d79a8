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

class Walk {
public:
    std::optional<QString> difference;

    void compare(const JsonReader& qt, const JsonReader& frame, const QString& path, int depth)
    {
        check(path, "kind", kindOf(qt), kindOf(frame));
        check(path, "toBool", qt.toBool(), frame.toBool());
        check(path, "toOptionalBool", qt.toOptionalBool(), frame.toOptionalBool());
        check(path, "toInt", qt.toInt(), frame.toInt());
        check(path, "toOptionalInt", qt.toOptionalInt(), frame.toOptionalInt());
        check(path, "toWholeNumber", qt.toWholeNumber(), frame.toWholeNumber());
        check(path, "toDouble", qt.toDouble(), frame.toDouble());
        check(path, "toOptionalDouble", qt.toOptionalDouble(), frame.toOptionalDouble());
        check(path, "toText", qt.toText(), frame.toText());
        check(path, "toOptionalText", qt.toOptionalText(), frame.toOptionalText());
        if (difference || depth > 64)
            return;

        const QList<JsonReader> qtList = qt.toList();
        const QList<JsonReader> frameList = frame.toList();
        check(path, "elements", qint64(qtList.size()), qint64(frameList.size()));
        for (qsizetype i = 0; !difference && i < qtList.size() && i < frameList.size(); ++i) {
            compare(qtList[i], frameList[i], path + u'/' + QString::number(i), depth + 1);
            compare(qt[i], frame[i], path + u'[' + QString::number(i) + u']', depth + 1);
        }
        compare(qt[qtList.size()], frame[qtList.size()], path + QStringLiteral("[end]"), depth + 1);

        const auto qtMap = qt.toMap();
        const auto frameMap = frame.toMap();
        check(path, "is a map", qtMap.has_value(), frameMap.has_value());
        if (!qtMap || !frameMap || difference)
            return;
        check(path, "keys", QStringList(qtMap->keys()).join(u','), QStringList(frameMap->keys()).join(u','));
        for (auto it = qtMap->begin(); !difference && it != qtMap->end(); ++it) {
            compare(it.value(), frameMap->value(it.key()), path + u'/' + it.key(), depth + 1);
            compare(qt[it.key()], frame[it.key()], path + QStringLiteral("/[") + it.key() + u']', depth + 1);
            const QByteArray latin = it.key().toLatin1();
            if (QString::fromLatin1(latin) == it.key())
                compare(qt[latin.constData()], frame[latin.constData()], path + QStringLiteral("/<") + it.key() + u'>',
                        depth + 1);
        }
    }

private:
    template<typename V>
    static qint64 kindOf(const V& value)
    {
        return value.isNull() ? 0 : value.isBool() ? 1 : value.isNumber() ? 2 : value.isString() ? 3 : value.isArray() ? 4
                                                                                                  : value.isObject() ? 5 : 6;
    }

    template<typename T>
    void check(const QString& path, const char* what, const T& qt, const T& frame)
    {
        if (difference || same(qt, frame))
            return;
        difference = path + QStringLiteral(": ") + QString::fromLatin1(what) + u' ' + shown(qt) + QStringLiteral(" vs ") +
                     shown(frame);
    }
};

} // namespace

std::optional<QString> differenceInReadings(const JsonReader& qt, const JsonReader& frame)
{
    Walk walk;
    walk.compare(qt, frame, QStringLiteral(""), 0);
    return walk.difference;
}

} // namespace tessaly::testing
