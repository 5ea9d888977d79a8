#include "engine/foundation/BundleVersion.h"
#include "engine/foundation/Fonts.h"
#include "tests/engine/foundation/SkinFixture.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <tessaly/Version.h>

using namespace tessaly;

namespace {

class FontsTest : public tessaly::testing::SkinFixture {};

TEST_F(FontsTest, RegularFontIsAlwaysUsable)
{
    // A size is in design points, logical pixels (1/96 inch): 14 of them are
    // 10.5 type points (1/72 inch), so the text fits the box drawn for it.
    const QFont font = Fonts::customFont(14);
    EXPECT_EQ(font.pointSizeF(), 10.5);
    EXPECT_FALSE(font.bold());
    EXPECT_TRUE(QFontDatabase::hasFamily(font.family())) << font.family().toStdString();
}

TEST_F(FontsTest, BoldFontFollowsTheSkinOrFallsBack)
{
    const QString installed = QFontInfo(QFont(QStringLiteral("Sans Serif"))).family();
    ASSERT_TRUE(QFontDatabase::hasFamily(installed));
    useSkin(QByteArray(R"({"FontBold": ")") + installed.toUtf8() + R"("})");
    QFont font = Fonts::customBoldFont(20);
    EXPECT_EQ(font.family(), installed);
    EXPECT_TRUE(font.bold());
    EXPECT_EQ(font.pointSizeF(), 15);

    for (const QByteArray& skin : {QByteArray(R"({"FontBold": "No Such Font Family"})"), QByteArray("{}")}) {
        useSkin(skin);
        font = Fonts::customBoldFont(12);
        EXPECT_TRUE(QFontDatabase::hasFamily(font.family())) << skin.constData();
        EXPECT_TRUE(font.bold());
        EXPECT_EQ(font.pointSizeF(), 9);
    }
}

TEST_F(FontsTest, ReplaceFontKeepsEachRunsSizeAndStyle)
{
    QTextDocument text;
    QTextCursor cursor(&text);
    QTextCharFormat bold;
    bold.setFontFamilies({QStringLiteral("Serif")});
    bold.setFontPointSize(14);
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(QStringLiteral("Bold"), bold);
    QTextCharFormat plain;
    plain.setFontFamilies({QStringLiteral("Serif")});
    plain.setFontPointSize(10);
    plain.setFontItalic(true);
    cursor.insertText(QStringLiteral("plain"), plain);
    cursor.insertText(QStringLiteral("none"), QTextCharFormat());

    QFont replacement(QStringLiteral("Monospace"));
    replacement.setPointSize(20);
    Fonts::replaceFont(text, replacement);

    const auto formatAt = [&text](int position) {
        QTextCursor c(&text);
        c.setPosition(position + 1);
        return c.charFormat();
    };
    const QTextCharFormat first = formatAt(0);
    EXPECT_EQ(first.fontFamilies().toStringList(), QStringList{"Monospace"});
    EXPECT_EQ(first.fontPointSize(), 14);
    EXPECT_EQ(first.fontWeight(), QFont::Bold);
    const QTextCharFormat second = formatAt(4);
    EXPECT_EQ(second.fontFamilies().toStringList(), QStringList{"Monospace"});
    EXPECT_EQ(second.fontPointSize(), 10);
    EXPECT_TRUE(second.fontItalic());
    EXPECT_NE(second.fontWeight(), QFont::Bold);
    const QTextCharFormat third = formatAt(9);
    EXPECT_FALSE(third.hasProperty(QTextFormat::FontFamilies));
    EXPECT_FALSE(third.hasProperty(QTextFormat::FontPointSize));
}

TEST(BundleVersion, ComesFromTheBuild)
{
    EXPECT_EQ(BundleVersion::releaseVersionNumber(), QString::fromUtf8(TESSALY_VERSION_STRING));
    EXPECT_EQ(BundleVersion::buildVersionNumber(), QString::fromUtf8(TESSALY_BUILD_NUMBER));
    EXPECT_FALSE(BundleVersion::releaseVersionNumber()->isEmpty());
}

} // namespace
