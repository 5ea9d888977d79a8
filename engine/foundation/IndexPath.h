#pragma once

#include <QtGlobal>

namespace tessaly {

// A position in a sectioned list: item of section, both from 0.
struct IndexPath {
    qint64 section = 0;
    qint64 item = 0;

    static constexpr IndexPath zero() { return {0, 0}; }

    friend bool operator==(const IndexPath&, const IndexPath&) = default;
};

} // namespace tessaly
