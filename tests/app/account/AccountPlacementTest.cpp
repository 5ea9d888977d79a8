// Where the settings panel, its identity box and the post-login card place
// their parts: pure geometry, at a few sizes each.
#include "app/account/LoginCardFrames.h"
#include "app/account/SettingPanelFrames.h"
#include "app/account/VerificationBoxFrames.h"

#include <gtest/gtest.h>

#include <QList>

namespace varnel::testing {
namespace {

TEST(SettingPanelFramesTest, TwoColumnsFromTheTopAndTheLanguagePageCentredAtTheBottom)
{
    struct Case {
        QSize panel;
        QRect language;
    };
    const QList<Case> cases{
        {QSize(1000, 720), QRect(397, 648, 205, 64)},
        {QSize(1281, 801), QRect(538, 729, 205, 64)},
        {QSize(900, 600), QRect(347, 528, 205, 64)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.panel.width() << " x " << c.panel.height());
        const SettingPanelFrames frames = SettingPanelFrames::place(c.panel);
        EXPECT_EQ(frames.gameTitle, QRect(20, 12, 266, 30));
        // 8 under the title, then 10 between rows of 50.
        const int rowTops[] = {50, 110, 170, 230, 290, 350, 410, 470};
        for (int row = 0; row < SettingPanelFrames::rowCount; ++row)
            EXPECT_EQ(frames.rows[size_t(row)], QRect(20, rowTops[row], 266, 50)) << row;
        EXPECT_EQ(frames.profileTitle, QRect(298, 12, 582, 30));
        EXPECT_EQ(frames.password, QRect(298, 50, 291, 260));
        EXPECT_EQ(frames.photo, QRect(601, 50, 280, 180));
        EXPECT_EQ(frames.exclusionButton, QRect(631, 250, 220, 40));
        EXPECT_EQ(frames.verificationTitle, QRect(298, 324, 582, 30));
        EXPECT_EQ(frames.mobileVerification, QRect(298, 362, 291, 220));
        EXPECT_EQ(frames.verification, QRect(601, 362, 280, 250));
        EXPECT_EQ(frames.language, c.language);
    }
}

TEST(VerificationBoxFramesTest, FieldsAcrossTheBoxWithTheirButtonsAtTheRight)
{
    struct Case {
        QSize box;
        QRect documentField, chooseButton, promoField, promoButton, uploadButton, explanation;
    };
    const QList<Case> cases{
        {QSize(280, 250), QRect(20, 50, 240, 40), QRect(180, 50, 80, 40), QRect(20, 100, 160, 40),
         QRect(180, 100, 80, 40), QRect(180, 148, 80, 40), QRect(20, 148, 152, 40)},
        {QSize(333, 261), QRect(20, 50, 293, 40), QRect(233, 50, 80, 40), QRect(20, 100, 213, 40),
         QRect(233, 100, 80, 40), QRect(233, 148, 80, 40), QRect(20, 148, 205, 40)},
        // Narrower than a button: the fields shrink to nothing, never below.
        {QSize(60, 60), QRect(20, 50, 20, 40), QRect(-40, 50, 80, 40), QRect(20, 100, 0, 40),
         QRect(-40, 100, 80, 40), QRect(-40, 148, 80, 40), QRect(20, 148, 0, 40)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.box.width() << " x " << c.box.height());
        const VerificationBoxFrames frames = VerificationBoxFrames::place(c.box, 30);
        EXPECT_EQ(frames.documentField, c.documentField);
        EXPECT_EQ(frames.chooseButton, c.chooseButton);
        EXPECT_EQ(frames.promoField, c.promoField);
        EXPECT_EQ(frames.promoButton, c.promoButton);
        EXPECT_EQ(frames.uploadButton, c.uploadButton);
        EXPECT_EQ(frames.explanation, c.explanation);
        EXPECT_EQ(frames.overlay, QRect(QPoint(0, 0), c.box));
    }
}

TEST(LoginCardFramesTest, TitleAtTheTopRegisterAtTheBottomAndTheBannerBetween)
{
    struct Case {
        const char* name;
        LoginCardFrames::Input input;
        QRect title, closeButton, banner, description, registerButton;
    };
    const QList<Case> cases{
        {"banner card with register", {QSize(260, 330), 20, 50, true}, QRect(10, 6, 210, 40), QRect(220, 6, 40, 40),
         QRect(0, 52, 260, 170), QRect(4, 222, 252, 50), QRect(83, 278, 94, 44)},
        // A title taller than the close button keeps the button on its centre.
        {"tall title", {QSize(260, 330), 60, 50, true}, QRect(10, 6, 210, 60), QRect(220, 16, 40, 40),
         QRect(0, 72, 260, 150), QRect(4, 222, 252, 50), QRect(83, 278, 94, 44)},
        // Without a banner and with the register button at full height the
        // description ends 58 above the card's bottom.
        {"texts only with register", {QSize(260, 200), 17, 34, true}, QRect(10, 6, 210, 40), QRect(220, 6, 40, 40),
         QRect(0, 52, 260, 56), QRect(4, 108, 252, 34), QRect(83, 148, 94, 44)},
        // No register: the button collapses; the description never rises
        // above the title's bottom, and the banner keeps no room.
        {"texts only", {QSize(260, 85), 17, 34, false}, QRect(10, 6, 210, 40), QRect(220, 6, 40, 40),
         QRect(0, 52, 260, 0), QRect(4, 46, 252, 34), QRect(83, 77, 94, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LoginCardFrames frames = LoginCardFrames::place(c.input);
        EXPECT_EQ(frames.title, c.title);
        EXPECT_EQ(frames.closeButton, c.closeButton);
        EXPECT_EQ(frames.banner, c.banner);
        EXPECT_EQ(frames.description, c.description);
        EXPECT_EQ(frames.registerButton, c.registerButton);
    }
    // The texts are measured at the widths their labels get.
    EXPECT_EQ(LoginCardFrames::titleTextWidth(260), 210);
    EXPECT_EQ(LoginCardFrames::descriptionTextWidth(260), 252);
}

} // namespace
} // namespace varnel::testing
