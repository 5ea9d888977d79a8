#include "engine/foundation/AlertPresenter.h"

#include "engine/foundation/Engine.h"
#include "engine/foundation/Logger.h"

namespace tessaly {

void showPopupWithTitle(const QString& title, const QString& message, std::function<void()> okSelector,
                        [[maybe_unused]] bool hasCancel, [[maybe_unused]] std::optional<int> hideAfter)
{
    AlertPresenter* presenter = Engine::exists() ? Engine::current().find<AlertPresenter>() : nullptr;
    if (!presenter) {
        debugPrintPretty(QStringLiteral("tessaly.AlertPresenter"),
                         QStringLiteral("No alert presenter installed; not shown: ") + title);
        return;
    }
    presenter->present(AlertRequest{title, message, std::move(okSelector)});
}

} // namespace tessaly
