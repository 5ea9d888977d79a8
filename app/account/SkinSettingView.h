#pragma once

#include "app/controls/BaseView.h"
#include "engine/foundation/IndexPath.h"

#include <QList>

class QScrollArea;

namespace varnel {

class GameModeButton;
class SectionTitleView;
class SkinControllerDataSource;
class SkinPreviewView;
class SkinSettingItem;

// The table-theme screen: thumbnails of the designs by section with a live
// preview beside them, and, when the skin offers themes, a second page for
// choosing a whole theme. Every change (and the set-up) posts
// skinSettingChange so that open tables redraw.
class SkinSettingView : public BaseView {
    Q_OBJECT
public:
    static constexpr int configurationPage = 0;
    static constexpr int themePage = 1;

    explicit SkinSettingView(QWidget* parent = nullptr);

    SkinControllerDataSource& dataSource() const { return dataSource_; }
    SkinPreviewView* previe() const { return previe_; }
    QScrollArea* scrollView() const { return scrollView_; }
    const QList<GameModeButton*>& segmentButtons() const { return segmentButtons_; }
    int selectedSegmentControlIndex() const { return selectedSegmentControlIndex_; }

    // The thumbnail shown for an index path; null when there is none.
    SkinSettingItem* item(const tessaly::IndexPath& indexPath) const;
    // The headers shown, in order.
    QList<SectionTitleView*> headers() const;

    // Reads the page and the choices from what is stored and shows them, as
    // the set-up does: a new login shows that player's.
    void loadChoices();
    void selectSegment(int value);
    // A click on the thumbnail at indexPath.
    void didSelectItem(const tessaly::IndexPath& indexPath);
    void localize() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildSegmentButtons();
    void showSegmentSelection();
    void reloadData();
    void layoutCollection();
    void updatePreview();

    bool onThemePage() const { return selectedSegmentControlIndex_ != configurationPage; }
    int numberOfSections() const;
    int numberOfItems(int section) const;
    QString headerTitle(int section) const;

    SkinControllerDataSource& dataSource_;
    QScrollArea* scrollView_;
    BaseView* collection_;
    SkinPreviewView* previe_;
    QList<GameModeButton*> segmentButtons_;
    int selectedSegmentControlIndex_ = configurationPage;

    struct Section {
        SectionTitleView* header;
        QList<SkinSettingItem*> items;
    };
    QList<Section> sections_;
};

} // namespace varnel
