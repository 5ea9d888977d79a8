#pragma once

#include "app/controls/LobbySubView.h"
#include "engine/lobby/LobbyTable.h"

#include <QSet>
#include <QStringList>

class QListView;

namespace tessaly {
class MixTableRotation;
struct Notification;
}

namespace varnel {

class FiveLabelView;
class LabelText;
class PanelRowsModel;

// The rotation of a mixed-game cash table: one row per game with variant,
// limit, blinds, ante and bring-in, and how many hands each lasts. Hidden for
// every other entry.
class MixTablePreviewView : public LobbySubView {
    Q_OBJECT
public:
    explicit MixTablePreviewView(QWidget* parent = nullptr);

    const tessaly::LobbyTablePtr& table() const { return table_; }
    void setTable(tessaly::LobbyTablePtr table) { table_ = std::move(table); }
    // Shows the entry's rotation, asking the server for it when it is
    // missing (once while the answer is on its way).
    void updateView();
    void localize() override;

    FiveLabelView* headerRow() const { return headerRow_; }
    LabelText* rotationLabel() const { return rotationLabel_; }
    QListView* tableView() const { return tableView_; }
    PanelRowsModel* rotationModel() const { return rotationModel_; }

    // The five texts of step `index` of a rotation, amounts divided by the
    // multiplier.
    static QStringList rowTexts(const tessaly::MixTableRotation& step, int index, qint64 multiplier);
    // "-" for nothing, else the amount with at least one decimal ("1.0").
    static QString fractionText(qint64 units, qint64 multiplier);

signals:
    // The table's rotation is not known yet: its details are wanted, once
    // per table while the answer is on the way.
    void detailsWanted(qint64 tableID);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void detailsArrived(const tessaly::Notification& notification);

    FiveLabelView* headerRow_;
    LabelText* rotationLabel_;
    QListView* tableView_;
    PanelRowsModel* rotationModel_;
    tessaly::LobbyTablePtr table_;
    QSet<qint64> requested_;
};

} // namespace varnel
