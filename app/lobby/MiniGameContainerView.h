#pragma once

#include "app/controls/BaseView.h"

#include <QList>

namespace varnel {

class AspectFillImage;
class LabelText;
class MiniPlayerCell;

// The lobby's miniature table: the table picture, the buy-in range in its
// middle and ten seat cells around it, placed as the table window places its
// seats.
class MiniGameContainerView : public BaseView {
    Q_OBJECT
public:
    explicit MiniGameContainerView(QWidget* parent = nullptr);

    // One per cell position a to j.
    const QList<MiniPlayerCell*>& playerCells() const { return playerCells_; }
    LabelText* centerLabel() const { return centerLabel_; }
    // "Buy in range" over the range text.
    void setBuyInRange(const QString& range);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QList<MiniPlayerCell*> playerCells_;
    LabelText* centerLabel_;
    AspectFillImage* backgroundImageView_;
};

} // namespace varnel
