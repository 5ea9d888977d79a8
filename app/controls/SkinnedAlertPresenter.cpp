/*
 * Builds a skinned alert box from a request and hands it to the alert manager of the window the
 * host callback names. The message is settled first, then the buttons, then the box is presented.
 * notices_ remembers by title the last notice shown and its count, which lets a repeat replace an
 * open box.
 */
#include "app/controls/SkinnedAlertPresenter.h"

#include "app/controls/BaseController.h"
#include "app/controls/OstrelAlertView.h"
#include "engine/foundation/Localization.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/Logger.h"

#include <utility>

namespace varnel {

SkinnedAlertPresenter::SkinnedAlertPresenter(std::function<BaseController*()> host)
    : host_(std::move(host))
{
}

void SkinnedAlertPresenter::present(tessaly::AlertRequest request)
{
    BaseController* host = host_ ? host_() : nullptr;
    if (!host) {
        tessaly::debugPrintPretty(QStringLiteral("varnel.SkinnedAlertPresenter"),
                                  QStringLiteral("No window to show a box over; not shown: ") + request.title);
        return;
    }
    QString message = request.message;
    const bool notice = !request.onOk && !request.cancelTitle && !request.okTitle;
    if (notice) {
        // The box shown a moment ago goes; this one says how many came.
        Notice& open = notices_[request.title];
        // The pointer clears itself when the box is deleted, and a box still closing no longer
        // counts as open; both cases restart at 1. A second notice over an open box makes the
        // count 2.
        if (open.alert && !open.alert->isDismissing()) {
            ++open.count;
            message += QStringLiteral("\n\n") + tessaly::clean(QStringLiteral("TEXT.NOTICESRECEIVED")).arg(open.count);
            open.alert->dismiss();
        } else {
            open.count = 1;
        }
    }
    auto alert = OstrelAlertView::create(request.title, message);
    if (request.cancelTitle)
        alert->addCancelAction(*request.cancelTitle);
    // A cancel title alone still gets an OK button, under the default title.
    if (request.okTitle || request.cancelTitle)
        alert->addAction(request.okTitle.value_or(tessaly::LocalizationKeys::ok()), std::move(request.onOk));
    else if (request.onOk)
        // The OK a box without buttons gets runs it; Escape closes it as OK.
        alert->setDefaultCompletionHandler(std::move(request.onOk));
    OstrelAlertView* shown = host->alertManager().present(std::move(alert), host->view());
    if (notice)
        notices_[request.title].alert = shown;
}

} // namespace varnel
