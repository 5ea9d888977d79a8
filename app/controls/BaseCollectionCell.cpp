#include "app/controls/BaseCollectionCell.h"

namespace varnel {

BaseCollectionCell::BaseCollectionCell(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

} // namespace varnel
