#pragma once

// Presses as the pointer gives them: at the middle of a widget's place on
// its top-level window, handed to the window, whose hit-testing finds
// whatever lies there on screen (the widget, or another stacked over it).
#include <gtest/gtest.h>

#include <QPoint>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace varnel::testing {

inline QPoint placeOnWindow(const QWidget* widget)
{
    return widget->mapTo(widget->window(), widget->rect().center());
}

// What a click at the widget's place reaches.
inline QWidget* widgetAtPlaceOf(const QWidget* widget)
{
    return widget->window()->childAt(placeOnWindow(widget));
}

// Whether a click at the widget's place reaches it (or a part of it); what
// it reaches instead, for the failure's message.
inline ::testing::AssertionResult reachedAtItsPlace(const QWidget* widget)
{
    const QWidget* at = widgetAtPlaceOf(widget);
    if (at && (at == widget || widget->isAncestorOf(at)))
        return ::testing::AssertionSuccess();
    QString path;
    for (const QWidget* w = at; w; w = w->parentWidget())
        path += QStringLiteral(" < %1 '%2'").arg(QString::fromLatin1(w->metaObject()->className()), w->objectName());
    return ::testing::AssertionFailure() << "a click there reaches" << (at ? path.toStdString() : std::string(" nothing"));
}

inline void clickAtPlaceOf(const QWidget* widget)
{
    QTest::mouseClick(widget->window()->windowHandle(), Qt::LeftButton, {}, placeOnWindow(widget));
}

inline void doubleClickAtPlaceOf(const QWidget* widget)
{
    QTest::mouseDClick(widget->window()->windowHandle(), Qt::LeftButton, {}, placeOnWindow(widget));
}

} // namespace varnel::testing
