/*
 * Keeps an object's bus registrations in step with the notification centre they were made at. The
 * list of names decides what is accepted or removed, while the registrations hold the ids the
 * centre needs. A weak life token tells whether that centre still exists before it is called.
 */
#include "engine/foundation/ObservableClass.h"

#include "engine/foundation/Logger.h"

#include <algorithm>

namespace tessaly {

ObservableClass::~ObservableClass()
{
    // Not removeAddedListeners(): a derived override of removeListener is
    // already gone by now.
    if (center_ && !centerLife_.expired()) {
        for (const Registration& registration : registrations_)
            center_->removeObserver(registration.id);
    }
}

bool ObservableClass::addListener(NotificationNames name, Callback callback)
{
    if (listening_.contains(name)) {
        debugPrintPretty(this, QStringLiteral("[EVENT]: CLASS ") + runtimeClassName(*this)
                                   + QStringLiteral(" TRIED ADDING SAME SELECTOR FOR NAME: ") + rawValue(name));
        return false;
    }
    NotificationCenter& center = NotificationCenter::shared();
    if (center_ != &center || centerLife_.expired()) {
        // Registrations made with an engine that is gone died with its centre.
        center_ = &center;
        centerLife_ = center.lifeToken();
        registrations_.clear();
    }
    registrations_.push_back({name, center.addObserver(name, std::move(callback))});
    // Appended together with the registration, so the duplicate test above sees the name next
    // time.
    listening_.append(name);
    return true;
}

void ObservableClass::removeListener(NotificationNames name)
{
    if (!listening_.contains(name))
        return;
    auto it = std::find_if(registrations_.begin(), registrations_.end(),
                           [name](const Registration& r) { return r.name == name; });
    if (it != registrations_.end()) {
        // With the centre gone there is nothing to unregister, and only the object's own records
        // are cleared.
        if (center_ && !centerLife_.expired())
            center_->removeObserver(it->id);
        registrations_.erase(it);
    }
    listening_.removeOne(name);
}

void ObservableClass::removeListeners(const QList<NotificationNames>& names)
{
    for (NotificationNames name : names)
        removeListener(name);
}

void ObservableClass::removeAddedListeners()
{
    // removeListener shrinks listening_ during the loop, so the loop runs over a copy.
    const QList<NotificationNames> copy = listening_;
    for (NotificationNames name : copy)
        removeListener(name);
}

} // namespace tessaly
