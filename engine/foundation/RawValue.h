#pragma once

#include <QStringView>

#include <optional>

namespace tessaly {

// Every vocabulary enum E (bus names, languages, wire codes) specialises this:
// fromRawValue<E>(text) gives the case whose raw value is text, or nothing.
template <class E>
std::optional<E> fromRawValue(QStringView text);

} // namespace tessaly
