// Frame texts as the server sends them, one per line of the input, through
// the connection into reply routing and every handler behind it, on a
// checked-in, logged-in session. Nothing may crash, hang or grow.
#include "fuzz/FuzzSupport.h"

#include <QList>

using tessaly::fuzz::FuzzEngine;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    tessaly::fuzz::startApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzEngine session;
    auto& wire = session.openSession();
    const QList<QByteArray> frames = tessaly::fuzz::bytes(data, size).split('\n');
    for (const QByteArray& frame : frames) {
        wire.textNow(QString::fromUtf8(frame));
        // Whatever the frame started on the clock runs too.
        session.clock().advance(1000);
    }
    session.clock().advance(60000);
    return 0;
}
