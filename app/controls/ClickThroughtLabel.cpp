/*
 * The empty handler leaves the press accepted, so Qt does not offer it to the parent.
 */
#include "app/controls/ClickThroughtLabel.h"

namespace varnel {

void ClickThroughtLabel::mousePressEvent(QMouseEvent*) {}

} // namespace varnel
