#pragma once

#include "app/controls/CanvasPopup.h"
#include "engine/lobby/Player.h"

#include <QList>

#include <functional>
#include <optional>

namespace varnel {

class ButtonItem;
class ColorNotesCell;
class ImageItem;
class TextItem;

// Another player's note and colour tag, shown when the player's seat is
// clicked, painted by the table's canvas. The note is read from the
// logged-in user's preferences each time it is shown; the colour tag shown
// is selectedIndex. A picked colour and "Clear All" are reported at once
// (colorPicked, notesCleared) for the owner to send; editing the note is
// the owner's (onEditTapped).
class PlayerNotePopupView : public CanvasPopup {
    Q_OBJECT
public:
    static constexpr int colorCount = 12;
    static constexpr int swatchSide = 40;

    PlayerNotePopupView(ItemCanvas& canvas, int z, QSizeF popupSize = QSizeF(300, 230), QObject* parent = nullptr);
    ~PlayerNotePopupView() override;

    std::function<void()> onClearTapped;
    std::function<void()> onEditTapped;

    const std::optional<tessaly::Player>& player() const { return player_; }
    void setPlayer(std::optional<tessaly::Player> player) { player_ = std::move(player); }
    int selectedIndex() const { return selectedIndex_; }
    void setSelectedIndex(int index);
    bool isEditingColors() const { return isEditingColors_; }

    // Nothing without a player; otherwise fills the texts and shows.
    void show();
    // Also closes an open colour choice, so the next show starts with one
    // swatch; Escape hides it so too.
    void hide();
    // The note to show, or a line saying the user keeps none.
    QString noteText() const;

    void editTapped();
    void clearTapped();
    void editCollectionViewTapped();
    void updatePlayerNote();
    // Every fixed text and name again in the language chosen.
    void localize() override;

    TextItem* playerNameLabel() const { return playerNameLabel_; }
    TextItem* playerRealName() const { return playerRealName_; }
    TextItem* playerNoteDescription() const { return playerNoteDescription_; }
    TextItem* playerNoteAboveName() const { return playerNoteAboveName_; }
    TextItem* playerColorNotesLabel() const { return playerColorNotesLabel_; }
    ImageItem* avatar() const { return avatarImageView_; }
    ButtonItem* editCollectionViewButton() const { return editCollectionViewButton_; }
    ButtonItem* editBtn() const { return editBtn_; }
    ButtonItem* closeBtn() const { return closeBtn_; }
    ButtonItem* resetButton() const { return resetButton_; }
    // The swatches shown now: twelve while choosing, else the current one.
    QList<ColorNotesCell*> visibleSwatches() const;

    // Where the swatches lie in a box of that size: a grid of swatchSide
    // squares, as many columns as fit, under the real name and left of the
    // edit buttons.
    static QRect swatchesRect(const QSize& box);

signals:
    // The player's colour tag became index (-1: no tag at all).
    void colorPicked(qint64 playerID, int index);
    // "Clear All": the player's note goes, and his tag with it.
    void notesCleared(qint64 playerID);

protected:
    void layoutBox(const QRect& box) override;
    bool showsWithGroup(const PaintedItem& item) const override;

private:
    void reloadColors();
    void swatchClicked(int index);
    int columns() const;

    TextItem* playerColorNotesLabel_;
    TextItem* playerNoteAboveName_;
    TextItem* playerNameLabel_;
    TextItem* playerRealName_;
    TextItem* playerNoteDescription_;
    PaintedItem* container_;
    QList<ColorNotesCell*> swatches_;
    ButtonItem* editCollectionViewButton_;
    ButtonItem* editBtn_;
    ButtonItem* closeBtn_;
    ButtonItem* resetButton_;
    ImageItem* avatarImageView_;
    bool isEditingColors_ = false;
    int selectedIndex_ = 0;
    std::optional<tessaly::Player> player_;
};

} // namespace varnel
