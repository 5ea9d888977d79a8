/*
 * Stacks a strip of column titles over a table of rows, with a centred message over the rows and a
 * status strip over the table's bottom edge. The rows come from the model passed in, and the owner
 * has to call reloadTable after filling it: the message doesn't follow the model by itself. Double
 * clicks travel from the table to the selection delegate, if one is set. Each resize places the
 * parts again and works out the column widths from the new width.
 */
#include "app/lobby/LobbyTableView.h"

#include "app/controls/LabelText.h"
#include "app/controls/ViewLayer.h"
#include "app/lobby/LobbyCellContentView.h"
#include "app/lobby/LobbyRowsTableView.h"
#include "app/lobby/LobbyColumns.h"
#include "app/lobby/LobbyItemDelegate.h"
#include "app/lobby/LobbyListModel.h"
#include "app/lobby/LobbyStatusFooterView.h"
#include "app/lobby/LobbyTableDelegate.h"
#include "engine/foundation/Colors.h"
#include "engine/foundation/Localization.h"
#include "engine/foundation/Skin.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

namespace varnel {

namespace {
// The last rows scroll clear of the status strip laid over the list.
constexpr int footerRoom = 30;
// Eight less than the room kept under the rows, so a list scrolled to its end stops 8 points above
// the strip.
constexpr int footerHeight = 22;
}

LobbyTableView::LobbyTableView(LobbyListModel* model, QWidget* parent)
    : BaseView(parent),
      model_(model),
      headerView_(new LobbyCellContentView(this)),
      table_(new LobbyRowsTableView(this)),
      resultsLabel_(new LabelText(this)),
      footer_(new LobbyStatusFooterView(this)),
      itemDelegate_(new LobbyItemDelegate(this))
{
    setObjectName(QStringLiteral("lobbyTableView"));
    headerView_->setObjectName(QStringLiteral("lobbyHeaderView"));
    table_->setObjectName(QStringLiteral("lobbyTable"));
    table_->setAccessibleName(tessaly::clean(QStringLiteral("TEXT.LOBBYTABLES")));
    table_->setModel(model_);
    table_->setItemDelegate(itemDelegate_);
    table_->horizontalHeader()->hide();
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->verticalHeader()->setDefaultSectionSize(LobbyColumns::rowHeight);
    table_->setShowGrid(false);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table_->setBottomInset(footerRoom);
    table_->setFrameShape(QFrame::NoFrame);
    table_->setWordWrap(true);
    QPalette palette = table_->palette();
    const QColor background = tessaly::Skin::shared().config().hasWhiteDesign ? QColor(Qt::white)
                                                                              : tessaly::Colors::greyDarkBg();
    palette.setColor(QPalette::Base, background);
    palette.setColor(QPalette::Window, background);
    table_->setPalette(palette);
    // The delegate is looked up at each double click, so it may be set or changed after
    // construction. It is a plain pointer that this view doesn't own: set it to null before the
    // delegate goes away.
    connect(table_, &LobbyRowsTableView::rowOpened, this, [this](int row) {
        if (selectionDelegate_)
            selectionDelegate_->lobbyTableDoubleClicked(row);
    });

    resultsLabel_->setObjectName(QStringLiteral("lobbyResultsLabel"));
    resultsLabel_->setTextColor(tessaly::Colors::inactiveText());
    resultsLabel_->setAlignment(Qt::AlignCenter);
    resultsLabel_->setText(tessaly::clean(QStringLiteral("LABEL.LOADING")));
    resultsLabel_->raise();
    ViewLayer::roundCornersIfNeeded(this);
}

void LobbyTableView::reloadTable()
{
    // Never set back to false, so a later language change keeps the no-tables wording instead of
    // returning to the loading one.
    reloaded_ = true;
    resultsLabel_->setText(tessaly::clean(QStringLiteral("LABEL.NOTABLES")));
    resultsLabel_->setVisible(model_->rowCount() == 0);
}

void LobbyTableView::localize()
{
    table_->setAccessibleName(tessaly::clean(QStringLiteral("TEXT.LOBBYTABLES")));
    resultsLabel_->setText(tessaly::clean(reloaded_ ? QStringLiteral("LABEL.NOTABLES") : QStringLiteral("LABEL.LOADING")));
    headerView_->refreshHeader();
    footer_->updateText();
}

void LobbyTableView::resizeEvent(QResizeEvent* event)
{
    BaseView::resizeEvent(event);
    headerView_->setGeometry(0, 0, width(), LobbyColumns::headerHeight);
    table_->setGeometry(0, LobbyColumns::headerHeight, width(), qMax(0, height() - LobbyColumns::headerHeight));
    resultsLabel_->setGeometry(table_->geometry());
    footer_->setGeometry(0, height() - footerHeight, width(), footerHeight);
    // The message was raised at set-up and the strip overlaps the table's last 22 points, so it
    // has to be put on top again.
    footer_->raise();
    placeColumns();
}

void LobbyTableView::placeColumns()
{
    // The rows use the header's spans: each column reaches to the next one's
    // left edge, so the spacing belongs to the column before it.
    const auto spans = LobbyColumns::spans(width());
    // The edges are cut to whole points before they are subtracted, so with rising edges the
    // widths add up to the full width. With left edges 10, 110.5 and 200.9 in a width of 300,
    // three columns would get 110, 90 and 100. The first starts at 0 instead of 10, and the last
    // runs to the right edge.
    for (int column = 0; column < LobbyColumns::count; ++column) {
        const double left = column == 0 ? 0 : spans[size_t(column)].first;
        const double right = column + 1 < LobbyColumns::count ? spans[size_t(column + 1)].first : width();
        table_->setColumnWidth(column, qMax(0, int(right) - int(left)));
    }
}

} // namespace varnel
