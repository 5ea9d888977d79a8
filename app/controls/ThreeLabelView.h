#pragma once

#include "app/controls/BaseView.h"

#include <QList>

namespace varnel {

class LabelText;

// A row of three equal labels (the tournament players and prizes lists). The
// labels show "0", "1" and "2" until the owner sets their texts.
class ThreeLabelView : public BaseView {
    Q_OBJECT
public:
    explicit ThreeLabelView(QWidget* parent = nullptr);

    const QList<LabelText*>& labels() const { return labels_; }
    // Makes the labels, once.
    void setup();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutLabels();

    QList<LabelText*> labels_;
    bool addedLabels_ = false;
};

} // namespace varnel
