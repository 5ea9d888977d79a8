#pragma once

#include "app/controls/OstrelPopup.h"
#include "engine/lobby/Player.h"

#include <QList>

#include <functional>
#include <optional>

class QScrollArea;

namespace varnel {

class AspectFillImage;
class Button;
class ColorNotesCell;
class LabelText;

// Another player's note and colour tag, shown when the player's seat is
// clicked. The note is read from the logged-in user's preferences each time
// it is shown; the colour tag shown is selectedIndex. A picked colour and
// "Clear All" are reported at once (colorPicked, notesCleared) for the
// owner to send; editing the note is the owner's (onEditTapped).
class PlayerNotePopupView : public OstrelPopup {
    Q_OBJECT
public:
    static constexpr int colorCount = 12;
    static constexpr int swatchSide = 40;

    explicit PlayerNotePopupView(QSizeF popupSize = QSizeF(300, 230), QWidget* parent = nullptr);

    std::function<void()> onClearTapped;
    std::function<void()> onEditTapped;

    const std::optional<tessaly::Player>& player() const { return player_; }
    void setPlayer(std::optional<tessaly::Player> player) { player_ = std::move(player); }
    int selectedIndex() const { return selectedIndex_; }
    void setSelectedIndex(int index);
    bool isEditingColors() const { return isEditingColors_; }

    // Nothing without a player; otherwise fills the texts and shows.
    void show(QWidget* host) override;
    // Also closes an open colour choice, so the next show starts with one swatch.
    void hide() override;
    // The note to show: "No player note." when the user keeps none.
    QString noteText() const;

    void editTapped();
    void clearTapped();
    void editCollectionViewTapped();
    void updatePlayerNote();

signals:
    // The player's colour tag became index (-1: no tag at all).
    void colorPicked(qint64 playerID, int index);
    // "Clear All": the player's note goes, and his tag with it.
    void notesCleared(qint64 playerID);

public:
    LabelText* playerNameLabel() const { return playerNameLabel_; }
    LabelText* playerRealName() const { return playerRealName_; }
    LabelText* playerNoteDescription() const { return playerNoteDescription_; }
    LabelText* playerNoteAboveName() const { return playerNoteAboveName_; }
    Button* editCollectionViewButton() const { return editCollectionViewButton_; }
    Button* editBtn() const { return editBtn_; }
    Button* closeBtn() const { return closeBtn_; }
    Button* resetButton() const { return resetButton_; }
    // The swatches shown now: twelve while choosing, else the current one.
    QList<ColorNotesCell*> visibleSwatches() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void reloadColors();
    void swatchClicked(int index);
    void place();
    void placeAvatar();

    QScrollArea* container_;
    QWidget* swatchesView_;
    QList<ColorNotesCell*> swatches_;
    LabelText* playerColorNotesLabel_;
    LabelText* playerNoteAboveName_;
    AspectFillImage* avatarImageView_;
    LabelText* playerNameLabel_;
    LabelText* playerRealName_;
    LabelText* playerNoteDescription_;
    Button* editCollectionViewButton_;
    Button* editBtn_;
    Button* closeBtn_;
    Button* resetButton_;
    bool isEditingColors_ = false;
    int selectedIndex_ = 0;
    std::optional<tessaly::Player> player_;
};

} // namespace varnel
