#pragma once

#include <QString>

namespace tessaly {

// A package the platform store sells.
struct StoreProduct {
    QString productIdentifier;
    QString localizedTitle;
    QString localizedPrice;
};

} // namespace tessaly
