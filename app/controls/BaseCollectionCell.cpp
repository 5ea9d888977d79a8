/*
 * Hands the parent to QWidget and adds nothing else.
 */
#include "app/controls/BaseCollectionCell.h"

namespace varnel {

BaseCollectionCell::BaseCollectionCell(QWidget* parent)
    : QWidget(parent)
{
}

} // namespace varnel
