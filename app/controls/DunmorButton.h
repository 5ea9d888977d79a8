#pragma once

#include "app/controls/Button.h"

#include <QMargins>

namespace varnel {

// The call-to-action button drawn from the skin's button images (main or
// accent, themed or not). Owners call updateAppearance() once it is set up.
class DunmorButton : public Button {
    Q_OBJECT
public:
    explicit DunmorButton(QWidget* parent = nullptr);

    QMarginsF customInsets() const { return customInsets_; }
    void setCustomInsets(const QMarginsF& insets);
    bool useTheme() const { return useTheme_; }
    // Refreshes the look when enabled; a disabled button stays disabled at 0.5.
    void setUseTheme(bool useTheme);
    bool isAccented() const { return isAccented_; }
    void setAccented(bool accented) { isAccented_ = accented; }

    // Enabled, opaque, with the image that isAccented and useTheme pick.
    void updateAppearance();

    QSize sizeHint() const override;

private:
    QMarginsF customInsets_;
    bool useTheme_ = false;
    bool isAccented_ = false;
};

} // namespace varnel
