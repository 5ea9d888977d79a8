#include "app/table/PlayerNotePopupView.h"

#include "app/controls/Button.h"
#include "app/controls/FillingImage.h"
#include "app/controls/LabelText.h"
#include "app/controls/PopupBackgroundView.h"
#include "app/controls/SkinImages.h"
#include "app/controls/ViewLayer.h"
#include "app/table/ColorNotesCell.h"
#include "engine/account/UserManager.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/NotificationCenter.h"
#include "engine/foundation/NotificationNames.h"
#include "engine/foundation/ServerText.h"

#include <QEvent>
#include <QScrollArea>

namespace varnel {

namespace {

LabelText* label(const QString& text, const QFont& font, QWidget* parent)
{
    auto* made = new LabelText(text, parent);
    made->setFont(font);
    return made;
}

Button* pictureButton(const std::optional<QPixmap>& picture, const QString& name, QWidget* parent)
{
    auto* button = new Button(parent);
    button->setTitle(QString(), Qt::white, 11);
    button->setBgImage(picture);
    button->setAccessibleName(name);
    return button;
}

} // namespace

PlayerNotePopupView::PlayerNotePopupView(QSizeF popupSize, QWidget* parent)
    : OstrelPopup(popupSize, parent)
    , container_(new QScrollArea(containerView()))
    , swatchesView_(new QWidget)
    , playerColorNotesLabel_(label(QStringLiteral("Color"), tessaly::Fonts::customFont(14), containerView()))
    , playerNoteAboveName_(label(QStringLiteral("Note:"), tessaly::Fonts::customFont(14), containerView()))
    , avatarImageView_(new AspectFillImage(SkinImages::pixmap(tessaly::ThemedImages::defaultAvatar()), this))
    , playerNameLabel_(label(QString(), tessaly::Fonts::customBoldFont(12), containerView()))
    , playerRealName_(label(QString(), tessaly::Fonts::customBoldFont(12), containerView()))
    , playerNoteDescription_(new LabelText(containerView()))
    , editCollectionViewButton_(pictureButton(SkinImages::pixmap(tessaly::ThemedImages::editMacNoteColor()),
                                              QStringLiteral("Choose colour"), containerView()))
    , editBtn_(pictureButton(SkinImages::pixmap(tessaly::ThemedImages::macEditNote()), QStringLiteral("Edit note"),
                             containerView()))
    , closeBtn_(new Button(containerView()))
    , resetButton_(new Button(containerView()))
{
    setObjectName(QStringLiteral("playerNotePopup"));
    setAccessibleName(QStringLiteral("Player note"));
    addListener(tessaly::NotificationNames::skinSettingChange, [this](const tessaly::Notification&) { updatePlayerNote(); });

    ViewLayer::setCornerRadius(avatarImageView_, 24);
    avatarImageView_->hide();
    playerNameLabel_->setAlignment(Qt::AlignCenter);
    playerRealName_->setAlignment(Qt::AlignCenter);
    playerNoteDescription_->setFont(tessaly::Fonts::customFont(14));
    playerNoteDescription_->setMaximumNumberOfLines(4);
    playerNoteDescription_->setWordWrap(true);
    playerNoteDescription_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    playerNoteDescription_->setTextColor(Qt::white);
    playerNoteDescription_->setTextFormat(Qt::PlainText);

    container_->setFrameShape(QFrame::NoFrame);
    container_->setAccessibleName(QStringLiteral("Colours"));
    container_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    container_->setWidget(swatchesView_);
    container_->setWidgetResizable(false);
    container_->viewport()->setAutoFillBackground(false);
    swatchesView_->setAutoFillBackground(false);
    for (int index = 0; index < colorCount; ++index) {
        auto* swatch = new ColorNotesCell(swatchesView_);
        swatch->setColorIndex(index);
        swatch->onClick = [this](int clicked) { swatchClicked(clicked); };
        swatches_.append(swatch);
    }

    editCollectionViewButton_->setActionHandler([this] { editCollectionViewTapped(); });
    editBtn_->setActionHandler([this] { editTapped(); });
    resetButton_->setTitle(QStringLiteral("Clear All"), Qt::white, 15, 18);
    resetButton_->setBgImage(SkinImages::ctaMain());
    resetButton_->setActionHandler([this] { clearTapped(); });
    closeBtn_->setMainImage(SkinImages::pixmap(tessaly::ThemedImages::popupClose()));
    closeBtn_->setTitle(QString(), Qt::white, 11);
    closeBtn_->setAccessibleName(QStringLiteral("Close"));
    closeBtn_->setActionHandler([this] { hide(); });

    containerView()->installEventFilter(this);
    place();
    reloadColors();
}

void PlayerNotePopupView::setSelectedIndex(int index)
{
    selectedIndex_ = index >= 0 && index < colorCount ? index : 0;
    reloadColors();
}

QString PlayerNotePopupView::noteText() const
{
    if (!player_)
        return QString();
    const auto& user = tessaly::UserManager::shared().currentUser();
    const QString note = user ? user->preferences.getNoteForPlayerID(player_->id) : QString();
    return note.isEmpty() ? QStringLiteral("No player note.") : note;
}

void PlayerNotePopupView::show(QWidget* host)
{
    if (!player_)
        return;
    playerRealName_->setText(tessaly::isolatedServerText(player_->realName));
    playerRealName_->setAccessibleName(tessaly::plainServerText(player_->realName));
    playerNoteDescription_->setText(noteText());
    playerNameLabel_->setText(tessaly::isolatedServerText(player_->name));
    playerNameLabel_->setAccessibleName(tessaly::plainServerText(player_->name));
    avatarImageView_->show();
    OstrelPopup::show(host);
    placeAvatar();
}

void PlayerNotePopupView::hide()
{
    OstrelPopup::hide();
    if (isEditingColors_) {
        isEditingColors_ = false;
        reloadColors();
    }
}

void PlayerNotePopupView::editTapped()
{
    if (auto edit = onEditTapped)
        edit();
}

void PlayerNotePopupView::clearTapped()
{
    if (player_)
        emit notesCleared(player_->id);
    selectedIndex_ = 0;
    playerNoteDescription_->setText(noteText());
    reloadColors();
    if (auto cleared = onClearTapped)
        cleared();
}

void PlayerNotePopupView::editCollectionViewTapped()
{
    isEditingColors_ = !isEditingColors_;
    reloadColors();
}

void PlayerNotePopupView::updatePlayerNote()
{
    playerNoteDescription_->setText(noteText());
}

void PlayerNotePopupView::swatchClicked(int index)
{
    if (!isEditingColors_) {
        reloadColors();
        return;
    }
    selectedIndex_ = index;
    tessaly::postNotification(tessaly::NotificationNames::skinSettingChange);
    if (player_)
        emit colorPicked(player_->id, selectedIndex_);
    // The choice stays open with the new colour marked.
    reloadColors();
}

QList<ColorNotesCell*> PlayerNotePopupView::visibleSwatches() const
{
    if (isEditingColors_)
        return swatches_;
    // The one swatch of the closed choice shows the current colour.
    return {swatches_.first()};
}

void PlayerNotePopupView::reloadColors()
{
    // The open grid lies over the note.
    playerNoteAboveName_->setVisible(!isEditingColors_);
    playerNoteDescription_->setVisible(!isEditingColors_);
    const int columns = qMax(1, container_->width() / swatchSide);
    for (int index = 0; index < colorCount; ++index) {
        ColorNotesCell* swatch = swatches_.at(index);
        const bool shown = isEditingColors_ || index == 0;
        swatch->setVisible(shown);
        if (!shown)
            continue;
        swatch->setColorIndex(isEditingColors_ ? index : selectedIndex_);
        swatch->setSelectedColor(isEditingColors_ && index == selectedIndex_);
        swatch->applySelection();
        swatch->setGeometry((index % columns) * swatchSide, (index / columns) * swatchSide, swatchSide, swatchSide);
    }
    const int shownCount = isEditingColors_ ? colorCount : 1;
    const int rows = (shownCount + columns - 1) / columns;
    swatchesView_->resize(columns * swatchSide, rows * swatchSide);
}

bool PlayerNotePopupView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == containerView() && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        placeAvatar();
    return OstrelPopup::eventFilter(watched, event);
}

