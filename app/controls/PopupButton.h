#pragma once

#include <QComboBox>
#include <QFont>
#include <QString>

namespace varnel {

class BaseView;

// A drop-down list; addArrow() puts the skin's up-down arrow in a small box
// at its right edge (once). A choice longer than the button is drawn smaller
// until it fits; one still too long at the smallest size shows its start and
// an ellipsis.
class PopupButton : public QComboBox {
    Q_OBJECT
public:
    explicit PopupButton(QWidget* parent = nullptr);

    bool hasArrow() const { return hasArrow_; }
    void addArrow();
    BaseView* arrowBox() const { return arrowBox_; }

    struct Fitted {
        QFont font;
        QString text;
    };
    // The choice as drawn in width: in the font, or smaller by half points
    // down to minimumShare of its size, and elided only past that.
    static Fitted fitted(const QFont& font, const QString& text, int width);
    static constexpr qreal minimumShare = 0.7;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void placeArrow();

    bool hasArrow_ = false;
    BaseView* arrowBox_ = nullptr;
};

} // namespace varnel
