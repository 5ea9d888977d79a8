// A burst of operator messages does not bury the lobby under boxes: one box
// a title, its text the newest message and how many came.
#include "ShellFixture.h"

#include "app/controls/MessageBoxPresenter.h"
#include "engine/connection/ServerMessage.h"
#include "engine/dispatch/ServerMessageHandler.h"
#include "engine/foundation/AlertPresenter.h"
#include "engine/foundation/Localization.h"

#include <QApplication>
#include <QAbstractButton>
#include <QMessageBox>

namespace varnel::testing {
namespace {

class OperatorMessagesTest : public ShellFixture {
protected:
    static QList<QMessageBox*> boxes()
    {
        QList<QMessageBox*> shown;
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
                shown << box;
        return shown;
    }

    static QMessageBox* boxTitled(const QString& title)
    {
        for (QMessageBox* box : boxes())
            if (box->text() == title)
                return box;
        return nullptr;
    }
};

TEST_F(OperatorMessagesTest, RulingABurstOfNoticesIsOneBoxATitleWithTheNewestTextAndTheCount)
{
    launchToTheLobbyAs(42);
    engine().provide<tessaly::AlertPresenter>(std::make_unique<MessageBoxPresenter>());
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
    ASSERT_TRUE(QTest::qWaitFor([] { return boxes().size() == 2; }, 2000)) << boxes().size();
    QMessageBox* operatorBox = boxTitled(operatorTitle);
    ASSERT_NE(operatorBox, nullptr);
    EXPECT_EQ(operatorBox->informativeText(), QStringLiteral("Operator notice 200\n\n200 messages came; the newest is shown."));
    QMessageBox* shutdownBox = boxTitled(shutdownTitle);
    ASSERT_NE(shutdownBox, nullptr);
    EXPECT_TRUE(shutdownBox->informativeText().startsWith(QStringLiteral("Shutdown in 200 minutes\n\n200 messages")));

    // Read and closed: the next one opens a box of its own, with its text alone.
    operatorBox->buttons().first()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return boxTitled(operatorTitle) == nullptr; }, 2000));
    push(tessaly::ServerMessage::MessageInfo, QStringLiteral("Tables close at midnight"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return boxTitled(operatorTitle) != nullptr; }, 2000));
    EXPECT_EQ(boxTitled(operatorTitle)->informativeText(), QStringLiteral("Tables close at midnight"));
    EXPECT_EQ(boxes().size(), 2);
}

} // namespace
} // namespace varnel::testing
