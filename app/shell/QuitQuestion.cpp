#include "app/shell/QuitQuestion.h"

#include "app/controls/OstrelAlertView.h"
#include "app/game/GameViewController.h"
#include "app/shell/WindowRegistry.h"
#include "engine/foundation/Engine.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/Scheduler.h"
#include "engine/foundation/ServerText.h"
#include "engine/lobby/LobbyTable.h"
#include "engine/table/ActiveTableModel.h"

#include <QCoreApplication>
#include <QStringList>

namespace varnel {

using tessaly::LocalizationKeys;

QuitQuestion::QuitQuestion(WindowRegistry& windows, std::function<QWidget*()> host, QObject* parent)
    : QObject(parent), windows_(windows), host_(std::move(host))
{
}

OstrelAlertView* QuitQuestion::question() const
{
    return question_.data();
}

void QuitQuestion::ask()
{
    if (question_ && !question_->isDismissing())
        return;
    const QList<QPointer<GameViewController>> seated = seatedTables();
    QStringList names;
    for (const QPointer<GameViewController>& controller : seated) {
        const auto table = controller->table();
        if (table && table->summary)
            names << tessaly::isolatedServerText(table->summary->name());
    }
    if (seated.isEmpty()) {
        endApplication();
        return;
    }
    // Closing the windows one by one would close the main window first and
    // then stop at the first seated table, leaving no lobby behind.
    QWidget* host = host_ ? host_() : nullptr;
    if (!host)
        host = seated.first()->view();
    auto question = OstrelAlertView::create(LocalizationKeys::leaveTable(), names.join(u'\n'));
    QPointer<QuitQuestion> self(this);
    question->addAction(LocalizationKeys::no());
    question->addAction(LocalizationKeys::yes(), [self, seated] {
        if (self)
            self->leave(seated, [self] {
                if (self)
                    self->endApplication();
            });
    });
    question_ = alerts_.present(std::move(question), host);
}

void QuitQuestion::leaveWithoutAsking(std::function<void()> then)
{
    leave(seatedTables(), std::move(then));
}

QList<QPointer<GameViewController>> QuitQuestion::seatedTables() const
{
    QList<QPointer<GameViewController>> seated;
    for (GameViewController* controller : windows_.pokerControllers())
        if (controller->isUserSeated())
            seated << controller;
    return seated;
}

void QuitQuestion::leave(const QList<QPointer<GameViewController>>& seated, std::function<void()> then)
{
    for (const QPointer<GameViewController>& controller : seated)
        if (controller)
            controller->closeTable();
    // As long as the tables' windows wait before closing: the leave
    // requests go out before the connection does.
    tessaly::Engine::current().scheduler().singleShot(GameViewController::closeDelayMs, this, std::move(then));
}

void QuitQuestion::endApplication()
{
    if (endApplication_)
        endApplication_();
    else
        QCoreApplication::exit(0);
}

} // namespace varnel
