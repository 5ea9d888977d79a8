#include "engine/foundation/Variant.h"

#include "engine/foundation/Localization.h"

namespace tessaly {

namespace {

struct Entry {
    Variant variant;
    const char* text;
    bool localised;
};

constexpr Entry entries[] = {
    {Variant::TexasHoldEm, "LABEL.HOLDEM", true},
    {Variant::Omaha, "LABEL.OMAHA", true},
    {Variant::Omaha5, "LABEL.OMAHA5", true},
    {Variant::Omaha6, "Omaha6", false},
    {Variant::CapOmaha5, "CapOmaha5", false},
    {Variant::CapOmaha6, "CapOmaha6", false},
    {Variant::SevenStud, "LABEL.SEVENSTUD", true},
    {Variant::TriOmaha, "LABEL.TRIOMAHA", true},
    {Variant::MixTable, "LABEL.MIXTABLE", true},
    {Variant::All, "LABEL.ALL", true},
    {Variant::allOmaha, "LABEL.ALLOMAHA", true},
};
static_assert(std::size(entries) == variantCount);

} // namespace

const std::array<Variant, variantCount>& allVariants()
{
    static const auto all = [] {
        std::array<Variant, variantCount> cases{};
        for (std::size_t i = 0; i < cases.size(); ++i)
            cases[i] = entries[i].variant;
        return cases;
    }();
    return all;
}

std::optional<Variant> variantFrom(qint64 raw)
{
    for (const Entry& entry : entries) {
        if (rawValue(entry.variant) == raw)
            return entry.variant;
    }
    return std::nullopt;
}

QString getStringName(Variant variant)
{
    for (const Entry& entry : entries) {
        if (entry.variant == variant) {
            const QString text = QString::fromLatin1(entry.text);
            return entry.localised ? clean(text) : text;
        }
    }
    return {};
}

} // namespace tessaly
