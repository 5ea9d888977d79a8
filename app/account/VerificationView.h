#pragma once

#include "app/controls/SettingContainerView.h"

#include <QByteArray>

#include <optional>

namespace varnel {

class Button;
class CoolEditableTextField;
class LabelText;

// The identity box of the settings panel: a photograph of an identity
// document (any image, size-capped and checked to be one) uploaded to the
// server, and a promotion code to check. The account's verification state
// covers the box while it is anything but unverified.
class VerificationView : public SettingContainerView {
    Q_OBJECT
public:
    static constexpr qint64 maxFileBytes = 10 * 1024 * 1024;

    explicit VerificationView(QWidget* parent = nullptr);

    CoolEditableTextField* govermendIDLbl() const { return govermendIDLbl_; }
    CoolEditableTextField* promoCodeLbl() const { return promoCodeLbl_; }
    LabelText* explanationLbl() const { return explanationLbl_; }
    Button* govermendIDBtn() const { return govermendIDBtn_; }
    Button* promoBtn() const { return promoBtn_; }
    Button* uploadBtn() const { return uploadBtn_; }
    LabelText* overlayLbl() const { return overlayLbl_; }
    const std::optional<QByteArray>& imageData() const { return imageData_; }

    void chooseImage();
    // The chooser's answer: the name is shown; the bytes are kept only when
    // they are an image within the size cap.
    void imageFileChosen(const QString& path);
    void upload();
    void checkPromoCode();
    void showStatus();
    void localize() override;
    // The state overlay's look, shared with the phone box.
    static void styleOverlay(LabelText* overlay, const QColor& textColor);

signals:
    // The picked image of the player's identity document, to upload.
    void governmentIdChosen(const QByteArray& image);
    void promoCodeEntered(const QString& code);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    CoolEditableTextField* govermendIDLbl_;
    CoolEditableTextField* promoCodeLbl_;
    LabelText* explanationLbl_;
    Button* govermendIDBtn_;
    Button* promoBtn_;
    Button* uploadBtn_;
    LabelText* overlayLbl_;
    std::optional<QByteArray> imageData_;
    QString chosenFileName_;
};

} // namespace varnel
