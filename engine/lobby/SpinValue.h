#pragma once

#include <QString>
#include <QtGlobal>

namespace tessaly {

// One entry of the spin-and-go prize reel.
struct SpinValue {
    QString label;
    // The prize multiplier the entry stands for.
    qint64 value = 0;
};

} // namespace tessaly
