#pragma once

#include "app/controls/FittingImage.h"

namespace varnel {

// An image scaled to fill the view (cropped, centred): players' avatars.
// loadAvatar fetches through the shared cache; an avatar that cannot be had
// shows the default avatar, and so does every later request for it this run.
class AspectFillImage : public AspectFitImage {
    Q_OBJECT
public:
    explicit AspectFillImage(QWidget* parent = nullptr);
    explicit AspectFillImage(const std::optional<QPixmap>& image, QWidget* parent = nullptr);

    // name: a whole address when it contains "avatar", otherwise a file name
    // under the skin's asset address.
    void loadAvatar(const QString& name);
    static QString avatarAddress(const QString& name);
    // What stands for an avatar that cannot be had: the default avatar, kept
    // under the avatar's address so no later request asks for it again.
    static std::optional<QPixmap> missingAvatar(const QString& address);
};

} // namespace varnel
