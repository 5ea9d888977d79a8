#pragma once

#include "app/controls/TopHeaderView.h"

#include <QList>
#include <QPointer>
#include <QStringList>

class QAbstractButton;
class QButtonGroup;
class QComboBox;

namespace varnel {

class Button;
class CasinoMacView;
class LabelText;
class LobbyFeatureButton;
class LobbyOptionsSettingsCell;
class LobbySelectionDelegate;

// The strip across the top of the main window: the section selector (lobby,
// cashier when the operator has one, settings, table theme), the window
// tiling and hand-history buttons, the bonus and tickets buttons with the
// rakeback notice, and the help menu over the version. It reports the chosen
// section to its delegate and the feature buttons through its signals, and
// never switches tabs or shows panels itself.
class LobbyTopHeader : public TopHeaderView {
    Q_OBJECT
public:
    explicit LobbyTopHeader(QWidget* parent = nullptr);

    LobbySelectionDelegate* delegate() const { return delegate_; }
    void setDelegate(LobbySelectionDelegate* delegate) { delegate_ = delegate; }

    // The localisation keys of the sections, in tab order.
    static QStringList sectionKeys();
    int currentSelectedIndex() const { return currentSelectedIndex_; }
    // Selects the section without telling the delegate.
    void selectItem(int index);
    QAbstractButton* item(int index) const;
    LobbyOptionsSettingsCell* cell(int index) const;

    // Hover feedback for a point in this view's coordinates.
    void updateHover(const QPoint& point);

    LobbyFeatureButton* resizeButtonView() const { return resizeButtonView_; }
    LobbyFeatureButton* replayerButtonView() const { return replayerButtonView_; }
    Button* rakebackButton() const { return rakebackButton_; }
    Button* ticketsButton() const { return ticketsButton_; }
    // Only when the skin lists casino links.
    Button* casinoButton() const { return casinoButton_; }
    CasinoMacView* casinoView() const { return casinoView_; }
    void openCasino();
    LabelText* rakebackAvailableLabel() const { return rakebackAvailableLabel_; }
    QComboBox* helpActionButton() const { return helpActionButton_; }
    LabelText* versionNumLabel() const { return versionNumLabel_; }

    // The width a section's title takes in the selector.
    static int itemWidth(const QString& title);

    void localize() override;
    void updateRakebackLabel();

signals:
    void resizeRequested();
    void handHistoryRequested();
    void rakebackRequested();
    void ticketsRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void buildSections();
    void configureFeatureButtons();
    void styleRakeback();
    void nameCasinoAndRakeback();
    void place();
    void valueChangedForPopupButton(int index);

    LobbySelectionDelegate* delegate_ = nullptr;
    BaseView* optionsCollectionView_;
    QButtonGroup* group_;
    QList<LobbyOptionsSettingsCell*> cells_;
    LabelText* versionNumLabel_;
    LobbyFeatureButton* resizeButtonView_;
    LobbyFeatureButton* replayerButtonView_;
    Button* rakebackButton_;
    Button* ticketsButton_;
    QComboBox* helpActionButton_ = nullptr;
    Button* casinoButton_ = nullptr;
    CasinoMacView* casinoView_;
    LabelText* rakebackAvailableLabel_;
    int currentSelectedIndex_ = 0;
    QPointer<LobbyOptionsSettingsCell> hoveredCell_;
};

} // namespace varnel
