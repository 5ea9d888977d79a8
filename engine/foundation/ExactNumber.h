#pragma once

#include <QtGlobal>

#include <iosfwd>
#include <optional>
#include <variant>

namespace tessaly {

class JsonReader;

// A number the server sends that may be an amount: a whole number stays a
// 64-bit integer, so stacks and blinds keep every unit however large; only a
// number with a fraction is held as a double.
class ExactNumber {
public:
    ExactNumber() = default;
    ExactNumber(qint64 whole) : value_(whole) {}
    ExactNumber(int whole) : value_(qint64(whole)) {}
    ExactNumber(double value);

    // A JSON number, or a text that holds a decimal number; true 1, false 0.
    // Nothing for anything else and for a number beyond the 64-bit range.
    static std::optional<ExactNumber> read(const JsonReader& value);

    bool isWhole() const { return std::holds_alternative<qint64>(value_); }
    // The whole value, a fraction dropped towards zero.
    qint64 toInt() const;
    double toDouble() const;

    friend bool operator==(const ExactNumber& a, const ExactNumber& b);

private:
    std::variant<qint64, double> value_{qint64(0)};
};

// Free form of ExactNumber::toInt(), beside toInt(double) for the callers
// that read either.
std::optional<qint64> toInt(const ExactNumber& value);

std::ostream& operator<<(std::ostream& out, const ExactNumber& value);

} // namespace tessaly