void PlayerNotePopupView::placeAvatar()
{
    // Half above the box: a child of the popup, since the box clips its own.
    const QRect box = containerView()->geometry();
    avatarImageView_->setGeometry(box.center().x() - 24 + 1, box.top() - 24, 48, 48);
    avatarImageView_->raise();
}

void PlayerNotePopupView::place()
{
    const int width = qRound(popupSize().width());
    const int height = qRound(popupSize().height());
    const QRect clear(width - 10 - 76, height - 4 - 36, 76, 36);
    resetButton_->setGeometry(clear);
    playerNameLabel_->setGeometry(0, 24 + 2, width, 22);
    playerRealName_->setGeometry(0, playerNameLabel_->geometry().bottom() + 1 + 2, width, 22);
    const int colorTop = playerRealName_->geometry().top();
    playerColorNotesLabel_->setGeometry(12, colorTop, 60, 22);
    playerColorNotesLabel_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const int listTop = playerRealName_->geometry().bottom() + 1;
    container_->setGeometry(12, listTop, width - 80 - 12, qMax(0, clear.top() - listTop));
    editCollectionViewButton_->setGeometry(clear.right() + 1 - 38, listTop, 38, 38);
    editBtn_->setGeometry(editCollectionViewButton_->x(), editCollectionViewButton_->geometry().bottom() + 1 + 4, 38, 38);
    playerNoteAboveName_->setGeometry(12, editBtn_->y(), 60, 20);
    playerNoteAboveName_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const int noteTop = playerNoteAboveName_->geometry().bottom() + 1;
    playerNoteDescription_->setGeometry(12, noteTop, clear.left() - 12, qMax(0, height - 4 - noteTop));
    closeBtn_->setGeometry(width - 8 - 28, 8, 28, 28);
}

} // namespace varnel
