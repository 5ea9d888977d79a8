// A burst of operator messages does not bury the lobby under boxes: one box
// a title, its text the newest message and how many came, in the client's
// own look over the lobby.
#include "ShellFixture.h"

#include "app/controls/OstrelAlertView.h"
#include "app/controls/SkinnedAlertPresenter.h"
#include "app/shell/AlertHost.h"
#include "app/shell/ContentWindow.h"
#include "engine/connection/ServerMessage.h"
#include "engine/dispatch/ServerMessageHandler.h"
#include "engine/foundation/AlertPresenter.h"
#include "engine/foundation/Localization.h"

#include <QApplication>
#include <QMessageBox>

namespace varnel::testing {
namespace {

class OperatorMessagesTest : public ShellFixture {
protected:
    // The boxes shown over the lobby now.
    QList<OstrelAlertView*> boxes() const
    {
        QList<OstrelAlertView*> shown;
        for (OstrelAlertView* alert : delegate->mainWindow()->contentController()->alertManager().alerts())
            if (!alert->isDismissing())
                shown << alert;
        return shown;
    }

    OstrelAlertView* boxTitled(const QString& title) const
    {
        for (OstrelAlertView* box : boxes())
            if (box->popupTitle() == title)
                return box;
        return nullptr;
    }
};

TEST_F(OperatorMessagesTest, RulingABurstOfNoticesIsOneBoxATitleWithTheNewestTextAndTheCount)
{
    launchToTheLobbyAs(42);
    engine().provide<tessaly::AlertPresenter>(std::make_unique<SkinnedAlertPresenter>(&AlertHost::controller));
    tessaly::ServerMessageHandler& dispatcher = tessaly::ServerMessageHandler::shared();
    const auto push = [&](tessaly::ServerMessage type, const QString& text) {
        dispatcher.handleServerMessage(QJsonObject{{"MsgType", tessaly::rawValue(type)}, {"Text", text}});
    };
    for (int i = 1; i <= 200; ++i)
        push(tessaly::ServerMessage::MessageInfo, QStringLiteral("Operator notice %1").arg(i));
    for (int i = 1; i <= 200; ++i)
        push(tessaly::ServerMessage::AdminShuttingDown, QStringLiteral("Shutdown in %1 minutes").arg(i));

    const QString operatorTitle = tessaly::clean(QStringLiteral("LABEL.ADMINMESSAGE"));
    const QString shutdownTitle = tessaly::clean(QStringLiteral("LABEL.SERVERSHUTDOWN"));
    ASSERT_EQ(boxes().size(), 2);
    OstrelAlertView* operatorBox = boxTitled(operatorTitle);
    ASSERT_NE(operatorBox, nullptr);
    EXPECT_EQ(operatorBox->descriptionText(), QStringLiteral("Operator notice 200\n\n200 messages came; the newest is shown."));
    OstrelAlertView* shutdownBox = boxTitled(shutdownTitle);
    ASSERT_NE(shutdownBox, nullptr);
    EXPECT_TRUE(shutdownBox->descriptionText().value_or(QString()).startsWith(QStringLiteral("Shutdown in 200 minutes\n\n200 messages")));

    // Read and closed: the next one opens a box of its own, with its text alone.
    operatorBox->pressAction(0);
    EXPECT_EQ(boxTitled(operatorTitle), nullptr);
    push(tessaly::ServerMessage::MessageInfo, QStringLiteral("Tables close at midnight"));
    ASSERT_NE(boxTitled(operatorTitle), nullptr);
    EXPECT_EQ(boxTitled(operatorTitle)->descriptionText(), QStringLiteral("Tables close at midnight"));
    EXPECT_EQ(boxes().size(), 2);
    for (QWidget* widget : QApplication::allWidgets())
        EXPECT_EQ(qobject_cast<QMessageBox*>(widget), nullptr) << "a native box";
}

} // namespace
} // namespace varnel::testing
