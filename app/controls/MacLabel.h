#pragma once

#include <QLabel>

namespace varnel {

// The text line of every screen: plain text (never interpreted as markup, so
// a server's text shows as it is, once isolatedServerText has kept its
// direction to itself), vertically centred, clear background, the
// regular font at 16 in the skin's text colour. Clicks pass through to the
// view behind it. Tag -1 until the owner numbers it.
class MacLabel : public QLabel {
    Q_OBJECT
public:
    explicit MacLabel(QWidget* parent = nullptr);

    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    QColor textColor() const;
    void setTextColor(const QColor& color);
    // Clear unless set.
    QColor backgroundColor() const;
    void setBackgroundColor(const QColor& color);
    // 0: unlimited.
    int maximumNumberOfLines() const { return maximumLines_; }
    void setMaximumNumberOfLines(int lines);

    // Shows text as it is on a label that names a control for a reader (its
    // buddy), where "&" would otherwise mark a shortcut and vanish.
    void setBuddyText(const QString& text);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

private:
    int capped(int height) const;

    int tag_ = -1;
    int maximumLines_ = 0;
};

} // namespace varnel
