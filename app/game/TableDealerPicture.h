#pragma once

class QWidget;

namespace varnel {

class ClickableAspectImage;
class TableWindow;

// A table window's dealer: the picture the table's dealer status names over
// the table, whose click opens the dealer-tip popup.
class TableDealerPicture {
public:
    explicit TableDealerPicture(TableWindow& window) : window_(window) {}

    // Makes the picture, hidden, over the window's root.
    void build(QWidget* root);
    ClickableAspectImage* picture() const { return picture_; }
    // The picture from the table's dealer status; none clears it.
    void update();
    // The dealer-tip popup over the window (the picture's click).
    void showPopup();

private:
    TableWindow& window_;
    ClickableAspectImage* picture_ = nullptr;
};

} // namespace varnel
