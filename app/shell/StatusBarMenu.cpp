/*
 * Builds one menu of three actions and shares it between a menu bar and, where there is one, a
 * tray icon. The constructor wires the actions but leaves their texts empty, so rebuild has to run
 * before the menu is readable, and again when the title or login state changes.
 */
#include "app/shell/StatusBarMenu.h"

#include "app/controls/ActionNames.h"
#include "engine/foundation/LocalizationKeys.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QSystemTrayIcon>

namespace varnel {

StatusBarMenu::StatusBarMenu(Handlers handlers, QObject* parent)
    : QObject(parent),
      menu_(new QMenu),
      resize_(menu_->addAction(QString())),
      showLobby_(menu_->addAction(QString())),
      quit_(menu_->addAction(QString()))
{
    // Each action keeps its own copy of its handler; an empty handler makes the click do nothing.
    connect(resize_, &QAction::triggered, this, [fn = handlers.resizeWindows] { if (fn) fn(); });
    connect(showLobby_, &QAction::triggered, this, [fn = handlers.showLobby] { if (fn) fn(); });
    connect(quit_, &QAction::triggered, this, [fn = handlers.quit] { if (fn) fn(); });
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        tray_ = new QSystemTrayIcon(QIcon(QStringLiteral(":/images/AppIcon.svg")), this);
        tray_->setContextMenu(menu_);
        tray_->show();
    }
}

StatusBarMenu::~StatusBarMenu()
{
    // The menu has no parent, so it is deleted here, after the tray icon that still points to it.
    delete tray_;
    delete menu_;
}

void StatusBarMenu::rebuild(const QString& title, bool loggedIn)
{
    renameAction(*menu_->menuAction(), title);
    if (tray_)
        tray_->setToolTip(title);
    renameAction(*resize_, tessaly::LocalizationKeys::resize());
    renameAction(*showLobby_, tessaly::LocalizationKeys::showLobby());
    renameAction(*quit_, tessaly::LocalizationKeys::quit());
    resize_->setEnabled(loggedIn);
    showLobby_->setEnabled(loggedIn);
    quit_->setEnabled(true);
}

void StatusBarMenu::attachTo(QMenuBar* menuBar)
{
    menuBar->addMenu(menu_);
}

} // namespace varnel
