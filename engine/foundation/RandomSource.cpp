/*
 * Draws numbers from Qt's global generator, testing for bound 0 first.
 */
#include "engine/foundation/RandomSource.h"

#include <QRandomGenerator>

namespace tessaly {

quint32 SystemRandomSource::bounded(quint32 bound)
{
    return bound == 0 ? 0 : QRandomGenerator::global()->bounded(bound);
}

} // namespace tessaly
