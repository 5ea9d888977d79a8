#pragma once

#include "engine/foundation/Notification.h"
#include "engine/foundation/NotificationNames.h"

#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace tessaly {

class Engine;

// The engine's bus of named notifications. Observers are keyed on the raw
// name, so a post of NotificationNames::goToLogin and a post of the text
// "openLogin" reach the same observers. Delivery is synchronous, on the
// posting thread, in registration order.
class NotificationCenter {
public:
    using ObserverId = quint64;
    using Callback = std::function<void(const Notification&)>;

    NotificationCenter() = default;
    ~NotificationCenter();
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    static NotificationCenter& shared();

    // Registers fn for name. When owner is given, the registration ends by
    // itself when owner is destroyed.
    ObserverId addObserver(const QString& name, Callback fn, const QObject* owner = nullptr);
    ObserverId addObserver(NotificationNames name, Callback fn, const QObject* owner = nullptr)
    {
        return addObserver(rawValue(name), std::move(fn), owner);
    }
    void removeObserver(ObserverId id);
    // Every registration of owner (for name, or for every name).
    void removeObserver(const QObject* owner, const QString& name);
    void removeObserver(const QObject* owner);

    void post(const QString& name, const QVariant& object = {}, const QVariantMap& userInfo = {});
    void post(NotificationNames name, const QVariant& object = {}) { post(rawValue(name), object); }

    int observerCount(const QString& name) const;

    // Lets a registration outlive the centre safely: a holder that finds the
    // token expired knows there is nothing left to remove.
    std::weak_ptr<void> lifeToken() const { return life_; }

private:
    struct Observer {
        ObserverId id;
        QString name;
        std::shared_ptr<Callback> fn;
        const QObject* owner;
        QPointer<const QObject> guard;
        QMetaObject::Connection destroyedConnection;
    };
    template <class Predicate>
    void removeIf(Predicate matches);

    mutable QMutex mutex_;
    std::vector<Observer> observers_;
    ObserverId nextId_ = 1;
    std::shared_ptr<void> life_ = std::make_shared<int>(0);
};

// Posts name with an optional object on the current engine's bus.
void postNotification(NotificationNames name, const QVariant& object = {});

} // namespace tessaly
