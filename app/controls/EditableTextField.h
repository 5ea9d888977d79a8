#pragma once

#include <QColor>
#include <QLineEdit>

namespace varnel {

// The base of the application's inputs: a frameless line edit drawn over a
// background colour with the view's layer look (rounding, border), text
// starting 14 points in and centred vertically, tag -1 until numbered. The
// standard editing shortcuts are the line edit's own.
class EditableTextField : public QLineEdit {
    Q_OBJECT
public:
    explicit EditableTextField(QWidget* parent = nullptr);

    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    QColor backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(const QColor& color);
    void setTextColor(const QColor& color);
    void setPlaceholderColor(const QColor& color);
    // The screens' fields have no label beside them: the placeholder is what
    // names the field, to a screen reader too, unless a name was given.
    void setPlaceholderText(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int tag_ = -1;
    QColor backgroundColor_{Qt::transparent};
};

} // namespace varnel
