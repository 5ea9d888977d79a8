#pragma once

#include "app/controls/OstrelPopup.h"
#include "engine/foundation/CasinoInfo.h"

#include <functional>

class QListView;

namespace varnel {

class Button;
class CasinoListModel;

// The casino games the server offers, one tile each with the game's logo
// (or its name), in a popup. A double-click hands the game to the owner and
// closes the popup; the popup opens nothing itself.
class CasinoMacView : public OstrelPopup {
    Q_OBJECT
public:
    explicit CasinoMacView(QSizeF popupSize = QSizeF(300, 420), QWidget* parent = nullptr);

    void setOnSelectedItem(std::function<void(const tessaly::CasinoInfo&)> action) { onSelectedItem_ = std::move(action); }
    // Reads the server's list again: it may have come after the popup was made.
    void show(QWidget* host) override;

    int selectedRow() const { return selectedRow_; }
    void handleDoubleClickTable();

    QListView* table() const { return table_; }
    CasinoListModel* model() const { return model_; }
    Button* closeButton() const { return closeButton_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QListView* table_;
    CasinoListModel* model_;
    Button* closeButton_;
    std::function<void(const tessaly::CasinoInfo&)> onSelectedItem_;
    int selectedRow_ = -1;
};

} // namespace varnel
