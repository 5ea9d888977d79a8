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
    // What a drop-down shows, and what the lobby hands to pushFilter() when
    // it is picked: the option itself, or for a currency its id (operator
    // naming may give two currencies one name).
    struct Option {
        QString text;
        QString value;
        friend bool operator==(const Option&, const Option&) = default;
    };
    using Section = std::pair<QString, QList<Option>>;

    explicit Filters(Engine& engine);
    static Filters& shared();

    // Section key → options, in drop-down order. The currency section shows
    // the names of the skin's currencies known at first use, tournament
    // chips left out.
    const QList<Section>& allFilters();

    // The filter object of the lobby list request; nothing when no choice
    // applies. A currency choice (a currency id) is applied to the skin here
    // and sent as the request's currency, not as a filter.
    static std::optional<QVariantMap> createFilterObject();

private:
    std::optional<QList<Section>> sections_;
};

} // namespace tessaly
