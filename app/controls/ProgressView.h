#pragma once

#include "app/controls/BaseView.h"

#include <optional>

namespace tessaly {
class PlayerLevelStatus;
}

namespace varnel {

// A horizontal bar on a grey track: the player's progress towards the next
// loyalty level in the level's colour.
class ProgressView : public BaseView {
    Q_OBJECT
public:
    explicit ProgressView(QWidget* parent = nullptr);

    BaseView* progressBar() const { return progressBar_; }
    // The status's whole percentage in its level's colour.
    void setProgress(const tessaly::PlayerLevelStatus& status);
    // progress: a whole percentage, not limited (above 100 the bar runs past
    // the end of the track).
    void setProgress(qint64 progress, const QColor& currentColor);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();

    BaseView* progressBar_;
    std::optional<double> fraction_;
};

} // namespace varnel
