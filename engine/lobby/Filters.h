#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>
#include <utility>

namespace tessaly {

class Engine;

// The options of the lobby's filter drop-downs and the filter object of the
// lobby list request.
class Filters {
public:
    using Section = std::pair<QString, QStringList>;

    explicit Filters(Engine& engine);
    static Filters& shared();

    // Section key → options, in drop-down order. The currency section lists
    // the codes of the skin's currencies known at first use (the same field
    // the currency choice is matched by), tournament chips left out.
    const QList<Section>& allFilters();

    // The filter object of the lobby list request; nothing when no choice
    // applies. A currency choice is applied to the skin here and sent as the
    // request's currency, not as a filter.
    static std::optional<QVariantMap> createFilterObject();

private:
    std::optional<QList<Section>> sections_;
};

} // namespace tessaly
