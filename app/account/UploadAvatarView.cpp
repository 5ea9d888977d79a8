/*
 * Takes a photo from file to upload. A chosen file is size-checked and read first, decoded and
 * compressed on a pool thread, then shown and kept as PNG in dataToUpload_. Submitting sets
 * uploading_ at once and hands the bytes to onSubmit_ after a short delay. Either the reloadAvatar
 * notification or the timeout clears uploading_, which until then blocks choosing another photo or
 * submitting again.
 */
#include "app/account/UploadAvatarView.h"

#include "app/account/AccountMessage.h"
#include "app/account/ImageFileChooser.h"
#include "app/controls/DialogFactory.h"
#include "app/controls/FillingImage.h"
#include "app/controls/LabelText.h"
#include "app/controls/PaddedButton.h"
#include "app/controls/PendingRequest.h"
#include "app/controls/SkinImages.h"
#include "app/controls/ViewLayer.h"
#include "engine/account/UserManager.h"
#include "engine/foundation/Colors.h"
#include "engine/foundation/Engine.h"
#include "engine/foundation/Localization.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/Logger.h"
#include "engine/foundation/Skin.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QImageWriter>
#include <QPointer>
#include <QThreadPool>

namespace varnel {

using Keys = tessaly::LocalizationKeys;

namespace {

std::optional<QByteArray> encoded(const QImage& image, const char* format, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    if (!writer.write(image))
        return std::nullopt;
    return bytes;
}

} // namespace

UploadAvatarView::UploadAvatarView(QWidget* parent)
    : SettingContainerView(parent)
    , submitButton_(new PaddedButton(4, 8, 4, 8, this))
    , profileImageView_(new AspectFillImage(this))
    , changePhotoButton_(new PaddedButton(4, 8, 4, 8, this))
    , upload_(std::make_unique<PendingRequest>(this, [this] { uploadTimedOut(); }, uploadTimeoutMs))
{
    upload_->setNotice([this](const QString& title, const QString& message) { AccountMessage::show(title, message, this); });
    upload_->setMessage([] { return tessaly::clean(QStringLiteral("TEXT.UPLOADNOANSWER")); });
    submitButton_->updateAppearance();
    changePhotoButton_->updateAppearance();
    ViewLayer::setCornerRadius(profileImageView_, 30);
    QPointer<UploadAvatarView> self(this);
    submitButton_->setActionHandler([self] {
        if (self)
            self->submitTapped();
    });
    changePhotoButton_->setActionHandler([self] {
        if (self)
            self->changePhoto();
    });
    // Stays off until imageChosen has bytes to send.
    submitButton_->setEnabled(false);
    addListener(tessaly::NotificationNames::reloadAvatar, &UploadAvatarView::avatarResponse);
    showCurrentAvatar();
    localize();
}

// Defined here because the header only forward-declares PendingRequest, and unique_ptr needs the
// full type to delete it.
UploadAvatarView::~UploadAvatarView() = default;

void UploadAvatarView::resizeEvent(QResizeEvent* event)
{
    SettingContainerView::resizeEvent(event);
    profileImageView_->setGeometry(30, 44, 60, 60);
    // The button follows its title's width up to 150. The photo's centre is at (44 + 103) / 2 =
    // 73, so taking off half the button's height puts its top at 54.
    const int changeWidth = std::min(150, changePhotoButton_->sizeHint().width());
    changePhotoButton_->setGeometry(profileImageView_->geometry().right() + 1 + 20,
                                    profileImageView_->geometry().center().y() - 19, changeWidth, 38);
    const int submitWidth = std::min(160, submitButton_->sizeHint().width());
    submitButton_->setGeometry((width() - submitWidth) / 2, height() - 18 - 38, submitWidth, 38);
}

void UploadAvatarView::localize()
{
    const tessaly::SkinConfiguration& skin = tessaly::Skin::shared().config();
    submitButton_->setTitle(Keys::upload(), Qt::white, 14, 18);
    setChangePhotoTitle(uploading_);
    setTitle(Keys::uploadAvatar());
    nameLabel()->setTextColor(skin.hasWhiteDesign ? tessaly::Colors::navigationSolid() : skin.colors.textColor);
}

void UploadAvatarView::setChangePhotoTitle(bool uploading)
{
    changePhotoButton_->setTitle(uploading ? Keys::uploading() : Keys::changePhoto(), Qt::white, uploading ? 15 : 14,
                                 18);
}

void UploadAvatarView::showCurrentAvatar()
{
    const std::optional<tessaly::User>& user = tessaly::UserManager::shared().currentUser();
    if (user)
        profileImageView_->loadAvatar(user->avatar);
    else
        profileImageView_->setImage(SkinImages::skinned(QStringLiteral("default_avatar")));
}

void UploadAvatarView::changePhoto()
{
    if (uploading_)
        return;
    ImageFileChooser::open(this, tessaly::clean(QStringLiteral("TEXT.CHOOSEPROFILEPHOTO")),
                           [this](const QString& path) { photoChosen(path); });
}

void UploadAvatarView::photoChosen(const QString& path)
{
    if (QFileInfo(path).size() > maxFileBytes) {
        AccountMessage::show(Keys::error(), tessaly::clean(QStringLiteral("TEXT.IMAGETOOLARGE")), this);
        return;
    }
    // The limit is passed on to the read as well, since a file can grow after the check above.
    const std::optional<QByteArray> read = ImageFileChooser::readCapped(path, maxFileBytes);
    if (!read)
        return;
    const QByteArray bytes = *read;
    QPointer<UploadAvatarView> self(this);
    // The worker uses only the bytes. It carries self along without looking at it, and the view is
    // tested and touched back on the main thread. The application object receives the queued call
    // because the view may be gone by then.
    QThreadPool::globalInstance()->start([self, bytes] {
        QImage image;
        image.loadFromData(bytes);
        std::optional<QImage> compressed;
        if (!image.isNull())
            compressed = compressedImage(image, maxMegabytes);
        // Back on the main thread; a page that is gone hears nothing.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, compressed] {
                if (!self)
                    return;
                if (!compressed) {
                    AccountMessage::show(Keys::error(), tessaly::clean(QStringLiteral("TEXT.NOTANIMAGE")), self);
                    return;
                }
                self->imageChosen(*compressed);
            },
            Qt::QueuedConnection);
    });
}

