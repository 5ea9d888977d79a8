/*
 * Makes a screen reader speak by showing a tiny named child widget of the window, reused for each
 * later message there.
 */
#include "app/controls/SpokenNotice.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace varnel {

namespace {

QAccessibleInterface* noticeFactory(const QString&, QObject* object)
{
    // Null for other objects leaves them to Qt's other accessibility factories.
    auto* notice = qobject_cast<SpokenNotice*>(object);
    return notice ? new QAccessibleWidget(notice, QAccessible::Notification) : nullptr;
}

} // namespace

SpokenNotice::SpokenNotice(QWidget* window) : QWidget(window)
{
    // The static makes the factory install once per process, before the first notice can be
    // queried.
    static const bool installed = [] {
        QAccessible::installFactory(noticeFactory);
        return true;
    }();
    (void)installed;
    setObjectName(QStringLiteral("SpokenNotice"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 1, 1);
}

void SpokenNotice::say(QWidget* near, const QString& words)
{
    if (!near || words.trimmed().isEmpty() || !QAccessible::isActive())
        return;
    QWidget* window = near->window();
    auto* notice = window->findChild<SpokenNotice*>(QString(), Qt::FindDirectChildrenOnly);
    if (!notice)
        notice = new SpokenNotice(window);
    // The new words first, then shown afresh: a reader speaks the showing.
    notice->setAccessibleName(words);
    // Showing a visible widget does nothing, so it is hidden first to make a repeat count as a new
    // showing.
    notice->hide();
    notice->raise();
    notice->show();
}

} // namespace varnel
