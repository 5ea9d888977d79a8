#pragma once

#include "app/controls/BaseView.h"

#include <QFont>
#include <QList>

class QHBoxLayout;

namespace varnel {

class LabelText;

// A pill of numbered cells (the per-draw counts of a seat in draw games), the
// current one in red. The owner sets values and activeIndex, then calls
// reloadLabels(). With no values the view is invisible.
class ContainerLabelView : public BaseView {
    Q_OBJECT
public:
    explicit ContainerLabelView(QWidget* parent = nullptr);

    void setValues(const QList<int>& values) { values_ = values; }
    const QList<int>& values() const { return values_; }
    void setActiveIndex(int index) { activeIndex_ = index; }
    int activeIndex() const { return activeIndex_; }
    void setCellFont(const QFont& font) { font_ = font; }

    void reloadLabels();
    QList<LabelText*> cells() const;

    static QColor activeColor() { return {195, 0, 30}; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QHBoxLayout* labelStack_;
    QFont font_;
    int activeIndex_ = -1;
    QList<int> values_;
};

} // namespace varnel
