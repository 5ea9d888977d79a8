/*
 * Translates the server's numeric error codes into ServerErrorCode. One constant list holds the
 * known cases, serverErrorCodeFrom searches it, and serverErrorCodeOrOther adds the fallback for
 * callers that need a case whatever the number.
 */
#include "engine/connection/ServerErrorCode.h"

#include <algorithm>

namespace tessaly {

const std::array<ServerErrorCode, serverErrorCodeCount>& allServerErrorCodes()
{
    // Static storage makes it valid to return a reference. A new enumerator needs an entry here
    // and a higher serverErrorCodeCount: too many entries do not compile, but too few do, and the
    // places left over would silently repeat code0.
    static constexpr std::array<ServerErrorCode, serverErrorCodeCount> all{
        ServerErrorCode::code0,
        ServerErrorCode::code1,
        ServerErrorCode::code2,
        ServerErrorCode::code7,
        ServerErrorCode::code8,
        ServerErrorCode::code9,
        ServerErrorCode::code10,
        ServerErrorCode::code11,
        ServerErrorCode::code12,
        ServerErrorCode::code13,
        ServerErrorCode::code14,
        ServerErrorCode::code15,
        ServerErrorCode::code16,
        ServerErrorCode::code17,
        ServerErrorCode::code20,
        ServerErrorCode::code21,
        ServerErrorCode::code22,
        ServerErrorCode::code23,
        ServerErrorCode::code24,
        ServerErrorCode::code25,
        ServerErrorCode::code29,
        ServerErrorCode::code30,
        ServerErrorCode::code31,
        ServerErrorCode::code32,
        ServerErrorCode::code34,
        ServerErrorCode::code40,
        ServerErrorCode::code50,
        ServerErrorCode::code60,
        ServerErrorCode::code61,
        ServerErrorCode::code62,
        ServerErrorCode::code63,
        ServerErrorCode::code64,
        ServerErrorCode::code65,
        ServerErrorCode::code66,
        ServerErrorCode::code160,
        ServerErrorCode::code161,
        ServerErrorCode::code67,
        ServerErrorCode::code68,
        ServerErrorCode::code69,
        ServerErrorCode::code70,
        ServerErrorCode::code71,
        ServerErrorCode::code72,
        ServerErrorCode::code73,
        ServerErrorCode::code75,
        ServerErrorCode::code80,
        ServerErrorCode::code81,
        ServerErrorCode::code100,
        ServerErrorCode::code110,
        ServerErrorCode::code200,
        ServerErrorCode::code201,
        ServerErrorCode::code202,
        ServerErrorCode::code203,
        ServerErrorCode::code204,
        ServerErrorCode::code205,
        ServerErrorCode::code206,
        ServerErrorCode::code300,
        ServerErrorCode::code301,
        ServerErrorCode::code302,
        ServerErrorCode::code303,
        ServerErrorCode::code400,
        ServerErrorCode::code401,
        ServerErrorCode::code402,
        ServerErrorCode::code403,
        ServerErrorCode::code1001,
        ServerErrorCode::code1002,
        ServerErrorCode::code8000,
        ServerErrorCode::codeOther,
    };
    return all;
}

std::optional<ServerErrorCode> serverErrorCodeFrom(qint64 raw)
{
    const auto& all = allServerErrorCodes();
    // The list is not sorted by number (160 and 161 stand between 66 and 67), so a binary search
    // would miss cases. The comparison is made in 64 bits: 4294967303, which is 2^32 + 7, matches
    // nothing, whereas narrowing raw to int first could make it code7.
    const auto found = std::find_if(all.cbegin(), all.cend(), [raw](ServerErrorCode c) { return rawValue(c) == raw; });
    if (found == all.cend())
        return std::nullopt;
    return *found;
}

ServerErrorCode serverErrorCodeOrOther(qint64 raw)
{
    // After this call an unlisted 3 and a real 9999 look the same, both codeOther; a caller that
    // must tell them apart needs serverErrorCodeFrom. A raw 0 is code0, not the fallback.
    return serverErrorCodeFrom(raw).value_or(ServerErrorCode::codeOther);
}

} // namespace tessaly
