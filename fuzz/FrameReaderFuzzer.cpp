// The same frame read by Qt and by simdjson: both accept it or both refuse
// it, and every reading of every value, at every key and index, agrees.
#include "engine/foundation/JsonReader.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    tessaly::fuzz::startApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray text = tessaly::fuzz::bytes(data, size);
    tessaly::fuzz::expectReadAsQtReads(text, tessaly::JsonReader::parse(text), "simdjson's reader");
    return 0;
}
