#include "app/controls/ReaderNotice.h"

#include "engine/foundation/Engine.h"
#include "engine/foundation/Scheduler.h"

#include <QAccessible>

namespace varnel {

ReaderNotice::ReaderNotice() : alive_(std::make_shared<bool>(true))
{
    setAccessibleRole(QAccessible::Notification);
    setVisible(false);
}

ReaderNotice::~ReaderNotice()
{
    *alive_ = false;
}

void ReaderNotice::announce(const QString& words)
{
    if (words.isEmpty() || !QAccessible::isActive())
        return;
    waiting_.append(words);
    if (waiting_.size() > 1)
        return;
    tessaly::Engine::current().scheduler().singleShot(0, nullptr, [this, alive = alive_] {
        if (*alive)
            showWaiting();
    });
}

void ReaderNotice::withdraw()
{
    waiting_.clear();
    setVisible(false);
    setAccessibleName({});
}

void ReaderNotice::showWaiting()
{
    if (waiting_.isEmpty())
        return;
    // One phrase after another, each ended as a sentence.
    QString words;
    for (const QString& phrase : std::as_const(waiting_)) {
        const QString said = phrase.trimmed();
        if (said.isEmpty())
            continue;
        if (!words.isEmpty())
            words += QStringLiteral(" ");
        words += said;
        if (!said.back().isPunct())
            words += u'.';
    }
    waiting_.clear();
    // The new words first, told to readers that keep names, then shown
    // afresh, as a new notification: a reader speaks the showing.
    setAccessibleName(words);
    setVisible(false);
    setVisible(true);
}

} // namespace varnel
