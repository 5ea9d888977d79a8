#pragma once

#include <QAbstractButton>

#include <functional>

namespace varnel {

// One box of the pre-action strip: the skin's themed button image, a check
// box and a label. A click (or Space) flips it, then runs buttonTap; owners
// that change the state directly call setChecked and it redraws.
class PreBetButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit PreBetButton(const QString& label, QWidget* parent = nullptr);

    bool isChecked() const { return QAbstractButton::isChecked(); }
    // Redraws the box; no buttonTap.
    void setChecked(bool checked);
    void setLabel(const QString& label);
    void setLabelSize(qreal pointSize);
    // Takes the themed background again.
    void themeChange();

    std::function<void()> buttonTap;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal labelSize_ = 12;
};

} // namespace varnel
