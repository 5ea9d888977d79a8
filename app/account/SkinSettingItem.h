#pragma once

#include "app/controls/BaseView.h"

#include <QPixmap>

#include <functional>

namespace varnel {

class AspectFillImage;
class AspectFitImage;

// One thumbnail of the table-theme screen: the design's picture inside a
// frame that shows whether it is the chosen one.
class SkinSettingItem : public BaseView {
    Q_OBJECT
public:
    explicit SkinSettingItem(QWidget* parent = nullptr);

    const QString& itemName() const { return itemName_; }
    // The picture's image name; shown at once. When the skin has no such
    // picture, what fallback draws is shown instead of an empty frame.
    void setItemName(const QString& name, const std::function<QPixmap()>& fallback = {});
    bool selectedSkinSetting() const { return selectedSkinSetting_; }
    // The marker frame when true, the plain field otherwise.
    void setSelectedSkinSetting(bool selected);
    void setOnClick(std::function<void()> onClick) { onClick_ = std::move(onClick); }

    AspectFitImage* fitImage() const { return fitImage_; }
    AspectFillImage* bgIv() const { return bgIv_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    AspectFillImage* bgIv_;
    AspectFitImage* fitImage_;
    QString itemName_;
    bool selectedSkinSetting_ = false;
    std::function<void()> onClick_;
};

} // namespace varnel
