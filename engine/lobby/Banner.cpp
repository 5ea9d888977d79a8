/*
 * Builds a banner from one JSON object; an unknown position word becomes none, while an unknown
 * action stays empty.
 */
#include "engine/lobby/Banner.h"

#include "engine/foundation/JsonReader.h"

namespace tessaly {

Banner::Banner(const JsonReader& json)
    : position(fromRawValue<BannerPosition>(json["Position"].toText()).value_or(BannerPosition::none))
    , action(fromRawValue<BannerAction>(json["Action"].toText()))
    , url(json["Url"].toText())
    , image(json["Img"].toText())
{
}

} // namespace tessaly
