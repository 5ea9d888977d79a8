#pragma once

#include "engine/foundation/NotificationCenter.h"
#include "engine/foundation/NotificationNames.h"

#include <QList>

#include <functional>
#include <memory>

namespace tessaly {

// Base of every object that listens on the bus. It accepts each name once per
// object, keeps the names in registration order, and ends every registration
// when the object is destroyed.
class ObservableClass {
public:
    using Callback = NotificationCenter::Callback;

    ObservableClass() = default;
    ObservableClass(const ObservableClass&) = delete;
    ObservableClass& operator=(const ObservableClass&) = delete;
    virtual ~ObservableClass();

    const QList<NotificationNames>& notificationsListening() const { return listening_; }

    // Refused, with a log line, when the object already listens to name;
    // the earlier registration stays. Returns whether it was accepted.
    bool addListener(NotificationNames name, Callback callback);

    template <class T>
    bool addListener(NotificationNames name, void (T::*method)(const Notification&))
    {
        T* self = static_cast<T*>(this);
        return addListener(name, [self, method](const Notification& n) { (self->*method)(n); });
    }
    template <class T>
    bool addListener(NotificationNames name, void (T::*method)())
    {
        T* self = static_cast<T*>(this);
        return addListener(name, [self, method](const Notification&) { (self->*method)(); });
    }

    virtual void removeListener(NotificationNames name);
    void removeListeners(const QList<NotificationNames>& names);
    void removeAddedListeners();

private:
    struct Registration {
        NotificationNames name;
        NotificationCenter::ObserverId id;
    };

    QList<NotificationNames> listening_;
    std::vector<Registration> registrations_;
    NotificationCenter* center_ = nullptr;
    std::weak_ptr<void> centerLife_;
};

} // namespace tessaly
