#pragma once

#include <QDateTime>
#include <QString>

#include <type_traits>
#include <typeinfo>

namespace tessaly {

// The class name the log shows for an object: its dynamic C++ type with the
// namespace separated by a point ("tessaly.Socket", "varnel.LoginView").
QString runtimeClassName(const std::type_info& type);

template <class T>
QString runtimeClassName(const T& object)
{
    return runtimeClassName(typeid(object));
}

// Log lines travel on the bus as "logger" with the line under "log"; the
// logger itself writes them nowhere, whoever observes "logger" keeps them.
class Logger {
public:
    static inline const QString notificationName = QStringLiteral("logger");
    static inline const QString lineKey = QStringLiteral("log");

    // "[hh:mm:ss] - [Class]: message", on the 12-hour clock without a marker.
    static QString formatLine(qint64 msSinceEpoch, const QString& className, const QString& message);
    static QString timeStamp(qint64 msSinceEpoch);
};

// Builds a line stamped with the engine clock's local time and posts it.
void debugPrintPretty(const QString& className, const QString& message);

// Whether anybody keeps the log: with nobody, lines are not even made.
bool logKept();

template <class T>
    requires std::is_class_v<T>
void debugPrintPretty(const T* sender, const QString& message)
{
    if (logKept())
        debugPrintPretty(runtimeClassName(*sender), message);
}

} // namespace tessaly
