#pragma once

#include "engine/foundation/RawValue.h"

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace tessaly {

// The interface languages; the raw value is the language code, which also
// names the localisation table ("localization/<code>.json").
enum class Language {
    english,
    spanish,
    arabic,
    german,
    italian,
    persian,
    russian,
    mongolian,
    chinese,
    korean,
    thai,
    vietnamese,
    greek,
    french,
};

inline constexpr int languageCount = 14;

const std::array<Language, languageCount>& allLanguages();
QString rawValue(Language language);
inline QString code(Language language) { return rawValue(language); }
// The language's name in itself, shown in the language list (the same in
// every language).
QString title(Language language);

template <>
std::optional<Language> fromRawValue<Language>(QStringView text);

} // namespace tessaly
