#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>
#include <optional>
#include <string>

namespace tessaly {

// Every vocabulary enum E (bus names, languages, wire codes) specialises this:
// fromRawValue<E>(text) gives the case whose raw value is text, or nothing.
template <class E>
std::optional<E> fromRawValue(QStringView text);

// One case of a text vocabulary with its raw value. A vocabulary keeps its
// entries in declaration order, so a case's underlying value indexes them.
template <class E>
struct RawEntry {
    E value;
    const char16_t* raw;
};

template <class E, std::size_t N>
std::array<E, N> casesOf(const RawEntry<E> (&entries)[N])
{
    std::array<E, N> cases{};
    for (std::size_t i = 0; i < N; ++i)
        cases[i] = entries[i].value;
    return cases;
}

template <class E, std::size_t N>
QString rawValueIn(const RawEntry<E> (&entries)[N], E value)
{
    const auto index = static_cast<std::size_t>(value);
    Q_ASSERT(index < N && entries[index].value == value);
    // Raw values are looked up for every event posted on the bus: the text
    // refers to the table itself instead of copying it.
    const char16_t* raw = entries[index].raw;
    return QString::fromRawData(reinterpret_cast<const QChar*>(raw), qsizetype(std::char_traits<char16_t>::length(raw)));
}

// Exact, case-sensitive match.
template <class E, std::size_t N>
std::optional<E> findRawValue(const RawEntry<E> (&entries)[N], QStringView text)
{
    for (const RawEntry<E>& entry : entries) {
        if (text == QStringView(entry.raw))
            return entry.value;
    }
    return std::nullopt;
}

} // namespace tessaly
