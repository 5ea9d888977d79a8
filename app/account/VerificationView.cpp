/*
 * Lets the player pick a photo of a document, tests it, and hands its bytes on by signal; a typed
 * promotion code leaves by a second signal. The choose button runs chooseImage, whose answer comes
 * back to imageFileChosen; bytes that pass its tests land in imageData_, from where upload emits
 * them. Nothing goes to the server from here. showStatus runs at login, at logout and from
 * localize, and switches between a usable box and one under the overlay.
 */
#include "app/account/VerificationView.h"

#include "app/account/AccountMessage.h"
#include "app/account/ImageFileChooser.h"
#include "app/account/VerificationBoxFrames.h"
#include "app/controls/Button.h"
#include "app/controls/CoolEditableTextField.h"
#include "app/controls/LabelText.h"
#include "engine/account/UserManager.h"
#include "engine/foundation/Colors.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/Localization.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/Skin.h"

#include <QFileInfo>
#include <QImage>
#include <QPointer>

namespace varnel {

using Keys = tessaly::LocalizationKeys;

// The children are made with the view as their parent, so Qt deletes them with it and the raw
// pointers need no destructor.
VerificationView::VerificationView(QWidget* parent)
    : SettingContainerView(parent)
    , govermendIDLbl_(new CoolEditableTextField(this))
    , promoCodeLbl_(new CoolEditableTextField(this))
    , explanationLbl_(new LabelText(this))
    , govermendIDBtn_(new Button(this))
    , promoBtn_(new Button(this))
    , uploadBtn_(new Button(this))
    , overlayLbl_(new LabelText(this))
{
    // The handlers hold a QPointer rather than this, so one that runs after the view is gone finds
    // null and does nothing. action wraps a member function without arguments into such a handler.
    QPointer<VerificationView> self(this);
    const auto action = [self](void (VerificationView::*method)()) {
        return [self, method] {
            if (self)
                (self.data()->*method)();
        };
    };
    for (Button* button : {govermendIDBtn_, promoBtn_, uploadBtn_})
        button->applyType(MacButtonType::normal);
    govermendIDBtn_->setActionHandler(action(&VerificationView::chooseImage));
    promoBtn_->setActionHandler(action(&VerificationView::checkPromoCode));
    uploadBtn_->setActionHandler(action(&VerificationView::upload));

    for (CoolEditableTextField* field : {govermendIDLbl_, promoCodeLbl_}) {
        field->setFont(tessaly::Fonts::customFont(12));
        field->setBackgroundColor(tessaly::Colors::navigationSolid());
    }
    // The text here comes from the picked file, so typing is shut off; the promotion code's field
    // stays editable.
    govermendIDLbl_->setReadOnly(true);
    govermendIDLbl_->setTextColor(tessaly::Colors::inactiveText());
    promoCodeLbl_->setTextColor(tessaly::Skin::shared().config().colors.textColor);
    explanationLbl_->setTextColor(tessaly::Colors::inactiveText());
    explanationLbl_->setFont(tessaly::Fonts::customFont(14));
    explanationLbl_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    explanationLbl_->setWordWrap(true);

    styleOverlay(overlayLbl_, tessaly::Colors::accentText());
    localize();
    showStatus();
    // A login of another player, or a logout, changes what the box shows.
    addListener(tessaly::NotificationNames::loggedIn, &VerificationView::showStatus);
    addListener(tessaly::NotificationNames::logout, &VerificationView::showStatus);
}

void VerificationView::styleOverlay(LabelText* overlay, const QColor& textColor)
{
    // Partly transparent, so the covered controls still show through faintly.
    QColor background = tessaly::Colors::navigationSolid();
    background.setAlphaF(0.74f);
    overlay->setAlignment(Qt::AlignCenter);
    overlay->setFont(tessaly::Fonts::customBoldFont(16));
    overlay->setTextColor(textColor);
    // Qt paints a plain child widget's Window colour when this is on; without it the palette set
    // below would leave the overlay with no background.
    overlay->setAutoFillBackground(true);
    QPalette palette = overlay->palette();
    palette.setColor(QPalette::Window, background);
    overlay->setPalette(palette);
}

void VerificationView::localize()
{
    setTitle(Keys::uploadIdPhoto());
    govermendIDBtn_->setTitle(Keys::choose(), Qt::white, 14, 18);
    promoBtn_->setTitle(Keys::choose(), Qt::white, 14, 18);
    uploadBtn_->setTitle(Keys::upload(), Qt::white, 14, 18);
    // The document's field names the file once one is chosen.
    govermendIDLbl_->setText(chosenFileName_.isEmpty() ? Keys::governmentId() : chosenFileName_);
    // The spoken name stays the document's label even while the field shows a file name. The
    // choose and promotion buttons carry the same title, so their spoken names below are what
    // tells them apart.
    govermendIDLbl_->setAccessibleName(Keys::governmentId());
    promoCodeLbl_->renamePlaceholder(Keys::promoCode());
    promoCodeLbl_->setAccessibleName(Keys::promoCode());
    govermendIDBtn_->setAccessibleName(Keys::governmentId());
    promoBtn_->setAccessibleName(Keys::promoCode());
    uploadBtn_->setAccessibleName(Keys::upload());
    explanationLbl_->setText(Keys::possibleImageFormats());
    showStatus();
}

void VerificationView::resizeEvent(QResizeEvent* event)
{
    SettingContainerView::resizeEvent(event);
    // QRect::bottom() is the last row inside the rect, so one is added to get the edge: a strip at
    // y 0 with height 30 has bottom 29, and the parts start from 30.
    const VerificationBoxFrames frames =
        VerificationBoxFrames::place(size(), topHeaderView()->geometry().bottom() + 1);
    govermendIDLbl_->setGeometry(frames.documentField);
    govermendIDBtn_->setGeometry(frames.chooseButton);
    promoBtn_->setGeometry(frames.promoButton);
    promoCodeLbl_->setGeometry(frames.promoField);
    uploadBtn_->setGeometry(frames.uploadButton);
    explanationLbl_->setGeometry(frames.explanation);
    overlayLbl_->setGeometry(frames.overlay);
    // The overlay has to lie above the fields and buttons to cover them.
    overlayLbl_->raise();
}

void VerificationView::showStatus()
{
    const std::optional<tessaly::User>& user = tessaly::UserManager::shared().currentUser();
    // With nobody logged in the status counts as unverified, which hides the overlay and leaves
    // the buttons enabled.
    const tessaly::GovernmentStatus status = user ? user->governmentStatus : tessaly::GovernmentStatus::unverified;
    overlayLbl_->setText(tessaly::name(status));
    const bool covered = status != tessaly::GovernmentStatus::unverified;
    overlayLbl_->setVisible(covered);
    // The overlay only covers the buttons on screen; disabling them takes them out of use for the
    // keyboard as well.
    for (Button* button : {govermendIDBtn_, promoBtn_, uploadBtn_})
        button->setEnabled(!covered);
}

void VerificationView::chooseImage()
{
    ImageFileChooser::open(this, QString(), [this](const QString& path) { imageFileChosen(path); });
}

void VerificationView::imageFileChosen(const QString& path)
{
    chosenFileName_ = QFileInfo(path).fileName();
    govermendIDLbl_->setText(chosenFileName_);
    // The size on disk is tested before reading, so a huge file is turned away without being
    // loaded. The cap itself passes: 10,485,760 bytes go on, one byte more gets the message.
    if (QFileInfo(path).size() > maxFileBytes) {
        AccountMessage::show(Keys::error(), tessaly::clean(QStringLiteral("TEXT.IMAGETOOLARGE")), this);
        return;
    }
    // The cap goes along with the read too, since the file can change after its size was taken.
    const std::optional<QByteArray> bytes = ImageFileChooser::readCapped(path, maxFileBytes);
    if (!bytes)
        return;
    // Decoding serves as the test that the bytes are an image; the QImage is then dropped and the
    // file's own bytes are kept, not a re-encoded copy.
    QImage image;
    if (!image.loadFromData(*bytes)) {
        AccountMessage::show(Keys::error(), tessaly::clean(QStringLiteral("TEXT.NOTANIMAGE")), this);
        return;
    }
    imageData_ = bytes;
}

void VerificationView::upload()
{
    if (!imageData_) {
        AccountMessage::show(Keys::error(), tessaly::clean(QStringLiteral("TEXT.PICKIMAGEFIRST")), this);
        return;
    }
    emit governmentIdChosen(*imageData_);
}

// The code goes out exactly as typed, blank or with spaces, so whoever takes the signal has to
// expect that.
void VerificationView::checkPromoCode()
{
    emit promoCodeEntered(promoCodeLbl_->text());
}

} // namespace varnel
