/*
 * Sets the application's layout direction from the current language, once at construction and then
 * from a language-change listener, which needs no instance because apply is static.
 */
#include "app/shell/WritingDirection.h"

#include "engine/foundation/Localization.h"

#include <QGuiApplication>

namespace varnel {

WritingDirection::WritingDirection(QObject* parent)
    : QObject(parent)
{
    apply();
    addListener(tessaly::NotificationNames::languageChange, [](const tessaly::Notification&) { apply(); });
}

void WritingDirection::apply()
{
    QGuiApplication::setLayoutDirection(tessaly::Localization::shared().layoutDirection());
}

} // namespace varnel
