#include "engine/foundation/Language.h"

namespace tessaly {

namespace {

struct Entry {
    Language language;
    const char16_t* code;
    const char16_t* title;
};

constexpr Entry entries[] = {
    {Language::english, u"en", u"English"},
    {Language::spanish, u"es", u"Spanish"},
    {Language::arabic, u"ar", u"Arabic"},
    {Language::german, u"de", u"Deutsch"},
    {Language::italian, u"it", u"Italian"},
    {Language::persian, u"fa", u"Persian"},
    {Language::russian, u"ru", u"Russian"},
    {Language::mongolian, u"mn-MN", u"Mongolian"},
    {Language::chinese, u"zh-Hans", u"Chinese"},
    {Language::korean, u"ko", u"Korean"},
    {Language::thai, u"th", u"Thai"},
    {Language::vietnamese, u"vi", u"Vietnamese"},
    {Language::greek, u"el", u"Greek"},
    {Language::french, u"fr", u"French"},
};
static_assert(std::size(entries) == languageCount);

const Entry& entryOf(Language language)
{
    return entries[static_cast<std::size_t>(language)];
}

} // namespace

const std::array<Language, languageCount>& allLanguages()
{
    static const auto all = [] {
        std::array<Language, languageCount> list{};
        for (std::size_t i = 0; i < list.size(); ++i)
            list[i] = entries[i].language;
        return list;
    }();
    return all;
}

QString rawValue(Language language)
{
    return QString::fromUtf16(entryOf(language).code);
}

QString title(Language language)
{
    return QString::fromUtf16(entryOf(language).title);
}

template <>
std::optional<Language> fromRawValue<Language>(QStringView text)
{
    for (const Entry& entry : entries) {
        if (text == QStringView(entry.code))
            return entry.language;
    }
    return std::nullopt;
}

} // namespace tessaly
