#pragma once

#include "engine/foundation/Localization.h"

#include <QString>
#include <QtGlobal>

#include <array>
#include <cstddef>
#include <optional>

namespace tessaly {

// One case of a variant vocabulary (integer code) with the localisation key
// of the name shown for it.
template <class E>
struct VariantEntry {
    E value;
    const char* key;

    QString name() const { return clean(QString::fromLatin1(key)); }
    // The same in the base language, whatever language is chosen.
    QString baseName() const { return forceEnglish(QString::fromLatin1(key)); }
};

template <class E, std::size_t N>
std::array<E, N> casesOf(const VariantEntry<E> (&entries)[N])
{
    std::array<E, N> cases{};
    for (std::size_t i = 0; i < N; ++i)
        cases[i] = entries[i].value;
    return cases;
}

template <class E, std::size_t N>
std::optional<E> findCode(const VariantEntry<E> (&entries)[N], qint64 raw)
{
    for (const VariantEntry<E>& entry : entries) {
        if (static_cast<qint64>(entry.value) == raw)
            return entry.value;
    }
    return std::nullopt;
}

template <class E, std::size_t N>
QString nameIn(const VariantEntry<E> (&entries)[N], E value)
{
    for (const VariantEntry<E>& entry : entries) {
        if (entry.value == value)
            return entry.name();
    }
    return {};
}

} // namespace tessaly
