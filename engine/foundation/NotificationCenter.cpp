/*
 * Keeps one list of observers per notification name and calls them when that name is posted. Enum
 * names use their value as the list index, other names get a list at their first registration, and
 * both ways meet in add and deliver. Lists are appended but never removed or reordered, so an
 * index looked up under the mutex stays valid after the lock is released.
 */
#include "engine/foundation/NotificationCenter.h"

#include "engine/foundation/Engine.h"

#include <QMutexLocker>
#include <QVarLengthArray>

namespace tessaly {

NotificationCenter& NotificationCenter::shared()
{
    return Engine::current().service<NotificationCenter>();
}

// Maps each enum name's raw text to the index the enum overloads use directly. This relies on the
// enum values lying between 0 and notificationNamesCount - 1.
NotificationCenter::NotificationCenter() : lists_(notificationNamesCount)
{
    for (NotificationNames name : allNotificationNames())
        listOfName_.insert(rawValue(name), int(name));
}

// The caller must hold mutex_, since this may grow both lists_ and listOfName_. A new list's index
// is the old size: with 40 lists present, the next new name gets 40.
int NotificationCenter::listOf(const QString& name, bool make)
{
    const auto found = listOfName_.constFind(name);
    if (found != listOfName_.cend())
        return *found;
    if (!make)
        return -1;
    lists_.emplace_back();
    const int list = int(lists_.size()) - 1;
    listOfName_.insert(name, list);
    return list;
}

int NotificationCenter::listOf(const QString& name) const
{
    return listOfName_.value(name, -1);
}

NotificationCenter::ObserverId NotificationCenter::addObserver(const QString& name, Callback fn,
                                                               const QObject* owner)
{
    int list;
    {
        // Released before add, which locks the same mutex: QMutex is not recursive by default, so
        // nesting the two would deadlock.
        QMutexLocker lock(&mutex_);
        list = listOf(name, true);
    }
    return add(list, std::move(fn), owner);
}

NotificationCenter::ObserverId NotificationCenter::addObserver(NotificationNames name, Callback fn,
                                                               const QObject* owner)
{
    return add(int(name), std::move(fn), owner);
}

NotificationCenter::ObserverId NotificationCenter::add(int list, Callback fn, const QObject* owner)
{
    QMutexLocker lock(&mutex_);
    const ObserverId id = nextId_++;
    // The plain owner address stays for comparisons in removeObserver, while guard turns null once
    // the owner is destroyed.
    auto observer = std::make_shared<Observer>(
        Observer{id, list, std::move(fn), owner, QPointer<const QObject>(owner), {}});
    if (owner) {
        // The lambda only runs while the centre lives: the connection is cut
        // when the registration goes away, and every registration goes with
        // the centre.
        observer->destroyedConnection =
            QObject::connect(owner, &QObject::destroyed, [this, id] { removeObserver(id); });
    }
    lists_[std::size_t(list)].push_back(std::move(observer));
    return id;
}

NotificationCenter::~NotificationCenter()
{
    QMutexLocker lock(&mutex_);
    for (const List& list : lists_) {
        for (const auto& observer : list) {
            if (observer->destroyedConnection)
                QObject::disconnect(observer->destroyedConnection);
        }
    }
}

template <class Predicate>
void NotificationCenter::removeIf(Predicate matches)
{
    QMutexLocker lock(&mutex_);
    for (List& list : lists_) {
        for (auto it = list.begin(); it != list.end();) {
            Observer& observer = **it;
            if (matches(observer)) {
                if (observer.destroyedConnection)
                    QObject::disconnect(observer.destroyedConnection);
                // Erasing drops only the list's reference; a snapshot in deliver may still hold
                // the observer and reads this flag.
                observer.removed = true;
                it = list.erase(it);
            } else {
                ++it;
            }
        }
    }
}

void NotificationCenter::removeObserver(ObserverId id)
{
    removeIf([id](const Observer& o) { return o.id == id; });
}

void NotificationCenter::removeObserver(const QObject* owner, const QString& name)
{
    int list;
    {
        QMutexLocker lock(&mutex_);
        list = listOf(name);
    }
    // For a name without a list, list is -1, which no observer carries, so nothing is removed.
    removeIf([owner, list](const Observer& o) { return o.owner == owner && o.list == list; });
}

void NotificationCenter::removeObserver(const QObject* owner)
{
    removeIf([owner](const Observer& o) { return o.owner == owner; });
}

void NotificationCenter::post(const QString& name, const QVariant& object, const QVariantMap& userInfo)
{
    int list;
    {
        QMutexLocker lock(&mutex_);
        list = listOf(name);
    }
    if (list >= 0)
        deliver(list, name, object, userInfo);
}

void NotificationCenter::post(NotificationNames name, const QVariant& object)
{
    deliver(int(name), rawValue(name), object, {});
}

void NotificationCenter::deliver(int list, const QString& name, const QVariant& object, const QVariantMap& userInfo)
{
    // Observers may register, remove themselves or post again from inside a
    // callback: deliver to a snapshot and skip any that went away meanwhile.
    QVarLengthArray<std::shared_ptr<Observer>, 32> targets;
    {
        QMutexLocker lock(&mutex_);
        for (const auto& observer : lists_[std::size_t(list)]) {
            // Observers registered without an owner always qualify; the others need an owner that
            // still exists.
            if (!observer->owner || observer->guard)
                targets.append(observer);
        }
    }
    if (targets.isEmpty())
        return;
    const Notification notification{name, object, userInfo};
    for (const auto& observer : targets) {
        bool live = false;
        {
            // Checked again right before each call, because an earlier callback may have ended
            // this registration: if A removes B, B is still in targets but is skipped. The lock
            // ends before fn runs, so that the callback can use the centre itself.
            QMutexLocker lock(&mutex_);
            live = !observer->removed && (!observer->owner || observer->guard);
        }
        if (live)
            observer->fn(notification);
    }
}

int NotificationCenter::observerCount(const QString& name) const
{
    QMutexLocker lock(&mutex_);
    const int list = listOf(name);
    return list < 0 ? 0 : int(lists_[std::size_t(list)].size());
}

int NotificationCenter::observerCount(NotificationNames name) const
{
    QMutexLocker lock(&mutex_);
    return int(lists_[std::size_t(name)].size());
}

void postNotification(NotificationNames name, const QVariant& object)
{
    NotificationCenter::shared().post(name, object);
}

} // namespace tessaly
