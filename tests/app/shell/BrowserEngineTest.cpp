// The browser engine is tried only where it can start; everywhere else a web
// page is offered in the desktop browser and the client carries on.
#include "app/shell/BrowserEngine.h"
#include "app/shell/LinkOnlyWebView.h"
#include "engine/foundation/Logger.h"
#include "engine/foundation/NotificationCenter.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/RecordingLinkOpener.h"

#include <QPushButton>
#include <QTest>

namespace varnel::testing {
namespace {

// Asks BrowserEngine for its verdict on made-up conditions, then follows the path taken when no
// engine can start. WebView::create() hands back a LinkOnlyWebView, load() decides whether its
// button is enabled, and a click passes the page to the LinkOpener provided to the engine. That
// opener has to be provided before the click.
class BrowserEngineTest : public tessaly::testing::EngineFixture {};

TEST_F(BrowserEngineTest, EngineIsTriedOnlyWithItsSandboxOrOffRootAndWithOpenGL)
{
    struct Case {
        bool root;
        bool sandboxOff;
        bool openGL;
        bool starts;
    };
    for (const Case& c : {Case{false, false, true, true}, Case{true, true, true, true}, Case{true, false, true, false},
                          Case{false, false, false, false}, Case{true, true, false, false}}) {
        // Root alone does not stop the engine: {true, true, true} starts because the sandbox is
        // off, while {true, false, true} is refused. Without OpenGL the other two settings do not
        // matter.
        const auto why = BrowserEngine::whyItCannotStart({c.root, c.sandboxOff, c.openGL});
        EXPECT_EQ(!why.has_value(), c.starts) << c.root << c.sandboxOff << c.openGL;
        if (why)
            EXPECT_FALSE(why->isEmpty());
    }
}

TEST_F(BrowserEngineTest, WithoutTheEngineThePageIsOfferedInTheDesktopBrowser)
{
    auto opener = std::make_unique<tessaly::testing::RecordingLinkOpener>();
    // The raw pointer is taken before the move below gives the recorder to the engine, and the
    // test reads the opened pages through it.
    auto* links = opener.get();
    engine().provide<tessaly::LinkOpener>(std::move(opener));
    QStringList log;
    tessaly::NotificationCenter::shared().addObserver(
        tessaly::Logger::notificationName, [&](const tessaly::Notification& n) {
            log << n.userInfo.value(tessaly::Logger::lineKey).toString();
        });

    // No module beside the test binary: whatever else holds, no engine here.
    QWidget window;
    std::unique_ptr<WebView> view = WebView::create(QStringLiteral("agent"), &window);
    auto* linkOnly = dynamic_cast<LinkOnlyWebView*>(view.get());
    ASSERT_NE(linkOnly, nullptr);
    ASSERT_FALSE(log.isEmpty());
    EXPECT_TRUE(log.last().contains(QStringLiteral("desktop browser"))) << log.last().toStdString();

    EXPECT_FALSE(linkOnly->openButton()->isEnabled());
    // A file address must leave the button as it was, disabled. The web address loaded next is
    // what makes the click count, so exactly one page is recorded.
    view->load(QUrl(QStringLiteral("file:///etc/passwd")));
    EXPECT_FALSE(linkOnly->openButton()->isEnabled());
    const QUrl page(QStringLiteral("https://games.example/play?token=t1"));
    view->load(page);
    window.show();
    QTest::mouseClick(linkOnly->openButton(), Qt::LeftButton);
    ASSERT_EQ(links->opened.size(), 1u);
    EXPECT_EQ(links->opened.front(), page);
}

} // namespace
} // namespace varnel::testing
