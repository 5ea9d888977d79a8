/*
 * Draws one section tab from two child widgets, a title label and an underline, and describes it
 * to screen readers as a page tab. The button's checked state is the selection; each change of it
 * restyles the title and underline and then tells assistive tools. Colours come from the skin
 * whenever the tab is restyled. The accessible object keeps no state of its own and reads the cell
 * each time.
 */
#include "app/lobby/LobbyOptionsSettingsCell.h"

#include "app/controls/BaseView.h"
#include "app/controls/LabelText.h"
#include "app/controls/ViewLayer.h"
#include "engine/foundation/Colors.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/Skin.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace varnel {

namespace {

// A section to a screen reader: a page tab, selected while its page shows.
// Pressed or toggled, it is clicked, as the pointer clicks it: the section
// it names comes on screen (a toggle of the check alone would mark it
// without showing its page).
class SectionTabAccessible final : public QAccessibleWidget {
public:
    explicit SectionTabAccessible(LobbyOptionsSettingsCell* cell) : QAccessibleWidget(cell, QAccessible::PageTab) {}

    LobbyOptionsSettingsCell* cell() const { return static_cast<LobbyOptionsSettingsCell*>(widget()); }

    QAccessible::State state() const override
    {
        QAccessible::State st = QAccessibleWidget::state();
        st.selectable = true;
        st.selected = cell()->isSelected();
        return st;
    }
    QStringList actionNames() const override
    {
        // A disabled tab offers no actions, and doAction() checks again because a reader may still
        // send a name it was given earlier.
        if (!cell()->isEnabled())
            return {};
        return {pressAction(), toggleAction()};
    }
    void doAction(const QString& name) override
    {
        if (cell()->isEnabled() && (name == pressAction() || name == toggleAction()))
            cell()->click();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

QAccessibleInterface* sectionTabFactory(const QString&, QObject* object)
{
    // Qt asks installed factories about objects of other classes too; a null answer leaves those
    // to the next factory.
    if (auto* cell = qobject_cast<LobbyOptionsSettingsCell*>(object))
        return new SectionTabAccessible(cell);
    return nullptr;
}

} // namespace

LobbyOptionsSettingsCell::LobbyOptionsSettingsCell(QWidget* parent)
    : QAbstractButton(parent), titleLabel_(new LabelText(this)), bottomSeparator_(new BaseView(this))
{
    // The static local installs the factory once for the process, when the first cell is made,
    // however many cells follow.
    static const bool installed = [] {
        QAccessible::installFactory(sectionTabFactory);
        return true;
    }();
    (void)installed;
    setCheckable(true);
    // Among siblings under the same parent, checking one tab unchecks the one checked before, so
    // the row needs no code to clear the old selection.
    setAutoExclusive(true);
    setCursor(Qt::PointingHandCursor);
    titleLabel_->setAlignment(Qt::AlignCenter);
    titleLabel_->setTextColor(tessaly::Skin::shared().config().colors.textColor);
    titleLabel_->setFont(tessaly::Fonts::customFont(14.4));
    // The label covers part of the button, so the mouse has to pass through it for a click on the
    // text to reach the button.
    titleLabel_->setAttribute(Qt::WA_TransparentForMouseEvents);
    bottomSeparator_->hide();
    bottomSeparator_->setBackgroundColor(highlightedTitleColor());
    ViewLayer::setCornerRadius(bottomSeparator_, 1.3);
    connect(this, &QAbstractButton::toggled, this, &LobbyOptionsSettingsCell::restyle);
    // As a tab bar tells a reader which tab is current.
    connect(this, &QAbstractButton::toggled, this, [this] {
        if (QAccessible::isActive()) {
            QAccessibleEvent event(this, QAccessible::Selection);
            QAccessible::updateAccessibility(&event);
        }
    });
    // Text set through titleLabel() does not reach the accessible name by itself; a new object
    // name or a restyle copies it over.
    connect(this, &QAbstractButton::objectNameChanged, this, [this] { setAccessibleName(titleLabel_->text()); });
    restyle();
}

QColor LobbyOptionsSettingsCell::highlightedTitleColor()
{
    const auto& config = tessaly::Skin::shared().config();
    if (config.plainOptionTitles())
        return Qt::white;
    if (!config.hasWhiteDesign)
        return tessaly::Colors::accentGradientTo();
    // In the white design both states return the same text colour, so the underline alone shows
    // which tab is selected.
    return config.colors.textColor;
}

QColor LobbyOptionsSettingsCell::normalTitleColor()
{
    const auto& config = tessaly::Skin::shared().config();
    if (config.plainOptionTitles())
        return QColor::fromRgbF(0.6, 0.6, 0.6, 1);
    if (!config.hasWhiteDesign)
        return Qt::white;
    return config.colors.textColor;
}

void LobbyOptionsSettingsCell::setSelected(bool selected)
{
    setChecked(selected);
    // toggled fires only on a change of state; the direct call also refreshes the colours and the
    // accessible name when the state was already right.
    restyle();
}

// Lasts until the next restyle(), which paints the title by the checked state again.
void LobbyOptionsSettingsCell::setTitleColor(const QColor& color)
{
    titleLabel_->setTextColor(color);
}

void LobbyOptionsSettingsCell::restyle()
{
    bottomSeparator_->setVisible(isChecked());
    titleLabel_->setTextColor(isChecked() ? highlightedTitleColor() : normalTitleColor());
    setAccessibleName(titleLabel_->text());
}

QSize LobbyOptionsSettingsCell::sizeHint() const
{
    return titleLabel_->sizeHint() + QSize(8, 0);
}

// The base class leaves painting abstract; the child widgets draw everything, so the button itself
// paints nothing.
void LobbyOptionsSettingsCell::paintEvent(QPaintEvent*) {}

void LobbyOptionsSettingsCell::resizeEvent(QResizeEvent* event)
{
    QAbstractButton::resizeEvent(event);
    place();
}

void LobbyOptionsSettingsCell::place()
{
    const QSize natural = titleLabel_->sizeHint();
    // Centres the label at its natural size: a 60 by 18 title in a 100 by 40 cell lands at 20, 11.
    // In a cell narrower than the title it overhangs both sides.
    const QRect title((width() - natural.width()) / 2, (height() - natural.height()) / 2, natural.width(),
                      natural.height());
    titleLabel_->setGeometry(title);
    // 3.6 under the title, 5 wider than it on each side, 1.8 high.
    bottomSeparator_->setGeometry(title.left() - 5, title.bottom() + 1 + 2, title.width() + 10, 2);
}

} // namespace varnel
