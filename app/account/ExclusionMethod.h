#pragma once

#include <QString>

#include <optional>

namespace varnel {

// The rows of the self-exclusion popup: the two periods and the statement
// the player acknowledges.
enum class ExclusionMethod : int {
    week = 0,
    month = 1,
    confirmMethod = 2,
};

std::optional<ExclusionMethod> exclusionMethodFrom(int raw);
// The row's sentence (fixed English, as the operator's terms word it).
QString text(ExclusionMethod method);
// The period the server is sent for a period row: 1 a week, 2 a month.
qint64 period(ExclusionMethod method);

} // namespace varnel
