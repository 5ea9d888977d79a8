// A frame read where it waits, with the parser's padding behind it (the
// padding holding bytes of any kind, as a reused buffer would), against Qt's
// reading of the same text: both accept it or both refuse it, and every
// reading of every value agrees. One parser reads every input, as the
// connection's does.
#include "engine/foundation/FrameParser.h"
#include "engine/foundation/JsonReader.h"
#include "fuzz/FuzzSupport.h"
#include "tests/support/FrameReadings.h"

#include <cstring>

using tessaly::FrameParser;
using tessaly::JsonReader;
using tessaly::fuzz::propertyFailed;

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

    const auto qt = JsonReader::parseWithQt(text);
    const auto frame = parser.parsePadded(padded);
    if (qt.has_value() != frame.has_value())
        propertyFailed(qt ? "the padded parse refused a frame Qt reads" : "the padded parse took a frame Qt refuses");
    if (!qt)
        return 0;
    if (const auto difference = tessaly::testing::differenceInReadings(*qt, *frame))
        propertyFailed("the padded parse read the frame otherwise than Qt", difference->toUtf8());
    return 0;
}
