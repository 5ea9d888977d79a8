#pragma once

#include "app/controls/OstrelPopup.h"
#include "engine/account/PlayerLevelStatus.h"
#include "engine/foundation/Currency.h"

#include <QColor>
#include <QString>

#include <optional>

namespace varnel {

class Button;
class LabelText;
class LobbyFeatureButton;
class ProgressView;

// The figures of the rank panel for one loyalty status, in its currency.
struct RankFigures {
    QString levelName;
    QColor levelColor;
    QString rakePaid;
    QString rakebackEarned;
    // "10.0 %"
    QString rakebackLevel;
    QString rakeRequired;
    // The next level's name and its percentage on a line of their own.
    QString nextRank;
    QColor nextRankColor;
    QString progress;

    static RankFigures of(const tessaly::PlayerLevelStatus& status, const tessaly::Currency& currency);
    // The shortest text that reads back to value, always with a decimal part.
    static QString percentText(double value);
};

// The player's loyalty rank in the current currency: the level in its
// colour, rake paid, rakeback earned and its rate, the rake that keeps the
// level, the next level, and the progress towards it. It reads the engine
// when updateRankInfo() runs (after each showing) and sends nothing.
class RankView : public OstrelPopup {
    Q_OBJECT
public:
    explicit RankView(QSizeF popupSize, QWidget* parent = nullptr);

    LabelText* yourCurrentRankLbl() const { return yourCurrentRankLbl_; }
    LabelText* unrankedLbl() const { return unrankedLbl_; }
    LabelText* rakePaidLbl() const { return rakePaidLbl_; }
    LabelText* rakebackEarnedLbl() const { return rakebackEarnedLbl_; }
    LabelText* rakebackLevelLbl() const { return rakebackLevelLbl_; }
    LabelText* rakeRequiredToKeepRankLbl() const { return rakeRequiredToKeepRankLbl_; }
    LabelText* nextRankLbl() const { return nextRankLbl_; }
    ProgressView* rakeBackView() const { return rakeBackView_; }
    LabelText* rakeBackProgressLbl() const { return rakeBackProgressLbl_; }
    LobbyFeatureButton* howItWorksButton() const { return howItWorksButton_; }
    LabelText* valuesShownInRealtimeLbl() const { return valuesShownInRealtimeLbl_; }
    Button* closeButton() const { return closeButton_; }

    // Fills the panel from the status of the current currency; without one
    // the panel keeps what it shows.
    void updateRankInfo();
    // Its words again in the language chosen, kept or shown.
    void localize() override;
    // One value line: the title and ": " in white, the value in color.
    static void valueText(LabelText* label, const QString& title, const QString& value, const QColor& color);

protected:
    void setupView() override;

private:
    void openHelpPage();
    void placeContents();

    LabelText* yourCurrentRankLbl_;
    LabelText* unrankedLbl_;
    LabelText* rakePaidLbl_;
    LabelText* rakebackEarnedLbl_;
    LabelText* rakebackLevelLbl_;
    LabelText* rakeRequiredToKeepRankLbl_;
    LabelText* nextRankLbl_;
    ProgressView* rakeBackView_;
    LabelText* rakeBackProgressLbl_;
    LobbyFeatureButton* howItWorksButton_;
    LabelText* valuesShownInRealtimeLbl_;
    Button* closeButton_;
};

} // namespace varnel
