#pragma once

#include "app/controls/AlertManager.h"
#include "engine/foundation/LinkOpener.h"

#include <QPointer>

#include <functional>

namespace varnel {

class OstrelAlertView;

// Opens the web addresses the engine hands over in the desktop's browser.
// Every address the client opens comes here, so this is where a failure is
// told: the player gets the address to copy, and the caller no success.
class DesktopLinkOpener final : public tessaly::LinkOpener {
public:
    // Hands an address to the desktop; true when the desktop took it.
    using Launch = std::function<bool(const QUrl&)>;

    // Without a launch, the desktop's own (QDesktopServices).
    explicit DesktopLinkOpener(Launch launch = {});
    ~DesktopLinkOpener() override;

    bool open(const QUrl& url) override;

    // The notice of the last address that did not open, while it shows.
    OstrelAlertView* notice() const;

private:
    void tellFailure(const QUrl& url);

    Launch launch_;
    AlertManager alerts_;
    QPointer<OstrelAlertView> notice_;
};

} // namespace varnel
