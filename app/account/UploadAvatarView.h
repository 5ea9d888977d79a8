#pragma once

#include "app/controls/SettingContainerView.h"

#include <QByteArray>
#include <QImage>

#include <functional>
#include <memory>
#include <optional>

namespace varnel {

class AspectFillImage;
class PaddedButton;
class PendingRequest;

// The profile-photo page of the settings panel: the current avatar, a chosen
// image shrunk and re-encoded away from the main thread, and the upload,
// handed to the panel, which sends it.
class UploadAvatarView : public SettingContainerView {
    Q_OBJECT
public:
    // Files larger than this are refused before they are read.
    static constexpr qint64 maxFileBytes = 10 * 1024 * 1024;
    static constexpr double maxMegabytes = 0.5;
    static constexpr int handOverDelayMs = 400;
    static constexpr int reloadDelayMs = 1000;
    // No answer by then: the upload counts as failed and the page is usable again.
    static constexpr int uploadTimeoutMs = 60 * 1000;

    explicit UploadAvatarView(QWidget* parent = nullptr);
    ~UploadAvatarView() override;

    PaddedButton* submitButton() const { return submitButton_; }
    PaddedButton* changePhotoButton() const { return changePhotoButton_; }
    AspectFillImage* profileImageView() const { return profileImageView_; }
    const std::optional<QByteArray>& dataToUpload() const { return dataToUpload_; }
    bool isUploading() const { return uploading_; }
    void setOnSubmit(std::function<void(const QByteArray&)> onSubmit) { onSubmit_ = std::move(onSubmit); }
    void setOnItemSelected(std::function<void()> onItemSelected) { onItemSelected_ = std::move(onItemSelected); }

    void changePhoto();
    // The chooser's answer: the file is read, capped and prepared off the
    // main thread; a file that is no image leaves the page as it was.
    void photoChosen(const QString& path);
    void submitTapped();
    void avatarResponse();
    void showCurrentAvatar();
    void localize() override;

    // Whether JPEG data of this size is small enough to be used.
    static bool fitsAsJpeg(qsizetype jpegBytes, double maxMegabytes);
    // JPEG at quality 10, or PNG when that JPEG is over the limit; nothing
    // when the image cannot be encoded. Safe off the main thread.
    static std::optional<QImage> compressedImage(const QImage& image, double maxMegabytes);
    // PNG bytes of the image, nothing when it cannot be encoded.
    static std::optional<QByteArray> pngData(const QImage& image);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void imageChosen(const QImage& image);
    void sendSelection();
    void uploadTimedOut();
    void setChangePhotoTitle(bool uploading);

    PaddedButton* submitButton_;
    AspectFillImage* profileImageView_;
    PaddedButton* changePhotoButton_;
    std::function<void()> onItemSelected_;
    std::function<void(const QByteArray&)> onSubmit_;
    std::optional<QByteArray> dataToUpload_;
    bool uploading_ = false;
    std::unique_ptr<PendingRequest> upload_;
};

} // namespace varnel
