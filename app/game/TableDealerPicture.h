#pragma once

#include <QString>

namespace varnel {

class ImageItem;
class ItemCanvas;
class TableWindow;

// A table window's dealer: the picture the table's dealer status names over
// the table, painted by the table surface, whose press opens the dealer-tip
// popup.
class TableDealerPicture {
public:
    explicit TableDealerPicture(TableWindow& window) : window_(window) {}

    // Puts the picture, hidden, on the table surface.
    void build(ItemCanvas& surface);
    ImageItem* picture() const { return picture_; }
    // The picture from the table's dealer status; none clears it.
    void update();
    // The dealer-tip popup over the window (the picture's press).
    void showPopup();

private:
    TableWindow& window_;
    ImageItem* picture_ = nullptr;
    // The address asked for last: a download of an earlier one that ends
    // after it is not shown.
    QString address_;
};

} // namespace varnel
