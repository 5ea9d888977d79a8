#pragma once

#include <QRect>
#include <QSize>

namespace varnel {

// Where the post-login card's parts go: the title at the top with the close
// button beside it, the register button at the bottom, the description just
// above it (never above the title's bottom), and the banner in what is left
// between the title and the description. The texts' heights are measured by
// the card's labels at the widths given here.
struct LoginCardFrames {
    static constexpr int registerHeight = 44;

    struct Input {
        QSize card;
        // The title's and the description's text heights at titleTextWidth
        // and descriptionTextWidth.
        int titleText = 0;
        int descriptionText = 0;
        // Without it the register button has no height.
        bool hasRegister = false;
    };

    QRect title;
    QRect closeButton;
    QRect banner;
    QRect description;
    QRect registerButton;

    static LoginCardFrames place(const Input& input);
    // The title's row: never lower than the close button centred on it.
    static int titleRowHeight(int titleText);
    static int titleTextWidth(int cardWidth);
    static int descriptionTextWidth(int cardWidth);
};

} // namespace varnel
