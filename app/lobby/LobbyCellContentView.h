#pragma once

#include "app/controls/BaseView.h"
#include "engine/lobby/LobbyGameModel.h"

#include <QList>

#include <functional>
#include <optional>

class QLabel;

namespace varnel {

// The column-title row above the lobby list: the titles of the game model's
// columns at the widths the rows use; a click on a title reports the order it
// sorts by, and the title of the active order is drawn in the accent colour.
class LobbyCellContentView : public BaseView {
    Q_OBJECT
public:
    explicit LobbyCellContentView(QWidget* parent = nullptr);

    std::optional<tessaly::LobbyGameModel> gameMode() const { return gameMode_; }
    void setGameMode(tessaly::LobbyGameModel model);
    // The raw value of the active order's plain case; nothing for none.
    std::optional<int> activeLabelTag() const { return activeLabelTag_; }
    void setActiveLabelTag(std::optional<int> tag);

    // Receives the tag of a clicked title.
    void setOnSelectFilter(std::function<void(int tag)> handler) { onSelectFilter_ = std::move(handler); }

    // The titles again, in the current language.
    void refreshHeader();
    QLabel* title(int column) const { return titles_.value(column); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();

    QList<QLabel*> titles_;
    std::optional<tessaly::LobbyGameModel> gameMode_;
    std::optional<int> activeLabelTag_;
    std::function<void(int)> onSelectFilter_;
};

} // namespace varnel
