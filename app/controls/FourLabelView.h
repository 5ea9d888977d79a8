#pragma once

#include "app/controls/LabelRowView.h"

namespace varnel {

// Four columns, inset with gaps, or edge to edge when stretched. The choice
// is read at the row's first layout and kept from then on.
class FourLabelView : public LabelRowView {
    Q_OBJECT
public:
    explicit FourLabelView(QWidget* parent = nullptr);

    bool stretchLabelsToEdges() const { return stretch_; }
    void setStretchLabelsToEdges(bool stretch) { stretch_ = stretch; }
    bool setupConstraints() const { return setupConstraints_; }
    void setTexts(const QString& first, const QString& second, const QString& third, const QString& fourth);
    using LabelRowView::setTexts;
    // The header of the tournament tables list: "#", players, low, high.
    void setAsHeader();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void fixColumns();

    bool stretch_ = false;
    bool setupConstraints_ = false;
};

} // namespace varnel
