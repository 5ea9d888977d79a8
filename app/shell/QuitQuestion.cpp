#include "app/shell/QuitQuestion.h"

#include "app/controls/OstrelAlertView.h"
#include "app/game/GameViewController.h"
#include "app/game/MacGameContainerView.h"
#include "app/shell/ContentWindow.h"
#include "app/shell/SessionEnd.h"
#include "app/table/SurfaceLayer.h"
#include "engine/foundation/LocalizationKeys.h"

#include <QCoreApplication>

namespace varnel {

using tessaly::LocalizationKeys;

QuitQuestion::QuitQuestion(SessionEnd& road, std::function<QWidget*()> host, QObject* parent)
    : QObject(parent), road_(road), host_(std::move(host))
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
    const QList<QPointer<GameViewController>> seated = road_.seatedTables();
    if (seated.isEmpty()) {
        endWithoutAsking();
        return;
    }
    // Closing the windows one by one would close the main window first and
    // then stop at the first seated table, leaving no lobby behind.
    QWidget* host = host_ ? host_() : nullptr;
    // Over a table, the table's canvas paints it with everything else.
    GameViewController* table = host ? nullptr : seated.first().data();
    if (table)
        host = table->view();
    MacGameContainerView* canvas = table ? table->gameContainerView() : nullptr;
    // The question lies over its window: asked from a table that covers the
    // lobby, or with the lobby minimised, it would wait unseen behind it.
    if (auto* window = qobject_cast<ContentWindow*>(host->window()))
        window->makeKeyAndOrderFront();
    auto question = OstrelAlertView::create(LocalizationKeys::leaveTable(), SessionEnd::namesOf(seated).join(u'\n'));
    QPointer<QuitQuestion> self(this);
    question->addAction(LocalizationKeys::no());
    question->addAction(LocalizationKeys::yes(), [self] {
        if (self)
            self->endWithoutAsking();
    });
    question_ = canvas ? alerts_.present(std::move(question), *canvas, SurfaceLayer::questions)
                       : alerts_.present(std::move(question), host);
}

void QuitQuestion::endWithoutAsking()
{
    QPointer<QuitQuestion> self(this);
    road_.endClient([self] {
        if (self)
            self->endApplication();
    });
}

void QuitQuestion::endApplication()
{
    if (endApplication_)
        endApplication_();
    else
        QCoreApplication::exit(0);
}

} // namespace varnel
