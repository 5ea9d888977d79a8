#pragma once

#include <QRect>
#include <QSize>

#include <array>

namespace varnel {

// Where the settings panel's parts go. Two columns hang from the top: the
// game settings (a title over eight switch rows) 20 in from the left, and
// 12 to its right the profile settings (the password page, the photo page
// with the self-exclusion button under it) over the verification boxes. The
// language page sits centred at the bottom. Only the language page follows
// the panel's size.
struct SettingPanelFrames {
    static constexpr int rowCount = 8;

    QRect gameTitle;
    // The switch rows, top to bottom.
    std::array<QRect, rowCount> rows;
    QRect profileTitle;
    QRect password;
    QRect photo;
    QRect exclusionButton;
    QRect verificationTitle;
    QRect mobileVerification;
    QRect verification;
    QRect language;

    static SettingPanelFrames place(QSize panel);
};

} // namespace varnel
