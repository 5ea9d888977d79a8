/*
 * Lays out a four-label row whose stretch choice is fixed by the first resize or show event,
 * whichever comes first; later changes to the flag do not move the columns.
 */
#include "app/controls/FourLabelView.h"

#include "engine/foundation/LocalizationKeys.h"

namespace varnel {

using tessaly::LocalizationKeys;

FourLabelView::FourLabelView(QWidget* parent)
    : LabelRowView(LabelRowKind::four, parent)
{
}

void FourLabelView::setTexts(const QString& first, const QString& second, const QString& third, const QString& fourth)
{
    LabelRowView::setTexts({first, second, third, fourth});
}

void FourLabelView::setAsHeader()
{
    addHeaderRule();
    // Passed as a function, so the localized words are looked up whenever it is called.
    setHeaderTexts(
        [] { return QStringList{QStringLiteral("#"), LocalizationKeys::players(), LocalizationKeys::low(), LocalizationKeys::high()}; });
}

void FourLabelView::fixColumns()
{
    if (setupConstraints_)
        return;
    setupConstraints_ = true;
    setKind(stretch_ ? LabelRowKind::fourStretched : LabelRowKind::four);
}

void FourLabelView::resizeEvent(QResizeEvent* event)
{
    // Runs before the base handler, so the column kind is already chosen when the base class
    // handles the new size.
    fixColumns();
    LabelRowView::resizeEvent(event);
}

void FourLabelView::showEvent(QShowEvent* event)
{
    fixColumns();
    LabelRowView::showEvent(event);
}

} // namespace varnel
