#pragma once

#include <QAbstractButton>

namespace varnel {

class BaseView;
class LabelText;

// One section of the header's section selector: its title, underlined and
// in the highlight colour while selected. A screen reader hears a page tab,
// which its press or toggle action clicks.
class LobbyOptionsSettingsCell : public QAbstractButton {
    Q_OBJECT
public:
    explicit LobbyOptionsSettingsCell(QWidget* parent = nullptr);

    LabelText* titleLabel() const { return titleLabel_; }
    BaseView* bottomSeparator() const { return bottomSeparator_; }

    bool isSelected() const { return isChecked(); }
    void setSelected(bool selected);
    // The hover look paints the title in the highlight colour.
    void setTitleColor(const QColor& color);

    static QColor highlightedTitleColor();
    static QColor normalTitleColor();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void restyle();
    void place();

    LabelText* titleLabel_;
    BaseView* bottomSeparator_;
};

} // namespace varnel
