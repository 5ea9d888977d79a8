// The terms page drawn natively: the bundled page, its three functions and
// their rules, and its link on the login screen.
#include "LoginFixture.h"

#include "app/account/RichTextTermsPage.h"
#include "app/account/SignUpWebView.h"
#include "app/controls/LabelText.h"
#include "tests/support/RecordingLinkOpener.h"

#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>

namespace varnel::testing {
namespace {

// Both sides of the navigation check use this value: it goes into load() and must come back
// unchanged in shouldNavigate.
const QUrl bundledPage(QStringLiteral("qrc:/TermsHtml.html"));

class TermsPageTest : public LoginFixture {
protected:
    // The character format at the first letter of the given words.
    static QTextCharFormat formatAt(const QTextDocument& document, const QString& words)
    {
        // Only the first occurrence of the words is looked at, so pass words whose first
        // occurrence is the one meant. A miss gives -1, which records a failure without stopping;
        // the cursor then goes to position 0.
        const int at = document.toPlainText().indexOf(words);
        EXPECT_GE(at, 0) << words.toStdString();
        QTextCursor cursor(const_cast<QTextDocument*>(&document));
        // QTextCursor::charFormat() describes the character before the cursor, hence the step past
        // the first letter: words found at 10 need position 11. Without it the format of the
        // preceding character would be read.
        cursor.setPosition(at + 1);
        return cursor.charFormat();
    }
};

TEST_F(TermsPageTest, BundledPageLoadsAsPlainWordsUntilAWebLinkArrives)
{
    RichTextTermsPage page;
    std::vector<bool> finished;
    std::vector<std::pair<QUrl, bool>> asked;
    page.onLoadFinished = [&](bool ok) { finished.push_back(ok); };
    page.shouldNavigate = [&](const QUrl& url, bool linkActivated) {
        asked.emplace_back(url, linkActivated);
        return true;
    };
    // No event loop runs between this call and the checks, so load() has to ask shouldNavigate and
    // report onLoadFinished before it returns.
    page.load(bundledPage);
    EXPECT_EQ(finished, std::vector<bool>{true});
    ASSERT_EQ(asked.size(), 1u);
    // The page's own load is put to shouldNavigate too, with linkActivated false, which tells it
    // from a click on a link.
    EXPECT_EQ(asked.front(), std::make_pair(bundledPage, false));
    EXPECT_TRUE(page.document().toPlainText().contains(QStringLiteral("terms and conditions")));
    EXPECT_TRUE(page.linkTarget().isEmpty());
    EXPECT_FALSE(formatAt(page.document(), QStringLiteral("conditions")).isAnchor());

    // Only web addresses become links; each call replaces the last.
    struct Case {
        QString url;
        QString target;
    };
    // The quotes, brackets and script words inside this web address must come through to
    // linkTarget() and the anchor unaltered.
    const QString web = QStringLiteral("https://x.example/t?a=1&b=\"); alert(1); (\"");
    // The order matters: a refused address follows each of the two accepted ones, so an empty
    // target proves that a refusal clears the old link and does not merely add none. The
    // upper-case HTTP case shows that the scheme is matched in any case while the address keeps
    // its spelling.
    for (const Case& c : {Case{web, web}, Case{QStringLiteral("javascript:alert(1)"), QString()},
                          Case{QStringLiteral("HTTP://x.example/terms"), QStringLiteral("HTTP://x.example/terms")},
                          Case{QStringLiteral("file:///etc/passwd"), QString()}, Case{QString(), QString()},
                          Case{QStringLiteral("x.example/terms"), QString()}}) {
        page.addUrl(c.url);
        EXPECT_EQ(page.linkTarget(), c.target) << c.url.toStdString();
        // The whole of the link's words, not its first letter alone.
        for (const QString& words : {QStringLiteral("terms and"), QStringLiteral("conditions")}) {
            const QTextCharFormat format = formatAt(page.document(), words);
            EXPECT_EQ(format.isAnchor(), !c.target.isEmpty()) << c.url.toStdString();
            EXPECT_EQ(format.anchorHref(), c.target) << c.url.toStdString();
        }
        // A word outside the link must stay plain, or the anchor has spread over the whole text.
        EXPECT_FALSE(formatAt(page.document(), QStringLiteral("accept")).isAnchor());
    }
}

TEST_F(TermsPageTest, ColourAndSizeFollowThePageRules)
{
    RichTextTermsPage page;
    page.load(bundledPage);
    page.addUrl(QStringLiteral("https://x.example/t"));
    // The good values go in first and the junk after them, so the checks at the end hold only if
    // each refused call leaves the earlier colour and size in place. Hex digits of either case
    // count.
    page.updateColor(QStringLiteral("#12ab9F"));
    page.updateFontSize(QStringLiteral("17"));
    // The refused colours are a name, five digits, seven digits, a missing hash and an empty
    // string; exactly six digits after the hash pass.
    for (const QString& junk : {QStringLiteral("red"), QStringLiteral("#12ab9"), QStringLiteral("#12ab9f0"),
                                QStringLiteral("12ab9f"), QString()})
        page.updateColor(junk);
    // Refused sizes include zero, a number too big for a 32-bit int and one with a leading blank,
    // which is not trimmed.
    for (const QString& junk : {QStringLiteral("12px"), QStringLiteral("-3"), QStringLiteral("0"),
                                QStringLiteral("99999999999999"), QStringLiteral(" 9"), QString()})
        page.updateFontSize(junk);
    // One phrase lies outside the link and one inside it, as an anchor could otherwise keep a
    // colour or size of its own.
    for (const QString& words : {QStringLiteral("By logging"), QStringLiteral("conditions")}) {
        const QTextCharFormat format = formatAt(page.document(), words);
        EXPECT_EQ(format.foreground().color(), QColor(0x12, 0xab, 0x9f)) << words.toStdString();
        EXPECT_EQ(format.intProperty(QTextFormat::FontPixelSize), 17) << words.toStdString();
    }
}

TEST_F(TermsPageTest, MissingOrRefusedPageLeavesTheViewEmpty)
{
    QTemporaryDir dir;
    RichTextTermsPage page;
    std::vector<bool> finished;
    page.onLoadFinished = [&](bool ok) { finished.push_back(ok); };
    // The directory is new and empty, so the file cannot exist. The web address after it is
    // refused though no shouldNavigate is set; both report false.
    page.load(QUrl::fromLocalFile(dir.filePath(QStringLiteral("none.html"))));
    page.load(QUrl(QStringLiteral("https://x.example/terms.html")));
    EXPECT_EQ(finished, (std::vector<bool>{false, false}));
    EXPECT_TRUE(page.document().isEmpty());

    page.shouldNavigate = [](const QUrl&, bool) { return false; };
    page.load(bundledPage);
    // A veto from shouldNavigate is no failed load: onLoadFinished stays silent and the count
    // remains at two.
    EXPECT_EQ(finished.size(), 2u);
    EXPECT_TRUE(page.document().isEmpty());
}

// The login screen's own page: a click on the link (or Return on it) opens
// the desktop browser and leaves the page as it was.
TEST_F(TermsPageTest, LinkOnTheLoginScreenOpensTheBrowser)
{
    // With the factory emptied before the screen is made, the screen gets the natively drawn page,
    // which the cast below relies on.
    TermsPage::setFactory({});
    auto opener = std::make_unique<tessaly::testing::RecordingLinkOpener>();
    // The plain pointer is taken before ownership moves to the engine.
    auto* links = opener.get();
    engine().provide<tessaly::LinkOpener>(std::move(opener));
    const QString link = QStringLiteral("https://x.example/terms");
    tessaly::Skin::shared().config().termsLink = link;

    LoginViewController login;
    login.view()->show();
    ASSERT_NE(login.termsUrl(), nullptr);
    auto* page = dynamic_cast<RichTextTermsPage*>(&login.termsUrl()->page());
    ASSERT_NE(page, nullptr);
    // The link and the size of 12 are looked at only once this delay has passed on the test's
    // clock.
    clock().advance(LoginViewController::termsScriptDelayMs);
    EXPECT_EQ(page->linkTarget(), link);
    EXPECT_EQ(formatAt(page->document(), QStringLiteral("conditions")).intProperty(QTextFormat::FontPixelSize), 12);
    EXPECT_EQ(page->size(), login.termsUrl()->size());
    // The words fit their view, and the view keeps off the version line.
    EXPECT_LE(page->document().size().height(), page->height());
    EXPECT_FALSE(login.termsUrl()->geometry().intersects(login.versionNumLabel()->geometry()));

    const QRect words = page->linkRect();
    ASSERT_FALSE(words.isEmpty());
    ASSERT_TRUE(page->rect().contains(words.center()));
    QTest::mouseClick(page, Qt::LeftButton, {}, words.center());
    // This click lands 30 pixels below the link and must open nothing, so the two openings counted
    // are the first click and Return.
    QTest::mouseClick(page, Qt::LeftButton, {}, QPoint(1, words.bottom() + 30));
    QTest::keyClick(page, Qt::Key_Return);
    ASSERT_EQ(links->opened.size(), 2u);
    EXPECT_EQ(links->opened.front(), QUrl(link));
    EXPECT_EQ(page->linkTarget(), link);
}

} // namespace
} // namespace varnel::testing
