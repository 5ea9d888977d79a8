#pragma once

#include "app/controls/ClickAbsorbView.h"

#include <QAbstractButton>
#include <QPointer>
#include <QSizeF>

#include <functional>

namespace varnel {

class PopupBackgroundView;

// The base of every popup: a layer dimmed to black 0.6 over the whole host
// view that swallows the pointer, and in its middle a box of a fixed size
// (containerView) that holds the content. show() fades in while the box grows
// from 0.6; hide() fades out while it shrinks to 0.5, then takes the popup
// out of sight. Return clicks the default button; Escape hides the popup (or
// runs the escape handler when one is set). A screen reader finds it as a
// dialog, named by its accessible name and described by its accessible
// description (the question it asks); the keyboard goes into it as it shows
// and back to where it was when it goes. Fading in, the box takes the
// pointer and the keyboard at once; fading out, not at all.
class OstrelPopup : public ClickAbsorbView {
    Q_OBJECT
public:
    explicit OstrelPopup(QSizeF popupSize, QWidget* parent = nullptr);

    PopupBackgroundView* containerView() const { return containerView_; }
    QSizeF popupSize() const { return popupSize_; }
    // Read when the box is first placed; later changes do not move it.
    void setPopupSize(QSizeF size) { popupSize_ = size; }
    // A popup that changes its content in place takes the new box size at
    // once, centred again.
    void resizeBox(QSizeF size);
    bool isShowing() const { return isShowing_; }

    // Covers host and animates in; nothing while already showing.
    virtual void show(QWidget* host);
    // Animates out, then removes the popup; it can be shown again.
    virtual void hide();
    // Re-centres the box.
    void handleRotation();

    void setDefaultButton(QAbstractButton* button) { defaultButton_ = button; }
    QAbstractButton* defaultButton() const { return defaultButton_; }
    // What Escape does instead of hide().
    void setEscapeHandler(std::function<void()> handler) { escapeHandler_ = std::move(handler); }

signals:
    // The popup has been taken out after hide().
    void removed();

protected:
    // First show only: puts the box into the popup and dims the popup.
    virtual void setupView();
    void removeAfterHide();
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // While showing, Tab cycles through the popup's own controls only: the
    // views under the dimmed layer are out of reach.
    bool focusNextPrevChild(bool next) override;

private:
    void placeBox();
    // The default button, else the first control the keyboard reaches.
    QWidget* firstFocus() const;
    QList<QWidget*> focusChain() const;
    void setContentLive(bool live);

    // The control that had the keyboard before the popup showed: it gets it
    // back, so that a reader is not left nowhere after the answer.
    QPointer<QWidget> focusBefore_;
    PopupBackgroundView* containerView_;
    QSizeF popupSize_;
    QSizeF placedSize_;
    bool isShowing_ = false;
    bool boxPlaced_ = false;
    QPointer<QAbstractButton> defaultButton_;
    std::function<void()> escapeHandler_;
};

} // namespace varnel
