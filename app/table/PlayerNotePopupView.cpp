/*
 * Builds, fills and lays out a popup with a player's names, note and colour swatches. Two fields
 * decide what the colour part shows: isEditingColors_ opens the grid and selectedIndex_ is the
 * current colour; code that changes either calls reloadColors() to bring the items in line. The
 * first swatch has two jobs, the current colour while the grid is closed and colour 0 while it is
 * open. setPlayer() must come before show(), which does nothing without a player. Picks and
 * clearing go out as signals, and the note is read back from the current user's preferences.
 */
#include "app/table/PlayerNotePopupView.h"

#include "app/controls/ButtonItem.h"
#include "app/controls/ImageItem.h"
#include "app/controls/LabelText.h"
#include "app/controls/SkinImages.h"
#include "app/controls/TextItem.h"
#include "app/table/ColorNotesCell.h"
#include "engine/account/UserManager.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/NotificationCenter.h"
#include "engine/foundation/NotificationNames.h"
#include "engine/foundation/ServerText.h"

#include <algorithm>

namespace varnel {

namespace {

constexpr int avatarSide = 48;

// Labels wrap within their place, as the popup's labels did.
std::unique_ptr<TextItem> label(const QString& text, const QFont& font, Qt::Alignment alignment,
                                const QColor& colour = LabelText::textLookColour())
{
    // Qt::TextWordWrap is a text flag and no alignment, so the two are joined as integers and
    // turned back with fromInt().
    auto made = std::make_unique<TextItem>(colour, Qt::Alignment::fromInt(int(alignment) | Qt::TextWordWrap));
    made->setFont(font);
    made->setText(text);
    return made;
}

std::unique_ptr<ButtonItem> pictureButton(const std::optional<QPixmap>& picture)
{
    auto button = std::make_unique<ButtonItem>();
    button->setTitle(QString(), Qt::white, 11);
    button->setImage(picture);
    return button;
}

// The swatches' place, read by a screen reader as the group of colours.
class Swatches final : public PaintedItem {
public:
    Swatches()
    {
        setAccessibleRole(QAccessible::Grouping);
    }
    // Draws nothing, as the swatches are items of their own. This one gives them a named group and
    // holds the rectangle that reloadColors() lays the grid out in.
    void paint(QPainter&) const override {}
};

// The player's picture filling a circle.
class Avatar final : public ImageItem {
public:
    Avatar() : ImageItem(Qt::KeepAspectRatioByExpanding)
    {
        setImage(SkinImages::pixmap(tessaly::ThemedImages::defaultAvatar()));
    }
    void paint(QPainter& painter) const override
    {
        if (image())
            draw(painter, rect().toAlignedRect(), *image(), Qt::KeepAspectRatioByExpanding, avatarSide / 2);
    }
};

// The "Clear All" button's place in a box of that size: the lower right
// corner.
QRect clearRect(const QSize& box)
{
    // In a 300 by 230 box this starts at 214, 190, which leaves 10 free at the right and 4 below.
    return QRect(box.width() - 10 - 76, box.height() - 4 - 36, 76, 36);
}

// Under the names: the swatches, the edit buttons at their right.
constexpr int listTop = 72;

} // namespace

PlayerNotePopupView::PlayerNotePopupView(ItemCanvas& canvas, int z, QSizeF popupSize, QObject* parent)
    : CanvasPopup(canvas, popupSize, z, parent)
    , playerColorNotesLabel_(addToBox(label(QString(), tessaly::Fonts::customFont(14),
                                            Qt::AlignLeft | Qt::AlignVCenter)))
    , playerNoteAboveName_(addToBox(label(QString(), tessaly::Fonts::customFont(14),
                                          Qt::AlignLeft | Qt::AlignVCenter)))
    , playerNameLabel_(addToBox(label(QString(), tessaly::Fonts::customBoldFont(12), Qt::AlignCenter)))
    , playerRealName_(addToBox(label(QString(), tessaly::Fonts::customBoldFont(12), Qt::AlignCenter)))
    , playerNoteDescription_(
          addToBox(label(QString(), tessaly::Fonts::customFont(14), Qt::AlignLeft | Qt::AlignTop, Qt::white)))
    , container_(addToBox(std::make_unique<Swatches>()))
{
    setObjectName(QStringLiteral("playerNotePopup"));
    // swatchClicked() posts this same notification, so a colour picked here also leads back to
    // updatePlayerNote().
    addListener(tessaly::NotificationNames::skinSettingChange, [this](const tessaly::Notification&) { updatePlayerNote(); });

    for (int index = 0; index < colorCount; ++index) {
        auto* swatch = addToBox(std::make_unique<ColorNotesCell>());
        swatch->setColorIndex(index);
        // A swatch passes on the colour it shows, which for the first one is selectedIndex_ while
        // the grid is closed.
        swatch->onClick = [this](int clicked) { swatchClicked(clicked); };
        swatches_.append(swatch);
    }
    editCollectionViewButton_ = addToBox(pictureButton(SkinImages::pixmap(tessaly::ThemedImages::editMacNoteColor())));
    editBtn_ = addToBox(pictureButton(SkinImages::pixmap(tessaly::ThemedImages::macEditNote())));
    closeBtn_ = addToBox(std::make_unique<ButtonItem>());
    resetButton_ = addToBox(std::make_unique<ButtonItem>());
    // Half above the box, over everything in it.
    avatarImageView_ = addToBox(std::make_unique<Avatar>());

    editCollectionViewButton_->setPressAction([this] { editCollectionViewTapped(); });
    editBtn_->setPressAction([this] { editTapped(); });
    resetButton_->setImage(SkinImages::ctaMain());
    resetButton_->setPressAction([this] { clearTapped(); });
    closeBtn_->setMainImage(SkinImages::pixmap(tessaly::ThemedImages::popupClose()));
    closeBtn_->setTitle(QString(), Qt::white, 11);
    closeBtn_->setPressAction([this] { hide(); });
    // The keyboard starts on Close: a Return or a Space meant for the table
    // must not pick a colour or clear the notes.
    setDefaultItem(closeBtn_);
    setEscapeHandler([this] { hide(); });

    // Both calls use the items without a null check, so they come after the last one is made.
    localize();
    reloadColors();
}

void PlayerNotePopupView::localize()
{
    setAccessibleName(tessaly::LocalizationKeys::playerNote());
    playerColorNotesLabel_->setText(tessaly::LocalizationKeys::noteColour());
    playerNoteAboveName_->setText(tessaly::LocalizationKeys::noteHeading());
    container_->setAccessibleName(tessaly::LocalizationKeys::colours());
    editCollectionViewButton_->setAccessibleName(tessaly::LocalizationKeys::chooseColour());
    editBtn_->setAccessibleName(tessaly::LocalizationKeys::editNote());
    resetButton_->setTitle(tessaly::LocalizationKeys::clearAll(), Qt::white, 15);
    closeBtn_->setAccessibleName(tessaly::LocalizationKeys::close());
    if (player_)
        playerNoteDescription_->setText(noteText());
}

PlayerNotePopupView::~PlayerNotePopupView() = default;

void PlayerNotePopupView::setSelectedIndex(int index)
{
    // Anything outside 0 to 11 becomes 0, so -1, the value for no tag, shows the first colour.
    selectedIndex_ = index >= 0 && index < colorCount ? index : 0;
    reloadColors();
}

QString PlayerNotePopupView::noteText() const
{
    if (!player_)
        return QString();
    const auto& user = tessaly::UserManager::shared().currentUser();
    // Without a logged-in user the note counts as empty, and the line for no note is shown.
    const QString note = user ? user->preferences.getNoteForPlayerID(player_->id) : QString();
    return note.isEmpty() ? tessaly::LocalizationKeys::noPlayerNote() : note;
}

void PlayerNotePopupView::show()
{
    if (!player_)
        return;
    playerRealName_->setText(tessaly::isolatedServerText(player_->realName));
    playerRealName_->setAccessibleName(tessaly::plainServerText(player_->realName));
    playerNoteDescription_->setText(noteText());
    playerNameLabel_->setText(tessaly::isolatedServerText(player_->name));
    playerNameLabel_->setAccessibleName(tessaly::plainServerText(player_->name));
    CanvasPopup::show();
    // Shown again for another player while it fades in.
    retake();
}

void PlayerNotePopupView::hide()
{
    CanvasPopup::hide();
    // With the grid open, the first swatch stands for colour 0; the reload gives it the current
    // colour again.
    if (isEditingColors_) {
        isEditingColors_ = false;
        reloadColors();
    }
}

void PlayerNotePopupView::editTapped()
{
    // The function is copied before the call, so the handler may replace onEditTapped while it
    // runs.
    if (auto edit = onEditTapped)
        edit();
}

void PlayerNotePopupView::clearTapped()
{
    // The signal goes out before the note is read again, so a directly connected slot that removes
    // the note has done so by the time noteText() runs.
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
    retake();
}

void PlayerNotePopupView::swatchClicked(int index)
{
    // With the grid closed the swatch is only a display: a click on it picks nothing, and the
    // choice is opened by its own button.
    if (!isEditingColors_) {
        reloadColors();
        return;
    }
    // Stored before the notification and the signal, so a listener that asks for selectedIndex()
    // gets the new colour.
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

bool PlayerNotePopupView::showsWithGroup(const PaintedItem& item) const
{
    // The open grid lies over the note.
    if (&item == playerNoteAboveName_ || &item == playerNoteDescription_)
        return !isEditingColors_;
    // The first swatch is left out because it shows in both states; the other eleven show only
    // while the grid is open.
    if (&item != swatches_.first()) {
        for (const ColorNotesCell* swatch : swatches_)
            if (&item == swatch)
                return isEditingColors_;
    }
    return CanvasPopup::showsWithGroup(item);
}

QRect PlayerNotePopupView::swatchesRect(const QSize& box)
{
    // A 300 by 230 box gives 208 by 118 at 12, 72: 80 are kept free at the right for the edit
    // buttons, and the height ends where the Clear All button starts. A very low box gives height
    // 0, not a negative one.
    return QRect(12, listTop, box.width() - 80 - 12, std::max(0, clearRect(box).top() - listTop));
}

int PlayerNotePopupView::columns() const
{
    // A width of 208 holds 5 swatches of 40. The lower limit of 1 matters because reloadColors()
    // divides by this number.
    return std::max(1, swatchesRect(boxSize().toSize()).width() / swatchSide);
}

void PlayerNotePopupView::reloadColors()
{
    for (PaintedItem* item : {static_cast<PaintedItem*>(playerNoteAboveName_), static_cast<PaintedItem*>(playerNoteDescription_)})
        item->setVisible(isShowing() && showsWithGroup(*item));
    const int columns = this->columns();
    // Read from the item, so layoutBox() must have placed container_ before the swatches can land
    // correctly.
    const QRect grid = container_->rect().toAlignedRect();
    for (int index = 0; index < colorCount; ++index) {
        ColorNotesCell* swatch = swatches_.at(index);
        const bool shown = isEditingColors_ || index == 0;
        swatch->setVisible(isShowing() && shown);
        // Hidden swatches keep their old place; they are laid out again when the grid opens.
        if (!shown)
            continue;
        swatch->setColorIndex(isEditingColors_ ? index : selectedIndex_);
        swatch->setSelectedColor(isEditingColors_ && index == selectedIndex_);
        swatch->applySelection();
        // The grid's place cuts the rows that do not fit in it.
        swatch->setRect(QRect(grid.left() + (index % columns) * swatchSide, grid.top() + (index / columns) * swatchSide,
                              swatchSide, swatchSide));
        // With 5 columns, index 7 lies in column 2 of row 1, 80 right of and 40 below the grid's
        // corner. Twelve colours then need 3 rows, 120 high, so a place 118 high cuts 2 pixels off
        // the last row.
        swatch->setClip(grid);
    }
    retake();
}

void PlayerNotePopupView::layoutBox(const QRect& box)
{
    const QSize size = box.size();
    // Most rectangles below are worked out from a corner at 0, 0 and then shifted by this point to
    // where the box lies on the canvas.
    const QPoint at = box.topLeft();
    const QRect clear = clearRect(size);
    resetButton_->setRect(clear.translated(at));
    playerNameLabel_->setRect(QRect(0, 24 + 2, size.width(), 22).translated(at));
    playerRealName_->setRect(QRect(0, 24 + 2 + 22 + 2, size.width(), 22).translated(at));
    // The same height as the real name's row, whose centred text shares the line with this label
    // at the left.
    const int colorTop = 24 + 2 + 22 + 2;
    playerColorNotesLabel_->setRect(QRect(12, colorTop, 60, 22).translated(at));
    container_->setRect(swatchesRect(size).translated(at));
    // QRect::right() is the last pixel inside, one less than left plus width, hence the + 1. In a
    // 300-wide box the button starts at 252 and ends flush with Clear All at 290.
    const QRect chooseColour(clear.right() + 1 - 38, listTop, 38, 38);
    editCollectionViewButton_->setRect(chooseColour.translated(at));
    // bottom() needs the same + 1: the upper button covers 72 to 109, and with a gap of 4 this one
    // starts at 114.
    const QRect edit(chooseColour.left(), chooseColour.bottom() + 1 + 4, 38, 38);
    editBtn_->setRect(edit.translated(at));
    playerNoteAboveName_->setRect(QRect(12, edit.top(), 60, 20).translated(at));
    const int noteTop = edit.top() + 20;
    // In a 300 by 230 box the note starts at 12, 134 and is 202 wide and 92 high, so it stops
    // where Clear All begins, at 214. The limit of 0 keeps a low box from giving a negative
    // height.
    playerNoteDescription_->setRect(
        QRect(12, noteTop, clear.left() - 12, std::max(0, size.height() - 4 - noteTop)).translated(at));
    closeBtn_->setRect(QRect(size.width() - 8 - 28, 8, 28, 28).translated(at));
    // Taken straight from box, so it needs no shift. For an even width center() lies one pixel
    // left of the middle, hence the + 1: a 300-wide box at 0 has its centre at 149, and the
    // picture runs from 126 up to 174.
    avatarImageView_->setRect(
        QRect(box.center().x() - avatarSide / 2 + 1, box.top() - avatarSide / 2, avatarSide, avatarSide));
    // Last, because the swatches are placed from the rectangle container_ was given above.
    reloadColors();
}

} // namespace varnel
