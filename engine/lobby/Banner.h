#pragma once

#include "engine/lobby/BannerAction.h"
#include "engine/lobby/BannerPosition.h"

#include <QString>

#include <optional>

namespace tessaly {

class JsonReader;

// One promotional banner of the site settings.
class Banner {
public:
    explicit Banner(const JsonReader& json);

    // none for a position the client does not know.
    BannerPosition position = BannerPosition::none;
    std::optional<BannerAction> action;
    QString url;
    // Address of the picture.
    QString image;
};

} // namespace tessaly
