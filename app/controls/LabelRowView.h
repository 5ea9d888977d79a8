#pragma once

#include "app/controls/BaseView.h"
#include "app/controls/LabelColumns.h"

#include <QList>

#include <functional>

namespace varnel {

class LabelText;

// A row of white labels laid out as the columns of a list row (or of the
// header over a list), by LabelColumns. Each label's tag is its column; it
// shows its column number until the owner sets its text.
class LabelRowView : public BaseView {
    Q_OBJECT
public:
    LabelRowView(LabelRowKind kind, QWidget* parent = nullptr);

    const QList<LabelText*>& labels() const { return labels_; }
    LabelRowKind kind() const { return kind_; }
    // The texts of the columns in order; extra texts are ignored.
    void setTexts(const QStringList& texts);
    QStringList texts() const;
    // The texts of a header, set now and again at each change of language.
    void setHeaderTexts(std::function<QStringList()> texts);
    void localize() override;

protected:
    void setKind(LabelRowKind kind);
    // The one-point black rule under a header row.
    void addHeaderRule();
    void resizeEvent(QResizeEvent* event) override;
    void placeLabels();

private:
    LabelRowKind kind_;
    QList<LabelText*> labels_;
    std::function<QStringList()> headerTexts_;
};

} // namespace varnel
