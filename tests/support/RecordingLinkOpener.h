#pragma once

#include "engine/foundation/LinkOpener.h"

#include <QUrl>

#include <vector>

namespace tessaly::testing {

// Keeps the addresses the desktop browser would have been given.
class RecordingLinkOpener final : public LinkOpener {
public:
    bool open(const QUrl& url) override
    {
        opened.push_back(url);
        return true;
    }
    std::vector<QUrl> opened;
};

} // namespace tessaly::testing