bool UploadAvatarView::fitsAsJpeg(qsizetype jpegBytes, double maxMegabytes)
{
    // With 0.5 the limit is 524288 bytes, and a size equal to it still fits.
    return jpegBytes <= qsizetype(maxMegabytes * 1024 * 1024);
}

// With the limit at 524288, a JPEG of 600000 bytes is dropped for a PNG; if the JPEG cannot be
// encoded at all, PNG is not tried. The bytes are decoded again, so the returned image carries the
// compression's losses, and that image is what the page shows and uploads.
std::optional<QImage> UploadAvatarView::compressedImage(const QImage& image, double maxMegabytes)
{
    std::optional<QByteArray> data = encoded(image, "JPEG", 10);
    if (data && !fitsAsJpeg(data->size(), maxMegabytes))
        data = encoded(image, "PNG", 9);
    if (!data)
        return std::nullopt;
    QImage result;
    if (!result.loadFromData(*data))
        return std::nullopt;
    return result;
}

std::optional<QByteArray> UploadAvatarView::pngData(const QImage& image)
{
    // -1 leaves the compression at the writer's default.
    return encoded(image, "PNG", -1);
}

void UploadAvatarView::imageChosen(const QImage& image)
{
    dataToUpload_ = pngData(image);
    // Stays off when the PNG could not be made, and also during an upload, which may have begun
    // while this image was being prepared.
    submitButton_->setEnabled(dataToUpload_.has_value() && !uploading_);
    profileImageView_->setImage(QPixmap::fromImage(image));
    // Called through a copy, so the handler can replace the stored function or delete the view
    // while it runs.
    if (auto onItemSelected = onItemSelected_)
        onItemSelected();
}

void UploadAvatarView::submitTapped()
{
    if (uploading_ || !dataToUpload_)
        return;
    // Set before the delay, so a second tap during those 400 ms is ignored.
    uploading_ = true;
    submitButton_->setEnabled(false);
    setChangePhotoTitle(true);
    tessaly::Engine::current().scheduler().singleShot(handOverDelayMs, this, [this] { sendSelection(); });
    upload_->sent();
}

void UploadAvatarView::sendSelection()
{
    // Taking the bytes out means one selection is handed over once; sending again needs a newly
    // chosen photo.
    const std::optional<QByteArray> data = std::exchange(dataToUpload_, std::nullopt);
    submitButton_->setEnabled(false);
    if (data) {
        if (auto onSubmit = onSubmit_)
            onSubmit(*data);
    }
}

// Submit is left disabled, because sendSelection has already taken the bytes; choosing a photo
// turns it on again.
void UploadAvatarView::uploadTimedOut()
{
    tessaly::debugPrintPretty(this, QStringLiteral("Avatar upload got no answer"));
    uploading_ = false;
    setChangePhotoTitle(false);
    changePhotoButton_->setEnabled(true);
}

void UploadAvatarView::avatarResponse()
{
    uploading_ = false;
    upload_->forget();
    DialogFactory::shared().hideLoader();
    // The user is looked up when the delay ends, not now, so the avatar shown is the one known a
    // second later.
    tessaly::Engine::current().scheduler().singleShot(reloadDelayMs, this, [this] { showCurrentAvatar(); });
    setChangePhotoTitle(false);
    changePhotoButton_->setEnabled(true);
}

} // namespace varnel
