#pragma once

#include "engine/foundation/JsonReader.h"
#include "tests/support/StandaloneEngine.h"

#include <QByteArray>

#include <optional>

#include <cstddef>
#include <cstdint>

namespace tessaly::fuzz {

// The application object every target needs (offscreen, Qt's test paths,
// Qt's own warnings silenced so the fuzzer's output stays readable). Call
// once, from LLVMFuzzerInitialize.
void startApplication(int* argc, char*** argv);

// A fresh engine as the unit tests make one.
using FuzzEngine = testing::StandaloneEngine;

inline QByteArray bytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// Stops the run with a message and a crash report libFuzzer keeps the input
// of: for properties that are not crashes.
[[noreturn]] void propertyFailed(const char* what, const QByteArray& detail = {});

// Holds a reader's reading of text (nothing: it refused the text) to Qt's:
// both accept it or both refuse it, and every reading of every value, at
// every key and index, agrees. Otherwise the run stops, naming the reader.
void expectReadAsQtReads(const QByteArray& text, const std::optional<JsonReader>& read, const char* reader);

} // namespace tessaly::fuzz
