#pragma once

#include "engine/foundation/LinkOpener.h"

namespace varnel {

// Opens the web addresses the engine hands over in the desktop's browser.
class DesktopLinkOpener final : public tessaly::LinkOpener {
public:
    void open(const QUrl& url) override;
};

} // namespace varnel
