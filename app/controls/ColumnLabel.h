#pragma once

#include "app/controls/LabelText.h"

namespace varnel {

// The label of one column of a label row (a list's header): it keeps its
// whole text, for the reader and for text(), and shows what fits its
// width: the lines ColumnText gives, two at most, one where it does not
// wrap.
class ColumnLabel : public LabelText {
    Q_OBJECT
public:
    using LabelText::LabelText;

    QStringList shownLines() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace varnel
