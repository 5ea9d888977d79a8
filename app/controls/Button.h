#pragma once

#include "app/controls/MacButton.h"

#include <functional>

namespace varnel {

// A MacButton whose action is a closure, with a leading image slot and a
// background image slot. Each assignment takes effect, equal values included.
class Button : public MacButton {
    Q_OBJECT
public:
    explicit Button(QWidget* parent = nullptr);

    // Remembers the leading image as well as placing it.
    void setMainImage(const std::optional<QPixmap>& image) override;
    const std::optional<QPixmap>& mainImage() const { return mainImage_; }

    // Drawn stretched behind the title; the button stays borderless.
    void setBgImage(const std::optional<QPixmap>& image);
    const std::optional<QPixmap>& bgImage() const { return bgImage_; }

    // None makes the button inert.
    void setActionHandler(std::function<void()> handler);
    bool hasActionHandler() const { return bool(actionHandler_); }
    void callActionHandler();

    // The title in the regular font of fontSize, in color, centred, its
    // lines at most lineHeight apart (the screens pass 18).
    void setTitle(const QString& title, const QColor& color, qreal fontSize, qreal lineHeight = 18);

private:
    std::optional<QPixmap> mainImage_;
    std::optional<QPixmap> bgImage_;
    std::function<void()> actionHandler_;
    QMetaObject::Connection action_;
};

} // namespace varnel
