#include "engine/foundation/BundleVersion.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/ServerText.h"
#include "tests/engine/foundation/SkinFixture.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QRawFont>
#include <QSet>
#include <QTextLayout>
#include <QFontInfo>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <tessaly/Version.h>

using namespace tessaly;

namespace {

class FontsTest : public tessaly::testing::SkinFixture {};

const QString bundled = QStringLiteral("Varnel Sans");

// The family the font database really draws a font in, not the one asked for.
QString drawnFamily(const QFont& font) { return QFontInfo(font).family(); }

TEST_F(FontsTest, RegularFontIsTheBundledFamilyAtDesignPoints)
{
    // A size is in design points, logical pixels (1/96 inch): 14 of them are
    // 10.5 type points (1/72 inch), so the text fits the box drawn for it.
    const QFont font = Fonts::customFont(14);
    EXPECT_EQ(font.pointSizeF(), 10.5);
    EXPECT_FALSE(font.bold());
    EXPECT_EQ(font.family(), bundled);
    EXPECT_EQ(drawnFamily(font), bundled);
    EXPECT_TRUE(engine().service<Fonts>().registeredFamilies().contains(bundled));
}

TEST_F(FontsTest, RulingEveryFamilyTheSkinNamesIsDrawnInABundledOne)
{
    // Whatever the desktop has installed or substitutes for these names
    // (an installed "DejaVu Sans Mono", fontconfig's "Arial" alias), the
    // client draws what it brought.
    const QString installed = QFontInfo(QFont(QStringLiteral("Monospace"))).family();
    const QStringList named{QStringLiteral("Arial"), QStringLiteral("Helvetica"), installed,
                            QStringLiteral("No Such Font Family"), QString(), bundled};
    for (const QString& family : named) {
        useSkin(QByteArray(R"({"FontBold": ")") + family.toUtf8() + R"("})");
        const QFont font = Fonts::customBoldFont(20);
        EXPECT_EQ(font.family(), bundled) << family.toStdString();
        EXPECT_EQ(drawnFamily(font), bundled) << family.toStdString();
        EXPECT_TRUE(font.bold());
        EXPECT_EQ(font.pointSizeF(), 15);
    }
    useSkin("{}");
    EXPECT_EQ(drawnFamily(Fonts::customBoldFont(12)), bundled);
}

TEST_F(FontsTest, RulingWhatSetsNoFontOfItsOwnIsDrawnInTheBundledFamily)
{
    QGuiApplication::setFont(QFont(QStringLiteral("Monospace"), 11));
    restart();
    EXPECT_EQ(QGuiApplication::font().family(), bundled);
    EXPECT_EQ(drawnFamily(QGuiApplication::font()), bundled);
    EXPECT_EQ(QGuiApplication::font().pointSize(), 11) << "the desktop's size is kept";
}

TEST_F(FontsTest, RulingAnOperatorsOwnFontFileIsUsedForTheFamilyItCarries)
{
    // Any font file not bundled will do as the operator's: Debian's
    // fontconfig comes with this one.
    const QString source = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf");
    if (!QFile::exists(source))
        GTEST_SKIP() << "no font file to play the operator's at " << source.toStdString();
    ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("fonts")));
    ASSERT_TRUE(QFile::copy(source, dir_.filePath(QStringLiteral("fonts/Operator.ttf"))));
    useSkin(R"({"FontBold": "DejaVu Sans Mono"})");
    EXPECT_TRUE(engine().service<Fonts>().registeredFamilies().contains(QStringLiteral("DejaVu Sans Mono")));
    EXPECT_EQ(Fonts::customBoldFont(12).family(), QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(Fonts::customFont(12).family(), bundled) << "the regular font names no family of the skin";
}

// The families each glyph of the text is taken from, and its line's height.
struct Laid {
    QSet<QString> families;
    QList<quint32> textGlyphs; // the glyphs of the text family, in order
    qreal height = 0;
    qreal width = 0;
};

Laid laidOut(const QString& text, const QFont& font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1000);
    layout.endLayout();
    Laid laid;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        laid.families.insert(run.rawFont().familyName());
        if (run.rawFont().familyName() == font.family())
            laid.textGlyphs += run.glyphIndexes();
    }
    laid.height = line.height();
    laid.width = line.naturalTextWidth();
    return laid;
}

TEST_F(FontsTest, RulingANameWrappedForItsDirectionIsDrawnFromTheBundleAlone)
{
    // Every shown name is wrapped in directional isolates, which the text
    // family has no glyph for: taken from a desktop font that has them,
    // they made the line as tall as that font and the name moved with the
    // fonts the player installed.
    for (const QFont& font : {Fonts::customFont(12), Fonts::customBoldFont(12)}) {
        const Laid plain = laidOut(QStringLiteral("Ada Lovelace"), font);
        const Laid wrapped = laidOut(isolatedServerText(u"Ada Lovelace"), font);
        EXPECT_EQ(wrapped.height, plain.height) << font.bold();
        // The marks take no room and shift no letter of the name.
        EXPECT_EQ(wrapped.width, plain.width) << font.bold();
        EXPECT_EQ(wrapped.textGlyphs, plain.textGlyphs) << font.bold();
        EXPECT_EQ(plain.textGlyphs.size(), 12);
        EXPECT_EQ(plain.families, QSet<QString>{bundled});
        for (const QString& family : wrapped.families)
            EXPECT_TRUE(family == bundled || family == QStringLiteral("Varnel Format Marks")) << family.toStdString();
    }
}

TEST_F(FontsTest, RulingTheMarkOfAHiddenCharacterInANameIsDrawnFromTheBundle)
{
    const QString shown = isolatedServerText(u"Brac\u200Bken");
    ASSERT_NE(shown, isolatedServerText(u"Bracken"));
    for (const QFont& font : {Fonts::customFont(12), Fonts::customBoldFont(12)}) {
        for (const QString& family : laidOut(shown, font).families)
            EXPECT_TRUE(family == bundled || family == QStringLiteral("Varnel Format Marks")) << family.toStdString();
    }
}

TEST_F(FontsTest, TheArtworksFamiliesAreBundled)
{
    // The pictures' texts name these: drawn from the client's own files,
    // they look the same where the desktop has none of them.
    const QStringList& families = engine().service<Fonts>().registeredFamilies();
    EXPECT_TRUE(families.contains(QStringLiteral("DejaVu Sans")));
    EXPECT_TRUE(families.contains(QStringLiteral("DejaVu Serif")));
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
