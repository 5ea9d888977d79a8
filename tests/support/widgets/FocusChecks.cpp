/*
 * Checks by picture that keyboard focus can be seen. stopsWithoutVisibleFocus() presses Tab
 * through a window and hands each control it lands on to showsFocusRing(), which compares grabs of
 * the window without and with the focus. That check ends with the focus back on the control, so
 * the next Tab goes on from there.
 */
#include "tests/support/widgets/FocusChecks.h"

#include "engine/foundation/Colors.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWidget>

#include <cmath>

namespace tessaly::testing {

namespace {

double distance(const QColor& a, const QColor& b)
{
    return std::hypot(a.red() - b.red(), a.green() - b.green(), a.blue() - b.blue());
}

QString describe(const QWidget* control)
{
    return QStringLiteral("%1 \"%2\" \"%3\"")
        .arg(QString::fromLatin1(control->metaObject()->className()), control->objectName(), control->accessibleName());
}

} // namespace

bool showsFocusRing(QWidget* window, QWidget* control)
{
    // The same picture without the focus, then with the keyboard's: the
    // ring is what moved towards the accent colour. A control on a dimmed
    // panel shows a dimmed ring.
    control->clearFocus();
    QApplication::processEvents();
    const QImage without = window->grab().toImage();
    control->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    const QImage with = window->grab().toImage();
    const qreal ratio = with.devicePixelRatio();
    const QRect area(control->mapTo(window, QPoint(0, 0)), control->size());
    const QColor accent = Colors::accentText();
    for (int y = area.center().y() - 2; y <= area.center().y() + 2; ++y) {
        for (int x = area.left(); x <= area.left() + 3; ++x) {
            // The grab is in device pixels, the area in logical ones: at a ratio of 2, point (10,
            // 20) is read at (20, 40). Only the middle of the control's left edge is sampled.
            const QPoint at(qRound(x * ratio), qRound(y * ratio));
            if (with.rect().contains(at)
                && distance(with.pixelColor(at), accent) + 40 < distance(without.pixelColor(at), accent))
                return true;
        }
    }
    return false;
}

QStringList stopsWithoutVisibleFocus(QWidget* window)
{
    QStringList missing;
    window->activateWindow();
    // Without an active window there is no focus widget to follow.
    if (!QTest::qWaitForWindowActive(window))
        return {QStringLiteral("the window never became active")};
    QWidget* first = nullptr;
    for (int step = 0; step < 200; ++step) {
        QWidget* from = QApplication::focusWidget();
        QTest::keyClick(from && window->isAncestorOf(from) ? from : window, Qt::Key_Tab);
        QWidget* control = QApplication::focusWidget();
        // The walk ends when Tab leaves the window, does not move, or is back at the first
        // control; the 200 steps bound a cycle that never returns there.
        if (!control || !window->isAncestorOf(control) || control == first || control == from)
            break;
        if (!first)
            first = control;
        QApplication::processEvents();
        if (!showsFocusRing(window, control))
            missing << describe(control);
    }
    // Keeps a window without any Tab stop from passing with an empty list.
    if (!first)
        missing << QStringLiteral("no control takes the focus");
    return missing;
}

} // namespace tessaly::testing
