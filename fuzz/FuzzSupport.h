#pragma once

#include "tests/support/StandaloneEngine.h"

#include <QByteArray>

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

} // namespace tessaly::fuzz
