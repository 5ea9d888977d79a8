/*
 * Computes the card's rectangles by plain arithmetic, with no widgets involved. The button is
 * fixed to the bottom and the title to the top; the description then sits above the button, and
 * the banner takes the rest.
 */
#include "app/account/LoginCardFrames.h"

#include <algorithm>

namespace varnel {

namespace {

constexpr int closeSize = 40;
constexpr int titleLeft = 10;
constexpr int titleTop = 6;
// The description's inset from either side.
constexpr int descriptionInset = 4;
constexpr int registerWidth = 94;

} // namespace

int LoginCardFrames::titleTextWidth(int cardWidth)
{
    // A card 300 wide leaves 300 - 10 - 40 = 250 for the title.
    return cardWidth - titleLeft - closeSize;
}

int LoginCardFrames::descriptionTextWidth(int cardWidth)
{
    return cardWidth - 2 * descriptionInset;
}

int LoginCardFrames::titleRowHeight(int titleText)
{
    return std::max(closeSize, titleText);
}

LoginCardFrames LoginCardFrames::place(const Input& input)
{
    const int width = input.card.width();
    LoginCardFrames frames;
    const int buttonHeight = input.hasRegister ? registerHeight : 0;
    // In a card 200 high the button's top is 200 - 8 - 44 = 148; without a button it is 192, and
    // the description moves down with it.
    frames.registerButton =
        QRect((width - registerWidth) / 2, input.card.height() - 8 - buttonHeight, registerWidth, buttonHeight);
    // The close button is centred on the title, which is never lower than it.
    const int titleHeight = titleRowHeight(input.titleText);
    // A title 60 high puts the close button at 6 + 10 = 16.
    frames.closeButton = QRect(width - closeSize, titleTop + (titleHeight - closeSize) / 2, closeSize, closeSize);
    frames.title = QRect(titleLeft, titleTop, std::max(0, titleTextWidth(width)), titleHeight);
    const int descriptionHeight = std::max(0, input.descriptionText);
    frames.description = QRect(descriptionInset,
                               std::max(frames.title.bottom() + 1, frames.registerButton.top() - 6 - descriptionHeight),
                               descriptionTextWidth(width), descriptionHeight);
    const int bannerTop = frames.title.bottom() + 1 + 6;
    // When the description touches the title the difference is -6, so the banner gets height zero.
    frames.banner = QRect(0, bannerTop, width, std::max(0, frames.description.top() - bannerTop));
    return frames;
}

} // namespace varnel
