#pragma once

#include <QLabel>

#include <functional>

namespace varnel {

// A plain image that runs tapAction when clicked; no pressed look.
class PokerImageView : public QLabel {
    Q_OBJECT
public:
    explicit PokerImageView(QWidget* parent = nullptr);

    void setTapAction(std::function<void()> action) { tapAction_ = std::move(action); }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> tapAction_;
};

} // namespace varnel
