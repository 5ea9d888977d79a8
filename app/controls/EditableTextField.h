#pragma once

#include <QColor>
#include <QFont>
#include <QLineEdit>
#include <QList>

namespace varnel {

// One piece of a field's hint, drawn in its own font and colour.
struct PlaceholderRun {
    QString text;
    QFont font;
    QColor color;
    friend bool operator==(const PlaceholderRun&, const PlaceholderRun&) = default;
};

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
    // A hint in several looks (a title, a red mark, a smaller note), drawn
    // on one baseline in place of the plain one, which becomes the pieces'
    // text (the field's name, and what placeholderText() reads) and is no
    // longer drawn itself.
    void setAttributedPlaceholder(const QList<PlaceholderRun>& runs);
    const QList<PlaceholderRun>& attributedPlaceholder() const { return placeholderRuns_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect hintRect();
    void paintAttributedPlaceholder(QPainter& painter, const QRect& contents) const;

    int tag_ = -1;
    QColor backgroundColor_{Qt::transparent};
    QList<PlaceholderRun> placeholderRuns_;
};

} // namespace varnel
