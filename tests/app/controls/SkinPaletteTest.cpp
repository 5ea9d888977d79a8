// Text never takes the colour of its background, whatever the skin says.
#include "app/controls/SkinPalette.h"
#include "engine/foundation/Skin.h"
#include "tests/support/EngineFixture.h"

namespace varnel::testing {
namespace {

class SkinPaletteTest : public tessaly::testing::EngineFixture {};

// The skin's colour is kept where it can be read; otherwise the text turns white on a dark
// background and black on a light one. Nearly the same is not enough: 0x202020 on the dark
// background is replaced although the two colours differ.
TEST_F(SkinPaletteTest, SkinTextUnlessItDisappearsIntoTheBackground)
{
    struct Case {
        QColor skinText;
        QColor background;
        QColor expected;
    };
    const QColor paleText(0xf4, 0xf5, 0xf7);
    const QColor darkBg(0x16, 0x18, 0x1d);
    for (const Case& c : {Case{paleText, Qt::black, paleText}, Case{paleText, darkBg, paleText},
                          // A skin without a text colour has black text.
                          Case{Qt::black, Qt::black, Qt::white}, Case{QColor(0x20, 0x20, 0x20), darkBg, Qt::white},
                          Case{paleText, Qt::white, Qt::black}, Case{Qt::black, Qt::white, Qt::black}}) {
        // The skin is shared, so each case has to set its text colour before asking.
        tessaly::Skin::shared().config().colors.textColor = c.skinText;
        EXPECT_EQ(SkinPalette::textOn(c.background), c.expected) << c.skinText.name().toStdString() << " on "
                                                                  << c.background.name().toStdString();
        const QPalette palette = SkinPalette::over(QPalette(), c.background);
        // Whichever colour won, the three text roles must reach the minimum contrast against the
        // palette's own window colour.
        for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
            EXPECT_GE(SkinPalette::contrast(palette.color(role), palette.color(QPalette::Window)),
                      SkinPalette::minimumContrast);
    }
}

} // namespace
} // namespace varnel::testing
