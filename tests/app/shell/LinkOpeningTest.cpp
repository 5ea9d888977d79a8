// Every address the client opens goes through the desktop opener, which
// reports whether the desktop took it: when no browser opened the player is
// told so, with the address to copy, and the caller learns it failed.
#include "app/controls/DunmorButton.h"
#include "app/controls/OstrelAlertView.h"
#include "app/controls/OstrelPopup.h"
#include "app/controls/PokerTextField.h"
#include "app/shell/DesktopLinkOpener.h"
#include "engine/foundation/LinkOpener.h"
#include "engine/foundation/LocalizationKeys.h"
#include "tests/support/EngineFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace varnel::testing {
namespace {

// Drives the web and support link calls against a real DesktopLinkOpener whose launch step is a
// lambda, so no browser starts. The lambda records each address in launched and answers with the
// browser flag, which lets a test choose success or refusal. A call then shows its result in three
// places: the returned bool, the launched list and the notice held by the opener. Each test sets
// or clears that shared state before it calls.
class LinkOpeningTest : public tessaly::testing::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // The lambda reads browser through this at call time, so changing the field between calls
        // changes the next answer without building a new opener.
        auto desktop = std::make_unique<DesktopLinkOpener>([this](const QUrl& url) {
            launched << url.toString();
            return browser;
        });
        // The raw pointer is taken before the move, because the engine owns the opener from the
        // next line on. It is there only to reach notice().
        opener = desktop.get();
        engine().provide<tessaly::LinkOpener>(std::move(desktop));
        window.resize(800, 600);
        window.show();
        // The notice is expected on this window, so the window has to be on screen before a link
        // is tried.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // A button matches by accessible name or by text, whichever carries the title. The result is
    // null when neither does, so callers assert before clicking.
    static DunmorButton* button(OstrelAlertView* notice, const QString& title)
    {
        for (DunmorButton* candidate : notice->actionButtons())
            if (candidate->accessibleName() == title || candidate->text() == title)
                return candidate;
        return nullptr;
    }

    QWidget window;
    QStringList launched;
    bool browser = false;
    DesktopLinkOpener* opener = nullptr;
};

TEST_F(LinkOpeningTest, AnAddressNoBrowserOpenedIsToldWithTheAddressToCopyAndReportedAsFailed)
{
    // A known clipboard text first, so the later check can only pass if the copy button replaced
    // it.
    QApplication::clipboard()->setText(QStringLiteral("before"));
    EXPECT_FALSE(tessaly::openWebLink(QStringLiteral("https://varnel.example/deposit?id=7")));
    EXPECT_EQ(launched, QStringList{QStringLiteral("https://varnel.example/deposit?id=7")});

    OstrelAlertView* notice = opener->notice();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->blurView()->window(), &window);
    EXPECT_TRUE(notice->blurView()->isVisible());
    EXPECT_EQ(notice->popupTitle().value_or(QString()), tessaly::LocalizationKeys::error());
    EXPECT_EQ(notice->descriptionText().value_or(QString()),
              QStringLiteral("Your browser could not be opened. Copy the address and open it in your browser."));
    ASSERT_EQ(notice->textfields().size(), 1);
    EXPECT_EQ(notice->textfields().at(0)->text(), QStringLiteral("https://varnel.example/deposit?id=7"));
    EXPECT_TRUE(notice->textfields().at(0)->isReadOnly());

    DunmorButton* copy = button(notice, QStringLiteral("Copy address"));
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(button(notice, QStringLiteral("OK")), nullptr);
    QTest::mouseClick(copy, Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("https://varnel.example/deposit?id=7"));
    // Either state counts as closed: the opener has dropped the notice, or still holds it while it
    // is being dismissed.
    EXPECT_TRUE(!opener->notice() || opener->notice()->isDismissing()) << "the notice closes";
}

TEST_F(LinkOpeningTest, EachKindOfAddressSaysWhetherItOpened)
{
    struct Case {
        const char* address;
        bool support;
        bool browser;
        bool opened;
        bool launched;
    };
    // The route matters as well as the address: the same mailto address reaches the desktop
    // through the support call and is refused through the web call.
    const Case cases[] = {
        {"https://varnel.example/terms", false, true, true, true},
        {"https://varnel.example/terms", false, false, false, true},
        {"mailto:desk@varnel.example", true, true, true, true},
        {"mailto:desk@varnel.example", true, false, false, true},
        {"http://varnel.example/help", true, false, false, true},
        // Not an address the client opens: nothing reaches the desktop and
        // there is no address to offer.
        {"file:///etc/passwd", false, false, false, false},
        {"mailto:desk@varnel.example", false, false, false, false},
        {"varnel-register", true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        launched.clear();
        browser = c.browser;
        // A notice left from the previous case would count as told. The second case leaves one up,
        // and the third, which opens, expects none.
        if (OstrelAlertView* shown = opener->notice())
            shown->dismiss();
        const QString address = QString::fromLatin1(c.address);
        const bool opened = c.support ? tessaly::openSupportLink(address) : tessaly::openWebLink(address);
        EXPECT_EQ(opened, c.opened);
        EXPECT_EQ(launched, c.launched ? QStringList{address} : QStringList{});
        OstrelAlertView* notice = opener->notice();
        const bool told = notice && !notice->isDismissing();
        // Told needs a launch that failed. The refused file address has launched false, so no
        // notice is due even though browser is false too.
        EXPECT_EQ(told, c.launched && !c.browser);
        if (told)
            EXPECT_EQ(notice->textfields().value(0)->text(), address);
    }
}

} // namespace
} // namespace varnel::testing
