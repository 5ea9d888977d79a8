#pragma once

#include "engine/connection/ServerMsg.h"
#include "engine/foundation/Engine.h"
#include "engine/foundation/LoginScoped.h"

#include <QList>

#include <optional>

namespace tessaly {

// The add-on questions of tournament tables, kept until the table's window
// takes them (the window may not be showing when the question arrives).
// Rebuy questions are not kept: they go to the table windows only.
class AddonRebuyManager final : public LoginScoped {
public:
    static AddonRebuyManager& shared() { return Engine::current().service<AddonRebuyManager>(); }

    // Appends; a table may have several offers pending.
    void addAddonObject(const ServerMsg& offer);
    // The first pending offer of the table, left in place.
    std::optional<ServerMsg> getForTableID(qint64 tableID) const;
    // Removes the table's first pending offer, if any.
    void removeAddonObjectForTableID(qint64 tableID);
    void removeAll();
    void endLogin() override { removeAll(); }
    QStringList loginState() const override;

    // In order of arrival.
    const QList<ServerMsg>& addonObjects() const { return addonObjects_; }

private:
    QList<ServerMsg> addonObjects_;
};

} // namespace tessaly
