// A frame read where it waits, with the parser's padding behind it (the
// padding holding bytes of any kind, as a reused buffer would), against Qt's
// reading of the same text: both accept it or both refuse it, and every
// reading of every value agrees. One parser reads every input, as the
// connection's does.
#include "engine/foundation/FrameParser.h"
#include "fuzz/FuzzSupport.h"

#include <cstring>

using tessaly::FrameParser;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    tessaly::fuzz::startApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FrameParser parser;
    if (size == 0)
        return 0;
    // The first byte chooses what lies in the padding.
    static const char fills[] = {'\0', '"', '}', ']', '\\', ' ', '1', 'x'};
    const char fill = fills[data[0] % sizeof(fills)];
    const QByteArray text = tessaly::fuzz::bytes(data + 1, size - 1);
    QByteArray buffer(text.size() + FrameParser::padding, fill);
    std::memcpy(buffer.data(), text.constData(), std::size_t(text.size()));
    const QByteArrayView padded(buffer.constData(), text.size());

    tessaly::fuzz::expectReadAsQtReads(text, parser.parsePadded(padded), "the padded parse");
    return 0;
}
