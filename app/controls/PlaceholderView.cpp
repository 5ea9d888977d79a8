#include "app/controls/PlaceholderView.h"

#include "app/controls/SkinPalette.h"
#include "engine/foundation/Colors.h"

#include <QLabel>
#include <QVBoxLayout>

namespace varnel {

PlaceholderView::PlaceholderView(const QString& title, QWidget* parent) : BaseView(parent)
{
    // The skin's dark background, so a stand-in never shows a black window.
    setBackgroundColor(tessaly::Colors::greyDarkBg());
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(title, this);
    label->setPalette(SkinPalette::over(label->palette(), tessaly::Colors::greyDarkBg()));
    label->setObjectName(QStringLiteral("placeholderTitle"));
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
}

} // namespace varnel
