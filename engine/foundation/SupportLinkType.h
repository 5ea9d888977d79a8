#pragma once

#include <QColor>
#include <QImage>
#include <QString>

#include <array>
#include <optional>

namespace tessaly {

// The help and support rows of the lobby. Their addresses are the
// operator's, from the skin's "SupportLinks".
enum class SupportLinkType { publicChat, liveSupport, twitter, generalInfo, learnEverything };

inline constexpr int supportLinkTypeCount = 5;

const std::array<SupportLinkType, supportLinkTypeCount>& allSupportLinkTypes();

// The caption, in the language of the texts shown.
QString text(SupportLinkType type);
// The operator's address for the row; "" when the skin gives none.
QString url(SupportLinkType type);
// The operator's icon "custom_icon_<suffix>", when the skin has one.
std::optional<QImage> imageToShow(SupportLinkType type);
QColor color(SupportLinkType type);

} // namespace tessaly
