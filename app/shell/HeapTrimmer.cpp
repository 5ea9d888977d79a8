#include "app/shell/HeapTrimmer.h"

#include <QTimerEvent>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace varnel {

HeapTrimmer::HeapTrimmer(QObject* parent) : QObject(parent)
{
    // A look every few seconds: the allocator's count of its free heap walks
    // its free lists, too much for every event and little for a timer.
    timer_.start(periodMs, Qt::VeryCoarseTimer, this);
}

void HeapTrimmer::trim()
{
#ifdef __GLIBC__
    if (mallinfo2().fordblks > keptFreeBytes)
        malloc_trim(0);
#endif
}

void HeapTrimmer::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == timer_.timerId())
        trim();
    else
        QObject::timerEvent(event);
}

} // namespace varnel
