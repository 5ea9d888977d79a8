#include "engine/foundation/Logger.h"

#include "engine/foundation/Engine.h"
#include "engine/foundation/NotificationCenter.h"

#include <QVariantMap>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace tessaly {

QString runtimeClassName(const std::type_info& type)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    QString name = status == 0 && demangled ? QString::fromUtf8(demangled.get()) : QString::fromUtf8(type.name());
    return name.replace(QStringLiteral("::"), QStringLiteral("."));
}

QString Logger::timeStamp(const QDateTime& time)
{
    const QTime clock = time.toLocalTime().time();
    const int hour = clock.hour() % 12 == 0 ? 12 : clock.hour() % 12;
    return QString::asprintf("[%02d:%02d:%02d]", hour, clock.minute(), clock.second());
}

QString Logger::formatLine(const QDateTime& time, const QString& className, const QString& message)
{
    return timeStamp(time) + QStringLiteral(" - [") + className + QStringLiteral("]: ") + message;
}

bool logKept()
{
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
    const QString line = Logger::formatLine(engine.scheduler().now(), className, message);
    NotificationCenter::shared().post(Logger::notificationName, {}, QVariantMap{{Logger::lineKey, line}});
}

} // namespace tessaly
