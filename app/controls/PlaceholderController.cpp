/*
 * Keeps a title and makes a new, parentless PlaceholderView from it whenever loadView() is called.
 */
#include "app/controls/PlaceholderController.h"

#include "app/controls/PlaceholderView.h"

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
