/*
 * Shows a player's level, rake figures and progress towards the next rank for the current
 * currency. RankFigures::of turns the raw status into ready texts and colours, updateRankInfo puts
 * them into the labels, and placeContents then measures the labels and arranges them. That order
 * matters, because positions follow from text sizes. The constructor leaves the figures blank;
 * localize and updateRankInfo fill them in.
 */
#include "app/cashier/RankView.h"

#include "app/controls/Button.h"
#include "app/controls/LabelText.h"
#include "app/controls/LobbyFeatureButton.h"
#include "app/controls/PopupBackgroundView.h"
#include "app/controls/ProgressView.h"
#include "app/controls/SkinImages.h"
#include "app/controls/SkinPalette.h"
#include "engine/account/CurrencyManager.h"
#include "engine/account/UserManager.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/LinkOpener.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/Skin.h"

#include <QLocale>

namespace varnel {

namespace {

using Keys = tessaly::LocalizationKeys;

// One line of a title and its value; the rake and next-rank lines break
// where their texts do, never elsewhere.
LabelText* valueLabel(QWidget* parent)
{
    auto* label = new LabelText(QString(), parent);
    // valueText hands over HTML spans, which must be read as markup for title and value to have
    // different colours.
    label->setTextFormat(Qt::RichText);
    label->setFont(tessaly::Fonts::customFont(14));
    label->setWordWrap(false);
    label->setMaximumNumberOfLines(0);
    return label;
}

QString money(qint64 units, const tessaly::Currency& currency)
{
    // Amounts are whole units: 12345 with a multiplier of 100 becomes 123.45. A multiplier of 0 or
    // less would make the division meaningless, so the units are then shown undivided.
    const double whole = currency.multiplier > 0 ? double(units) / double(currency.multiplier) : double(units);
    return tessaly::CurrencyManager::showValueForFloat(whole, true, false, true, currency);
}

} // namespace

QString RankFigures::percentText(double value)
{
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    // A whole number gets a decimal so that percentages look alike: 5 becomes "5.0" while 12.5
    // stays "12.5". Texts with an exponent, infinity or not-a-number are left alone, as ".0" would
    // spoil them.
    if (!text.contains(u'.') && !text.contains(u'e') && !text.contains(u"inf") && !text.contains(u"nan"))
        text += QStringLiteral(".0");
    return text;
}

// Touches no widget, so the texts can be worked out without a panel. The amounts are all scaled by
// the one currency given, which must be the one the status belongs to.
RankFigures RankFigures::of(const tessaly::PlayerLevelStatus& status, const tessaly::Currency& currency)
{
    RankFigures figures;
    figures.levelName = status.currentLevelString();
    figures.levelColor = status.currentColor();
    figures.rakePaid = money(status.amountRakebackPaid, currency);
    figures.rakebackEarned = money(status.totalRakebackEarned, currency);
    figures.rakebackLevel = percentText(status.rewardPercentage) + QStringLiteral(" %");
    figures.rakeRequired = money(status.currentLevelAmount, currency);
    // The leading line break puts the rank's name under the title; valueText turns it into a break
    // in the markup. A reward of 10 ends the line with "(10.0 %)".
    figures.nextRank = u'\n' + tessaly::nextLevelString(status.level) + QStringLiteral(" (") +
                       percentText(status.rewardPercentageNextLevel) + QStringLiteral(" %)");
    figures.nextRankColor = tessaly::nextLevelColor(status.level);
    figures.progress = money(status.playerRankCurrentLevelEarned(), currency);
    return figures;
}

RankView::RankView(QSizeF popupSize, QWidget* parent)
    : OstrelPopup(popupSize, parent),
      yourCurrentRankLbl_(new LabelText(QString(), containerView())),
      unrankedLbl_(new LabelText(QString(), containerView())),
      rakePaidLbl_(valueLabel(containerView())),
      rakebackEarnedLbl_(valueLabel(containerView())),
      rakebackLevelLbl_(valueLabel(containerView())),
      rakeRequiredToKeepRankLbl_(valueLabel(containerView())),
      nextRankLbl_(valueLabel(containerView())),
      rakeBackView_(new ProgressView(containerView())),
      rakeBackProgressLbl_(valueLabel(containerView())),
      howItWorksButton_(new LobbyFeatureButton(containerView())),
      valuesShownInRealtimeLbl_(new LabelText(QString(), containerView())),
      closeButton_(new Button(containerView()))
{
    setObjectName(QStringLiteral("rankPanel"));
    unrankedLbl_->setFont(tessaly::Fonts::customFont(20));
    valuesShownInRealtimeLbl_->setFont(tessaly::Fonts::customFont(12));
    for (LabelText* label : {yourCurrentRankLbl_, unrankedLbl_, valuesShownInRealtimeLbl_})
        label->setWordWrap(false);
    rakeBackProgressLbl_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    closeButton_->setObjectName(QStringLiteral("closeButton"));
    closeButton_->setBgImage(SkinImages::ctaMain());
    closeButton_->setImage(SkinImages::ctaMain());
    closeButton_->setActionHandler([this] { hide(); });
    setDefaultButton(closeButton_);

    howItWorksButton_->setObjectName(QStringLiteral("howItWorksButton"));
    // Sets up the icon and the action without a caption; updateRankInfo configures the button
    // again with its text.
    howItWorksButton_->configure(QString(), SkinImages::named(QStringLiteral("info")),
                                 SkinPalette::featureTextColor(), [this] { openHelpPage(); });
    closeButton_->setAttributedTitle(tessaly::LocalizationKeys::closeLabel(), tessaly::Fonts::customFont(14), Qt::white);
}

void RankView::localize()
{
    closeButton_->setAttributedTitle(tessaly::LocalizationKeys::closeLabel(), tessaly::Fonts::customFont(14), Qt::white);
    updateRankInfo();
}

void RankView::valueText(LabelText* label, const QString& title, const QString& value, const QColor& color)
{
    // Escapes first and adds the breaks afterwards; the other way round, the break tags themselves
    // would be escaped and shown as text.
    const auto html = [](const QString& text) { return text.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>")); };
    // The three values go in with a single arg call. Chained calls would look for place markers
    // inside values already inserted, and these values can contain percent signs.
    label->setText(QStringLiteral("<span style=\"color:#ffffff\">%1: </span><span style=\"color:%2\">%3</span>")
                       .arg(html(title), color.name(), html(value)));
    // The accessible name is the plain wording, so no markup is read out.
    label->setAccessibleName(title + QStringLiteral(": ") + value);
}

void RankView::updateRankInfo()
{
    // Worded at each showing: the panel outlives a switch of language.
    setAccessibleName(Keys::yourCurrentRank());
    yourCurrentRankLbl_->setText(Keys::yourCurrentRank());
    valuesShownInRealtimeLbl_->setText(Keys::valuesInRealtime());
    howItWorksButton_->configure(Keys::howItWorks(), SkinImages::named(QStringLiteral("info")),
                                 SkinPalette::featureTextColor(), [this] { openHelpPage(); });
    const std::optional<tessaly::Currency>& currency = tessaly::Skin::shared().currency();
    // Without a currency, or without a level for it, the fixed words above are already renewed,
    // but the figures and the layout stay as they were.
    if (!currency)
        return;
    const auto found = tessaly::UserManager::shared().playerLevels().constFind(currency->id);
    if (found == tessaly::UserManager::shared().playerLevels().constEnd())
        return;
    const tessaly::PlayerLevelStatus& status = *found;
    const RankFigures figures = RankFigures::of(status, *currency);
    const QColor green(Qt::green);
    unrankedLbl_->setText(figures.levelName);
    unrankedLbl_->setTextColor(figures.levelColor);
    valueText(rakePaidLbl_, Keys::rakePaid(), figures.rakePaid, green);
    valueText(rakebackEarnedLbl_, Keys::rakebackEarned(), figures.rakebackEarned, green);
    valueText(rakebackLevelLbl_, Keys::rakebackLevel(), figures.rakebackLevel, green);
    valueText(rakeRequiredToKeepRankLbl_, Keys::rakeToKeepRank(), figures.rakeRequired, green);
    valueText(nextRankLbl_, Keys::nextRank(), figures.nextRank, figures.nextRankColor);
    valueText(rakeBackProgressLbl_, Keys::rakebackProgress(), figures.progress, green);
    rakeBackView_->setProgress(status);
    // Comes last, because new texts change the sizes that the layout is built from.
    placeContents();
}

void RankView::openHelpPage()
{
    // The operator's help page; only web addresses are opened.
    const QString help = tessaly::Skin::shared().config().supportLinks.help;
    if (!help.isEmpty())
        tessaly::openWebLink(help);
}

void RankView::setupView()
{
    OstrelPopup::setupView();
    // Places the labels with whatever text they hold, even none; updateRankInfo places them again
    // once there are figures.
    placeContents();
}

void RankView::placeContents()
{
    const int width = qRound(popupSize().width());
    const int height = qRound(popupSize().height());
    // The size a label wants, with its width held to the popup less 20 on each side. The greater
    // of the two heights is used, so that texts of several lines get their full room.
    const auto natural = [width](LabelText* label) {
        const int w = std::min(label->sizeHint().width(), width - 40);
        return QSize(w, std::max(label->heightForWidth(w), label->sizeHint().height()));
    };
    const auto centred = [width, &natural](LabelText* label, int top) {
        const QSize size = natural(label);
        label->setGeometry((width - size.width()) / 2, top, size.width(), size.height());
        // bottom() is the last row inside the rectangle, hence the 1 to get the first free row: a
        // label 20 high placed at 18 gives 38.
        return label->geometry().bottom() + 1;
    };
    closeButton_->setGeometry(width - 20 - 90, 20, 90, 40);
    // The upper block is stacked downwards, each label starting from the row the one before
    // returned, so a taller text pushes the rest down.
    int y = centred(yourCurrentRankLbl_, 18);
    y = centred(unrankedLbl_, y + 6);
    y = centred(rakePaidLbl_, y + 24);
    y = centred(rakebackEarnedLbl_, y);
    centred(rakebackLevelLbl_, y);

    const QSize progress = natural(rakeBackProgressLbl_);
    // The lower block is built upwards from the bottom edge and does not look at the upper one, so
    // the popup must be high enough for both. In a height of 400, a progress text 20 high starts
    // at 332 and ends 48 above the edge.
    const QRect progressRect((width - progress.width()) / 2, height - 48 - progress.height(), progress.width(),
                             progress.height());
    rakeBackProgressLbl_->setGeometry(progressRect);
    // The bar rests directly on the progress text: with that text at 332, it covers 324 to 332.
    const QRect bar(20, progressRect.top() - 8, width - 40, 8);
    rakeBackView_->setGeometry(bar);
    const QSize required = natural(rakeRequiredToKeepRankLbl_);
    // Ends 16 above the bar's lower edge, which is 8 above its top. With the bar at 324, a label
    // 20 high starts at 296.
    const QRect requiredRect(20, bar.bottom() + 1 - 16 - required.height(), required.width(), required.height());
    rakeRequiredToKeepRankLbl_->setGeometry(requiredRect);
    const QSize next = natural(nextRankLbl_);
    // Keeps to the right margin and shares its middle line with the label on the left, so a next
    // rank of two lines spreads evenly above and below.
    nextRankLbl_->setGeometry(width - 20 - next.width(), requiredRect.center().y() - next.height() / 2, next.width(),
                              next.height());
    const QRect help(requiredRect.left(), height - 10 - 24, 130, 24);
    howItWorksButton_->setGeometry(help);
    const QSize values = natural(valuesShownInRealtimeLbl_);
    // Centred on the help button's height in the same way, against the right margin.
    valuesShownInRealtimeLbl_->setGeometry(width - 20 - values.width(), help.center().y() - values.height() / 2,
                                           values.width(), values.height());
}

} // namespace varnel
