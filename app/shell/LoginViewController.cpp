/*
 * Builds a placeholder view whose literal title repeats the one in the constructor.
 */
#include "app/shell/LoginViewController.h"

#include "app/shell/PlaceholderView.h"

namespace varnel {

QWidget* LoginViewController::loadView()
{
    return new PlaceholderView(QStringLiteral("Log in"));
}

} // namespace varnel
