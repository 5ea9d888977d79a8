#pragma once

#include "app/controls/LabelRowView.h"

namespace varnel {

// Five columns: the default widths, a narrow first column, or a wide first
// column with compact single-line texts (which wins when both are set).
class FiveLabelView : public LabelRowView {
    Q_OBJECT
public:
    explicit FiveLabelView(QWidget* parent = nullptr);

    bool useFirstSmall() const { return useFirstSmall_; }
    void setUseFirstSmall(bool value) { useFirstSmall_ = value; }
    bool useFirstBig() const { return useFirstBig_; }
    void setUseFirstBig(bool value) { useFirstBig_ = value; }
    // The fractions of the chosen widths; the fifth column runs to the edge.
    QList<double> columnWidths() const { return LabelColumns::fractions(currentKind()); }
    // Applies the chosen widths (and the compact look); any number of times.
    void layoutLabels();

private:
    LabelRowKind currentKind() const;

    bool useFirstSmall_ = false;
    bool useFirstBig_ = false;
};

} // namespace varnel
