/*
 * Derives the settings panel's rectangles as a chain: each one takes its edges from those set
 * before it, so the assignments must keep their order. Nothing is stored between calls, and
 * SettingView asks for a new set at each resize.
 */
#include "app/account/SettingPanelFrames.h"

namespace varnel {

namespace {

constexpr int titleHeight = 30;
constexpr int rowHeight = 50;
constexpr int rowGap = 10;
// Between a section title and what it heads.
constexpr int underTitle = 8;
constexpr int columnGap = 12;
constexpr int rightColumnWidth = 582;
constexpr QSize languageSize{205, 64};

} // namespace

SettingPanelFrames SettingPanelFrames::place(QSize panel)
{
    SettingPanelFrames frames;
    frames.gameTitle = QRect(20, 12, 266, titleHeight);
    // QRect::bottom() and right() name the last pixel inside, hence the + 1 here and below. The
    // title covers 12 to 41, so the first row starts at 41 + 1 + 8 = 50 and the eighth at 50 + 7 *
    // 60 = 470.
    int top = frames.gameTitle.bottom() + 1 + underTitle;
    for (QRect& row : frames.rows) {
        row = QRect(frames.gameTitle.left(), top, frames.gameTitle.width(), rowHeight);
        top += rowHeight + rowGap;
    }
    frames.profileTitle =
        QRect(frames.gameTitle.right() + 1 + columnGap, frames.gameTitle.top(), rightColumnWidth, titleHeight);
    frames.password = QRect(frames.profileTitle.left(), frames.profileTitle.bottom() + 1 + underTitle,
                            frames.profileTitle.width() / 2, 260);
    frames.photo = QRect(frames.password.right() + 1 + columnGap, frames.password.top(), 280, 180);
    frames.exclusionButton =
        QRect(frames.photo.left() + 30, frames.photo.bottom() + 1 + 20, frames.photo.width() - 60, 40);
    frames.verificationTitle =
        QRect(frames.profileTitle.left(), frames.password.bottom() + 1 + 14, rightColumnWidth, titleHeight);
    frames.mobileVerification = QRect(frames.password.left(), frames.verificationTitle.bottom() + 1 + underTitle,
                                      frames.password.width(), 220);
    frames.verification = QRect(frames.photo.left(), frames.mobileVerification.top(), frames.photo.width(), 250);
    // Measured up from the panel's bottom: a height of 700 puts it at 628, below the verification
    // box, which ends at 612.
    frames.language = QRect((panel.width() - languageSize.width()) / 2, panel.height() - 8 - languageSize.height(),
                            languageSize.width(), languageSize.height());
    return frames;
}

} // namespace varnel
