#include "engine/foundation/Language.h"

namespace tessaly {

namespace {

constexpr RawEntry<Language> codes[] = {
    {Language::english, u"en"},
    {Language::spanish, u"es"},
    {Language::arabic, u"ar"},
    {Language::german, u"de"},
    {Language::italian, u"it"},
    {Language::persian, u"fa"},
    {Language::russian, u"ru"},
    {Language::mongolian, u"mn-MN"},
    {Language::chinese, u"zh-Hans"},
    {Language::korean, u"ko"},
    {Language::thai, u"th"},
    {Language::vietnamese, u"vi"},
    {Language::greek, u"el"},
    {Language::french, u"fr"},
};
static_assert(std::size(codes) == languageCount);

// In the order of the cases: each language by its own name, as a reader of
// it looks for it in a list whatever language the list is shown in.
constexpr const char16_t* titles[] = {
    u"English", u"Español", u"العربية", u"Deutsch", u"Italiano", u"فارسی", u"Русский",
    u"Монгол", u"中文", u"한국어", u"ไทย", u"Tiếng Việt", u"Ελληνικά", u"Français",
};
static_assert(std::size(titles) == languageCount);

} // namespace

const std::array<Language, languageCount>& allLanguages()
{
    static const auto all = casesOf(codes);
    return all;
}

QString rawValue(Language language)
{
    return rawValueIn(codes, language);
}

QString title(Language language)
{
    return QString::fromUtf16(titles[static_cast<std::size_t>(language)]);
}

template <>
std::optional<Language> fromRawValue<Language>(QStringView text)
{
    return findRawValue(codes, text);
}

} // namespace tessaly
