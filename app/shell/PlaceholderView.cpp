/*
 * Fills the view with one centred label through a layout, so the title stays in the middle when
 * the view is resized.
 */
#include "app/shell/PlaceholderView.h"

#include <QLabel>
#include <QVBoxLayout>

namespace varnel {

PlaceholderView::PlaceholderView(const QString& title, QWidget* parent) : BaseView(parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(title, this);
    label->setObjectName(QStringLiteral("placeholderTitle"));
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
}

} // namespace varnel
