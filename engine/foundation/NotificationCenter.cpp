#include "engine/foundation/NotificationCenter.h"

#include "engine/foundation/Engine.h"

#include <QMutexLocker>

#include <algorithm>

namespace tessaly {

NotificationCenter& NotificationCenter::shared()
{
    return Engine::current().service<NotificationCenter>();
}

NotificationCenter::ObserverId NotificationCenter::addObserver(const QString& name, Callback fn,
                                                               const QObject* owner)
{
    QMutexLocker lock(&mutex_);
    const ObserverId id = nextId_++;
    Observer observer{id, name, std::make_shared<Callback>(std::move(fn)), owner, QPointer<const QObject>(owner), {}};
    if (owner) {
        // The lambda only runs while the centre lives: the connection is cut
        // when the registration goes away, and every registration goes with
        // the centre.
        observer.destroyedConnection =
            QObject::connect(owner, &QObject::destroyed, [this, id] { removeObserver(id); });
    }
    observers_.push_back(std::move(observer));
    return id;
}

NotificationCenter::~NotificationCenter()
{
    QMutexLocker lock(&mutex_);
    for (Observer& observer : observers_) {
        if (observer.destroyedConnection)
            QObject::disconnect(observer.destroyedConnection);
    }
}

template <class Predicate>
void NotificationCenter::removeIf(Predicate matches)
{
    QMutexLocker lock(&mutex_);
    for (auto it = observers_.begin(); it != observers_.end();) {
        if (matches(*it)) {
            if (it->destroyedConnection)
                QObject::disconnect(it->destroyedConnection);
            it = observers_.erase(it);
        } else {
            ++it;
        }
    }
}

void NotificationCenter::removeObserver(ObserverId id)
{
    removeIf([id](const Observer& o) { return o.id == id; });
}

void NotificationCenter::removeObserver(const QObject* owner, const QString& name)
{
    removeIf([owner, &name](const Observer& o) { return o.owner == owner && o.name == name; });
}

void NotificationCenter::removeObserver(const QObject* owner)
{
    removeIf([owner](const Observer& o) { return o.owner == owner; });
}

void NotificationCenter::post(const QString& name, const QVariant& object, const QVariantMap& userInfo)
{
    // Observers may register, remove themselves or post again from inside a
    // callback: deliver to a snapshot and skip any that went away meanwhile.
    std::vector<std::pair<ObserverId, std::shared_ptr<Callback>>> targets;
    {
        QMutexLocker lock(&mutex_);
        for (const Observer& observer : observers_) {
            if (observer.name == name && (!observer.owner || observer.guard))
                targets.emplace_back(observer.id, observer.fn);
        }
    }
    const Notification notification{name, object, userInfo};
    for (const auto& [id, fn] : targets) {
        bool stillRegistered = false;
        {
            QMutexLocker lock(&mutex_);
            stillRegistered = std::any_of(observers_.begin(), observers_.end(),
                                          [id = id](const Observer& o) { return o.id == id && (!o.owner || o.guard); });
        }
        if (stillRegistered)
            (*fn)(notification);
    }
}

int NotificationCenter::observerCount(const QString& name) const
{
    QMutexLocker lock(&mutex_);
    return static_cast<int>(std::count_if(observers_.begin(), observers_.end(),
                                           [&name](const Observer& o) { return o.name == name; }));
}

void postNotification(NotificationNames name, const QVariant& object)
{
    NotificationCenter::shared().post(name, object);
}

} // namespace tessaly
