// The application follows the writing direction of the language shown.
#include "ArabicSkinFixture.h"
#include "ShellFixture.h"

#include "app/shell/WritingDirection.h"
#include "engine/foundation/NotificationCenter.h"
#include "engine/foundation/Settings.h"

#include <QGuiApplication>
#include <QWidget>

namespace varnel::testing {
namespace {

using tessaly::NotificationNames;
using tessaly::postNotification;

// Checks that the application-wide layout direction follows the language in the shared settings.
// One test drives a WritingDirection object directly: it reads the language when built, then again
// at each languageChange notification until it is destroyed. The other goes through a whole launch
// and looks at the main window.
class WritingDirectionTest : public ArabicSkinFixture {};

TEST_F(WritingDirectionTest, WindowsTurnWithTheLanguage)
{
    tessaly::Settings::shared().setLanguage(QStringLiteral("ar"));
    QWidget openBefore;
    // Built after the language is set and with nothing posted, so the constructor itself must
    // apply right to left, also to the window already open.
    auto direction = std::make_unique<WritingDirection>();
    EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::RightToLeft);
    EXPECT_TRUE(openBefore.isRightToLeft());
    EXPECT_TRUE(QWidget().isRightToLeft());

    // Only a change announced on the bus turns the windows.
    tessaly::Settings::shared().setLanguage(QStringLiteral("de"));
    EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::RightToLeft);
    postNotification(NotificationNames::languageChange);
    EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    EXPECT_FALSE(openBefore.isRightToLeft());

    // Persian has no table: its texts show in English, left to right.
    tessaly::Settings::shared().setLanguage(QStringLiteral("fa"));
    postNotification(NotificationNames::languageChange);
    EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::LeftToRight);

    // Back to right to left first, so that a German change still being followed after the reset
    // would show as a turn to left to right.
    tessaly::Settings::shared().setLanguage(QStringLiteral("ar"));
    postNotification(NotificationNames::languageChange);
    EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::RightToLeft);
    direction.reset();
    tessaly::Settings::shared().setLanguage(QStringLiteral("de"));
    postNotification(NotificationNames::languageChange);
    EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::RightToLeft);
}

class LaunchDirectionTest : public ShellFixture {
protected:
    void TearDown() override
    {
        // The direction belongs to the application object and outlives the test, so it is put back
        // for the tests that follow.
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        ShellFixture::TearDown();
    }
};

TEST_F(LaunchDirectionTest, LaunchLaysTheWindowsOutForTheLanguage)
{
    // Starts from the opposite direction: left to right afterwards can then only come from the
    // launch, not from Qt's default.
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    tessaly::Settings::shared().setLanguage(QStringLiteral("de"));
    launch();
    EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    ASSERT_NE(delegate->mainWindow(), nullptr);
    EXPECT_FALSE(delegate->mainWindow()->isRightToLeft());
}

} // namespace
} // namespace varnel::testing
