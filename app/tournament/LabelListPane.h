#pragma once

#include "app/controls/LabelColumns.h"

#include <QPointer>
#include <QWidget>

class QListView;

namespace varnel {

class LabelRowDelegate;
class LabelRowsModel;

// One list of the tournament window: a header row over a list of label rows
// (a model of plain texts, painted by the shared column geometry).
class LabelListPane : public QWidget {
    Q_OBJECT
public:
    LabelListPane(int columns, LabelRowKind kind, const QString& accessibleName, QWidget* parent = nullptr);

    LabelRowsModel* model() const { return model_; }
    QListView* list() const { return list_; }
    LabelRowDelegate* delegate() const { return delegate_; }
    QWidget* header() const { return header_; }
    // What a screen reader names the list.
    void setListName(const QString& name);
    // Takes the header (deleting an earlier one).
    void setHeader(QWidget* header);
    void setHeaderHeight(int height) { headerHeight_ = height; }
    // Replaces the painter of the rows.
    void setDelegate(LabelRowDelegate* delegate);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    LabelRowsModel* model_;
    QListView* list_;
    LabelRowDelegate* delegate_;
    QPointer<QWidget> header_;
    int headerHeight_ = 40;
};

} // namespace varnel
