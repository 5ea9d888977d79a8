#pragma once

#include <QtGlobal>

#include <array>
#include <optional>

namespace tessaly {

// The error codes the server puts in a refused action's message. Each case is
// known by its code; codeOther stands for every code the list does not hold.
enum class ServerErrorCode : int {
    code0 = 0,
    code1 = 1,
    code2 = 2,
    code7 = 7,
    code8 = 8,
    code9 = 9,
    code10 = 10,
    code11 = 11,
    code12 = 12,
    code13 = 13,
    code14 = 14,
    code15 = 15,
    code16 = 16,
    code17 = 17,
    code20 = 20,
    code21 = 21,
    code22 = 22,
    code23 = 23,
    code24 = 24,
    code25 = 25,
    code29 = 29,
    code30 = 30,
    code31 = 31,
    code32 = 32,
    code34 = 34,
    code40 = 40,
    code50 = 50,
    code60 = 60,
    code61 = 61,
    code62 = 62,
    code63 = 63,
    code64 = 64,
    code65 = 65,
    code66 = 66,
    code160 = 160,
    code161 = 161,
    code67 = 67,
    code68 = 68,
    code69 = 69,
    code70 = 70,
    code71 = 71,
    code72 = 72,
    code73 = 73,
    code75 = 75,
    code80 = 80,
    code81 = 81,
    code100 = 100,
    code110 = 110,
    code200 = 200,
    code201 = 201,
    code202 = 202,
    code203 = 203,
    code204 = 204,
    code205 = 205,
    code206 = 206,
    code300 = 300,
    code301 = 301,
    code302 = 302,
    code303 = 303,
    code400 = 400,
    code401 = 401,
    code402 = 402,
    code403 = 403,
    code1001 = 1001,
    code1002 = 1002,
    code8000 = 8000,
    codeOther = 9999,
};

inline constexpr int serverErrorCodeCount = 67;

// Every case in declaration order.
const std::array<ServerErrorCode, serverErrorCodeCount>& allServerErrorCodes();

// The case whose code is raw, or nothing for any other number.
std::optional<ServerErrorCode> serverErrorCodeFrom(qint64 raw);
// The case of raw, codeOther for a number without one.
ServerErrorCode serverErrorCodeOrOther(qint64 raw);

constexpr int rawValue(ServerErrorCode code) { return static_cast<int>(code); }

} // namespace tessaly
