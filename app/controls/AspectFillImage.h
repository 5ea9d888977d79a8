#pragma once

#include "app/controls/BaseView.h"

#include <QPixmap>

#include <optional>

namespace varnel {

// An image scaled to fill the view (cropped, centred): players' avatars.
// loadAvatar fetches through the shared cache; an avatar that cannot be had
// shows the default avatar, and so does every later request for it this run.
class AspectFillImage : public BaseView {
    Q_OBJECT
public:
    explicit AspectFillImage(QWidget* parent = nullptr);
    explicit AspectFillImage(const std::optional<QPixmap>& image, QWidget* parent = nullptr);

    const std::optional<QPixmap>& image() const { return image_; }
    void setImage(const std::optional<QPixmap>& image);
    const std::optional<QPixmap>& contents() const { return contents_; }

    // name: a whole address when it contains "avatar", otherwise a file name
    // under the skin's asset address.
    void loadAvatar(const QString& name);
    static QString avatarAddress(const QString& name);

signals:
    void contentsChanged();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void setContents(const std::optional<QPixmap>& picture);

    std::optional<QPixmap> image_;
    std::optional<QPixmap> contents_;
};

} // namespace varnel
