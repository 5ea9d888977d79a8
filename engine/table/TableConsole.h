#pragma once

#include "engine/foundation/Logger.h"

#include <QString>

#include <type_traits>
#include <utility>

namespace tessaly {

// Diagnostics of the hand flow, logged under the category "tessaly.Table".
void printConsole(const QString& line);

// Whether the hand flow's lines are made: they come with every table event
// (hand numbers, game statuses, turn timers, bet values, replayed events),
// so only while the logging category "tessaly.table" is on at debug level
// (QT_LOGGING_RULES="tessaly.table.debug=true") and somebody keeps the log.
bool handFlowLogged();

namespace detail {

template <class Line>
QString madeLine(Line&& line)
{
    if constexpr (std::is_invocable_r_v<QString, Line>)
        return QString(line());
    else
        return QString(std::forward<Line>(line));
}

} // namespace detail

// A line of the hand flow, given as text or as what makes it (numbers,
// names), under the category's own name "tessaly.Table", a class name, or
// the sending object's class.
template <class Line>
void printHandFlow(Line&& line)
{
    if (handFlowLogged())
        printConsole(detail::madeLine(std::forward<Line>(line)));
}

template <class Line>
void printHandFlow(const QString& className, Line&& line)
{
    if (handFlowLogged())
        debugPrintPretty(className, detail::madeLine(std::forward<Line>(line)));
}

template <class T, class Line>
    requires std::is_class_v<T>
void printHandFlow(const T* sender, Line&& line)
{
    if (handFlowLogged())
        debugPrintPretty(runtimeClassName(*sender), detail::madeLine(std::forward<Line>(line)));
}

} // namespace tessaly
