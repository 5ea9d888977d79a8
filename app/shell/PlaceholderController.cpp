/*
 * Keeps a title from construction until loadView() needs it, then hands it to a new
 * PlaceholderView.
 */
#include "app/shell/PlaceholderController.h"

#include "app/shell/PlaceholderView.h"

namespace varnel {

PlaceholderController::PlaceholderController(QString title, QObject* parent)
    : BaseController(parent), title_(std::move(title))
{
}

QWidget* PlaceholderController::loadView()
{
    return new PlaceholderView(title_);
}

} // namespace varnel
