/*
 * Passes alert requests to whichever presenter the engine holds at the moment of the call;
 * showPopupWithTitle only packs its arguments into a request and goes the same way.
 */
#include "engine/foundation/AlertPresenter.h"

#include "engine/foundation/Engine.h"
#include "engine/foundation/Logger.h"

namespace tessaly {

void presentAlert(AlertRequest request)
{
    // Engine::current is reached only once an engine exists, so an alert raised before or after
    // its lifetime ends in the log.
    AlertPresenter* presenter = Engine::exists() ? Engine::current().find<AlertPresenter>() : nullptr;
    if (!presenter) {
        debugPrintPretty(QStringLiteral("tessaly.AlertPresenter"),
                         QStringLiteral("No alert presenter installed; not shown: ") + request.title);
        return;
    }
    presenter->present(std::move(request));
}

void showPopupWithTitle(const QString& title, const QString& message, std::function<void()> okSelector,
                        [[maybe_unused]] bool hasCancel, [[maybe_unused]] std::optional<int> hideAfter)
{
    presentAlert(AlertRequest{.title = title, .message = message, .onOk = std::move(okSelector)});
}

} // namespace tessaly
