#pragma once

#include "engine/foundation/Notification.h"
#include "engine/foundation/NotificationNames.h"

#include <QHash>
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
//
// Every table event posts on the bus and every open window listens, so a post
// goes straight to the observers of its name: a name of the enum indexes its
// list directly, a raw text costs one hash lookup.
class NotificationCenter {
public:
    using ObserverId = quint64;
    using Callback = std::function<void(const Notification&)>;

    NotificationCenter();
    ~NotificationCenter();
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    static NotificationCenter& shared();

    // Registers fn for name. When owner is given, the registration ends by
    // itself when owner is destroyed.
    ObserverId addObserver(const QString& name, Callback fn, const QObject* owner = nullptr);
    ObserverId addObserver(NotificationNames name, Callback fn, const QObject* owner = nullptr);
    void removeObserver(ObserverId id);
    // Every registration of owner (for name, or for every name).
    void removeObserver(const QObject* owner, const QString& name);
    void removeObserver(const QObject* owner);

    void post(const QString& name, const QVariant& object = {}, const QVariantMap& userInfo = {});
    void post(NotificationNames name, const QVariant& object = {});

    int observerCount(const QString& name) const;
    int observerCount(NotificationNames name) const;

    // Lets a registration outlive the centre safely: a holder that finds the
    // token expired knows there is nothing left to remove.
    std::weak_ptr<void> lifeToken() const { return life_; }

private:
    struct Observer {
        ObserverId id;
        int list;
        Callback fn;
        const QObject* owner;
        QPointer<const QObject> guard;
        QMetaObject::Connection destroyedConnection;
        // Set under the mutex when the registration ends, so that a post
        // already under way skips it.
        bool removed = false;
    };
    using List = std::vector<std::shared_ptr<Observer>>;

    ObserverId add(int list, Callback fn, const QObject* owner);
    void deliver(int list, const QString& name, const QVariant& object, const QVariantMap& userInfo);
    // The list of a raw name, made when asked to; -1 for an unknown name
    // when not.
    int listOf(const QString& name, bool make);
    int listOf(const QString& name) const;
    template <class Predicate>
    void removeIf(Predicate matches);

    mutable QMutex mutex_;
    // The lists of the enum's names come first, at their case's index.
    std::vector<List> lists_;
    QHash<QString, int> listOfName_;
    ObserverId nextId_ = 1;
    std::shared_ptr<void> life_ = std::make_shared<int>(0);
};

// Posts name with an optional object on the current engine's bus.
void postNotification(NotificationNames name, const QVariant& object = {});

} // namespace tessaly
