#pragma once

#include "app/controls/BaseView.h"

#include <QPixmap>

#include <optional>

namespace varnel {

class AspectFillImage;
class AspectFitImage;

// The live preview of the table-theme screen: the window background, the
// felt, and a card face beside a card back on it.
class SkinPreviewView : public BaseView {
    Q_OBJECT
public:
    explicit SkinPreviewView(QWidget* parent = nullptr);

    // Each assignment shows the image in its view at once.
    void setBgImage(const std::optional<QPixmap>& image);
    void setTableImage(const std::optional<QPixmap>& image);
    void setDeckImage(const std::optional<QPixmap>& image);
    void setCardImage(const std::optional<QPixmap>& image);

    AspectFillImage* bgImageView() const { return bgImageView_; }
    AspectFitImage* tableImageView() const { return tableImageView_; }
    AspectFitImage* cardBackgroundImageView() const { return cardBackgroundImageView_; }
    AspectFitImage* cardsImageView() const { return cardsImageView_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    AspectFillImage* bgImageView_;
    AspectFitImage* tableImageView_;
    AspectFitImage* cardsImageView_;
    AspectFitImage* cardBackgroundImageView_;
};

} // namespace varnel
