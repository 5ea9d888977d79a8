// The same frame read by Qt and by simdjson: both accept it or both refuse
// it, and every reading of every value, at every key and index, agrees.
#include "engine/foundation/FrameParser.h"
#include "engine/foundation/JsonReader.h"
#include "fuzz/FuzzSupport.h"
#include "tests/support/FrameReadings.h"


using tessaly::JsonReader;
using tessaly::fuzz::propertyFailed;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    tessaly::fuzz::startApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray text = tessaly::fuzz::bytes(data, size);
    const auto qt = JsonReader::parseWithQt(text);
    const auto frame = JsonReader::parse(text);
    if (qt.has_value() != frame.has_value())
        propertyFailed(qt ? "simdjson's reader refused a frame Qt reads" : "simdjson's reader took a frame Qt refuses");
    if (!qt)
        return 0;
    if (const auto difference = tessaly::testing::differenceInReadings(*qt, *frame))
        propertyFailed("the two readers read the frame differently", difference->toUtf8());
    return 0;
}
