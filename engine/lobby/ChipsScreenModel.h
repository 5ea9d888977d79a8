#pragma once

namespace tessaly {

// The bounds the buy-chips screen shows, in currency units.
class ChipsScreenModel {
public:
    double minimum = 0;
    double maximum = 0;
    double defaultValue = 0;
};

} // namespace tessaly
