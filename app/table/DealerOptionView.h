#pragma once

#include <QRect>
#include <QString>

#include <functional>

class QObject;

namespace varnel {

class BetButtonItem;
class ImageItem;

// One tip option of the dealer popup, two items of its canvas that move
// together: a square preview of the picture the tip would bring, and under
// it the button with the price. The popup holding it owns the items.
class DealerOptionView {
public:
    DealerOptionView(BetButtonItem& button, ImageItem& imageView);
    ~DealerOptionView();
    DealerOptionView(const DealerOptionView&) = delete;
    DealerOptionView& operator=(const DealerOptionView&) = delete;

    BetButtonItem* button() const { return &button_; }
    ImageItem* imageView() const { return &imageView_; }

    // The preview a square as wide as the place, the button under it in
    // what is left.
    void setGeometry(const QRect& place);
    // Shows the picture at address once it comes (at once from the cache),
    // keeping the one shown meanwhile and on failure; nothing once context
    // is gone. Then shown tells the owner.
    void loadImage(const QString& address, const QObject* context, std::function<void()> shown);

private:
    BetButtonItem& button_;
    ImageItem& imageView_;
};

} // namespace varnel
