/*
 * Walks a widget tree and lists the visible controls whose accessible name is empty. A widget
 * counts as a control by its accessible role or because Tab can reach it, so custom widgets
 * without a known role are caught too.
 */
#include "tests/support/widgets/AccessibilityAudit.h"

#include <QAccessible>
#include <QWidget>

namespace tessaly::testing {

namespace {

bool isControl(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::Dial:
    case QAccessible::List:
    case QAccessible::Table:
    case QAccessible::Tree:
    case QAccessible::PageTab:
    case QAccessible::PageTabList:
    case QAccessible::Link:
        return true;
    default:
        return false;
    }
}

// Built from the widget upwards, outermost first, for example "QDialog#login > QWidget >
// QLineEdit#name"; a widget without an object name gives its class alone.
QString pathOf(const QWidget* widget)
{
    QStringList parts;
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        QString part = QString::fromLatin1(w->metaObject()->className());
        if (!w->objectName().isEmpty())
            part += QLatin1Char('#') + w->objectName();
        parts.prepend(part);
    }
    return parts.join(QLatin1String(" > "));
}

} // namespace

QStringList unnamedControls(const QWidget* root)
{
    QStringList unnamed;
    if (!root)
        return unnamed;
    // The root is added by hand because findChildren() returns only what is below it.
    QList<const QWidget*> widgets{root};
    for (QWidget* child : root->findChildren<QWidget*>())
        widgets.append(child);
    for (const QWidget* widget : widgets) {
        // A disabled widget is passed over only if it also takes no focus; a disabled button with
        // a focus policy still needs a name.
        if (!widget->isVisible() || !widget->isEnabled() && widget->focusPolicy() == Qt::NoFocus)
            continue;
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(const_cast<QWidget*>(widget));
        if (!face)
            continue;
        const bool control = isControl(face->role()) || (widget->focusPolicy() & Qt::TabFocus);
        // A name of nothing but spaces counts as missing.
        if (control && face->text(QAccessible::Name).trimmed().isEmpty())
            unnamed.append(pathOf(widget));
    }
    return unnamed;
}

} // namespace tessaly::testing
