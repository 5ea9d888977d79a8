#include "app/lobby/LobbyViewController.h"

#include "app/shell/PlaceholderView.h"

namespace varnel {

QWidget* LobbyViewController::loadView()
{
    return new PlaceholderView(QStringLiteral("Lobby"));
}

} // namespace varnel
