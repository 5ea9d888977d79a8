/*
 * Keeps one child label for each column of a row and lets LabelColumns decide how they are aligned
 * and where they sit. The constructor creates the labels once; a later change of kind only
 * realigns them and places them again, and a resize only places them. Header texts come from a
 * stored function that runs again whenever localize is called.
 */
#include "app/controls/LabelRowView.h"

#include "app/controls/ColumnLabel.h"

#include <utility>

namespace varnel {

LabelRowView::LabelRowView(LabelRowKind kind, QWidget* parent)
    : BaseView(parent), kind_(kind)
{
    const int count = LabelColumns::count(kind);
    for (int index = 0; index < count; ++index) {
        auto* label = new ColumnLabel(QString::number(index), this);
        label->setTextColor(Qt::white);
        label->setTag(index);
        labels_.append(label);
    }
    setKind(kind);
}

void LabelRowView::setKind(LabelRowKind kind)
{
    kind_ = kind;
    for (int index = 0; index < labels_.size(); ++index)
        labels_[index]->setAlignment(LabelColumns::alignment(kind, index));
    placeLabels();
}

void LabelRowView::setTexts(const QStringList& texts)
{
    // Stops at the shorter list, so labels without a new text keep what they showed: two texts for
    // three columns leave the third label alone.
    for (int index = 0; index < labels_.size() && index < texts.size(); ++index) {
        labels_[index]->setText(texts.at(index));
        labels_[index]->setAccessibleName(texts.at(index));
    }
}

QStringList LabelRowView::texts() const
{
    QStringList shown;
    for (const LabelText* label : labels_)
        shown << label->text();
    return shown;
}

void LabelRowView::setHeaderTexts(std::function<QStringList()> texts)
{
    headerTexts_ = std::move(texts);
    localize();
}

void LabelRowView::localize()
{
    if (headerTexts_)
        setTexts(headerTexts_());
}

void LabelRowView::addHeaderRule()
{
    BaseView::addBlackBackground(this);
}

void LabelRowView::placeLabels()
{
    const QList<QRect> columns = LabelColumns::rects(kind_, size());
    for (int index = 0; index < labels_.size() && index < columns.size(); ++index)
        labels_[index]->setGeometry(columns.at(index));
}

void LabelRowView::resizeEvent(QResizeEvent* event)
{
    BaseView::resizeEvent(event);
    placeLabels();
}

} // namespace varnel
