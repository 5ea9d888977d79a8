/*
 * Turns a sender's type, the engine clock and a message into one log line and posts it on the
 * notification bus. debugPrintPretty asks logKept first, so a line is built only while an engine
 * exists and somebody observes the logger's name. Class names and the last time stamp are cached
 * per thread, so they need no lock.
 */
#include "engine/foundation/Logger.h"

#include "engine/foundation/Engine.h"
#include "engine/foundation/NotificationCenter.h"

#include <QVariantMap>

#include <cxxabi.h>

#include <cstdlib>
#include <limits>
#include <memory>
#include <typeindex>
#include <unordered_map>

namespace tessaly {

QString runtimeClassName(const std::type_info& type)
{
    // Demangled once per class: objects log a line on every table event.
    thread_local std::unordered_map<std::type_index, QString> names;
    const auto known = names.find(type);
    if (known != names.end())
        return known->second;
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so it must be released with std::free, not
    // delete.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    // If demangling fails, the raw type name is used and cached instead.
    QString name = status == 0 && demangled ? QString::fromUtf8(demangled.get()) : QString::fromUtf8(type.name());
    name.replace(QStringLiteral("::"), QStringLiteral("."));
    return names.emplace(type, name).first->second;
}

QString Logger::timeStamp(qint64 msSinceEpoch)
{
    // The local clock is worked out once a second (the system looks up its
    // time zone each time): lines come many a second.
    thread_local qint64 stampedSecond = std::numeric_limits<qint64>::min();
    thread_local QString stamp;
    // Rounds down before 1970 too, where plain division would round towards zero: -1 ms gives (-1
    // - 999) / 1000 = -1, not 0.
    const qint64 second = msSinceEpoch >= 0 ? msSinceEpoch / 1000 : (msSinceEpoch - 999) / 1000;
    if (second == stampedSecond)
        return stamp;
    const QTime clock = QDateTime::fromMSecsSinceEpoch(second * 1000).time();
    // Hours 0 and 12 both show as 12, and 13 shows as 1.
    const int hour = clock.hour() % 12 == 0 ? 12 : clock.hour() % 12;
    stamp = QString::asprintf("[%02d:%02d:%02d]", hour, clock.minute(), clock.second());
    stampedSecond = second;
    return stamp;
}

QString Logger::formatLine(qint64 msSinceEpoch, const QString& className, const QString& message)
{
    return timeStamp(msSinceEpoch) + QStringLiteral(" - [") + className + QStringLiteral("]: ") + message;
}

bool logKept()
{
    // shared() goes through the current engine, so its existence has to be tested first.
    return Engine::exists() && NotificationCenter::shared().observerCount(Logger::notificationName) > 0;
}

void debugPrintPretty(const QString& className, const QString& message)
{
    if (!Engine::exists())
        return;
    // Table events log several lines each.
    if (!logKept())
        return;
    Engine& engine = Engine::current();
    const QString line = Logger::formatLine(engine.scheduler().nowMsSinceEpoch(), className, message);
    NotificationCenter::shared().post(Logger::notificationName, {}, QVariantMap{{Logger::lineKey, line}});
}

} // namespace tessaly
