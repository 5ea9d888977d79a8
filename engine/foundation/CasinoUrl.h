#pragma once

#include <QString>

namespace tessaly {

// A casino link of the skin ("CasinoUrls").
struct CasinoUrl {
    QString type;
    QString name;
    QString url;

    friend bool operator==(const CasinoUrl&, const CasinoUrl&) = default;
};

} // namespace tessaly
