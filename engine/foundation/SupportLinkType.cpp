/*
 * Supplies caption, address, icon and colour for each support row. Icon suffix and colour come
 * from a fixed table indexed by the enum value, while addresses are read from the current skin's
 * configuration at each call. Captions come from the localised texts.
 */
#include "engine/foundation/SupportLinkType.h"

#include "engine/foundation/ImageStore.h"
#include "engine/foundation/Localization.h"
#include "engine/foundation/Skin.h"

namespace tessaly {

namespace {

struct Entry {
    SupportLinkType type;
    const char* iconSuffix;
    QRgb color;
};

// The rows must stand in the enum's order, because entryOf uses the enum value as the index. The
// assertion below checks only their number, so reordering the enum means reordering this table
// too.
constexpr Entry entries[] = {
    {SupportLinkType::publicChat, "chat", qRgb(255, 255, 255)},
    {SupportLinkType::liveSupport, "support", qRgb(255, 0, 0)},
    {SupportLinkType::twitter, "twitter", qRgb(1, 149, 236)},
    {SupportLinkType::generalInfo, "email", qRgb(0, 255, 0)},
    {SupportLinkType::learnEverything, "learn", qRgb(255, 255, 0)},
};
static_assert(std::size(entries) == supportLinkTypeCount);

const Entry& entryOf(SupportLinkType type)
{
    return entries[static_cast<std::size_t>(type)];
}

const SkinConfiguration::SupportLinks& links()
{
    return Skin::shared().config().supportLinks;
}

} // namespace

const std::array<SupportLinkType, supportLinkTypeCount>& allSupportLinkTypes()
{
    // Static storage lets the function hand out a reference that stays valid after it returns.
    static constexpr std::array<SupportLinkType, supportLinkTypeCount> all{
        SupportLinkType::publicChat, SupportLinkType::liveSupport, SupportLinkType::twitter,
        SupportLinkType::generalInfo, SupportLinkType::learnEverything};
    return all;
}

QString text(SupportLinkType type)
{
    switch (type) {
    case SupportLinkType::publicChat:
        return clean(QStringLiteral("TEXT.SUPPORT.PUBLICCHAT"));
    case SupportLinkType::liveSupport:
        return clean(QStringLiteral("TEXT.SUPPORT.LIVESUPPORT"));
    case SupportLinkType::twitter:
        return clean(QStringLiteral("TEXT.SUPPORT.TWITTER"));
    case SupportLinkType::generalInfo:
        // The address goes in last: it is the skin's, never read as a token.
        return clean(QStringLiteral("TEXT.SUPPORT.GENERAL")).replace(QStringLiteral("#email"), links().contactEmail);
    case SupportLinkType::learnEverything:
        return clean(QStringLiteral("TEXT.SUPPORT.LEARNEVERYTHING"));
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new row is left out.
    return {};
}

QString url(SupportLinkType type)
{
    const SkinConfiguration::SupportLinks& skin = links();
    switch (type) {
    case SupportLinkType::publicChat:
        return skin.publicChat;
    case SupportLinkType::liveSupport:
        return skin.webSite;
    case SupportLinkType::twitter:
        return skin.twitter;
    case SupportLinkType::generalInfo:
        // An empty contact address gives "" and not a bare "mailto:", so callers can treat "" as
        // no link.
        return skin.contactEmail.isEmpty() ? QString() : QStringLiteral("mailto:") + skin.contactEmail;
    case SupportLinkType::learnEverything:
        return skin.help;
    }
    return {};
}

// The name is built from the table's suffix, not the enumerator: generalInfo looks for
// "custom_icon_email".
std::optional<QImage> imageToShow(SupportLinkType type)
{
    return ImageStore::current().image(QStringLiteral("custom_icon_") + QLatin1String(entryOf(type).iconSuffix));
}

QColor color(SupportLinkType type)
{
    return QColor::fromRgb(entryOf(type).color);
}

} // namespace tessaly
