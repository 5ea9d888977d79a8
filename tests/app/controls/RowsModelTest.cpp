/*
 * Checks a table model that is handed whole new lists and matches old rows to new ones by id.
 * LinesModel supplies the columns and their text, and RowsModel keeps the rows, finds them by id
 * and sends the change signals. The tests follow a selection through new lists, look ids up after
 * different kinds of change, and count signals to tell a repaint from a new layout.
 */
#include "app/controls/RowsModel.h"
#include "tests/support/widgets/ModelChecks.h"

#include <QItemSelectionModel>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace varnel::testing {
namespace {

struct Line {
    qint64 id = 0;
    QString name;
};

class LinesModel : public RowsModel<Line> {
public:
    // The base class knows nothing of Line; this function is its only way to a row's id.
    LinesModel() : RowsModel<Line>([](const Line& line) { return line.id; }) {}
    // The model is a flat table: a valid parent is a row, and rows have no children.
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // rowAt gives null for a row outside the list, so a stale index reads as empty.
        const Line* line = rowAt(index.row());
        if (!line || role != Qt::DisplayRole)
            return {};
        return index.column() == 0 ? QVariant(line->id) : QVariant(line->name);
    }
};

TEST(RowsModelTest, ASelectionFollowsItsRowThroughNewListsAndGoesWithIt)
{
    LinesModel model;
    // Kept in a variable so that it lives as long as the changes it watches.
    const auto checker = checkModel(&model);
    QItemSelectionModel selection(&model);
    model.setRows({{1, "Amber"}, {2, "Birch"}, {3, "Cedar"}});
    selection.setCurrentIndex(model.index(1, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);

    // Reordered and grown: Birch is still the one selected.
    model.setRows({{3, "Cedar"}, {4, "Dune"}, {1, "Amber"}, {2, "Birch"}});
    ASSERT_TRUE(selection.currentIndex().isValid());
    EXPECT_EQ(selection.currentIndex().row(), 3);
    EXPECT_EQ(model.data(model.index(selection.currentIndex().row(), 1), Qt::DisplayRole).toString(), "Birch");

    // Birch leaves the list: nothing is selected, never another line.
    model.setRows({{3, "Cedar"}, {4, "Dune"}});
    EXPECT_FALSE(selection.currentIndex().isValid());
    EXPECT_EQ(model.rowOfId(2), -1);
    EXPECT_EQ(model.rowAt(5), nullptr);
}

TEST(RowsModelTest, IdsAreFoundAtTheirRowsAfterEveryKindOfChange)
{
    LinesModel model;
    struct Step {
        QList<Line> rows;
        QList<std::pair<qint64, int>> found; // id, row (-1: none)
    };
    const Step steps[] = {
        {{}, {{1, -1}}},
        {{{1, "Amber"}, {2, "Birch"}, {3, "Cedar"}}, {{1, 0}, {2, 1}, {3, 2}, {4, -1}}},
        // Same ids, new values.
        {{{1, "Amber 2"}, {2, "Birch"}, {3, "Cedar"}}, {{1, 0}, {3, 2}}},
        // One in front, one gone, the rest reordered.
        {{{4, "Dune"}, {3, "Cedar"}, {1, "Amber"}}, {{4, 0}, {3, 1}, {1, 2}, {2, -1}}},
        // A repeated id is found at its first line.
        {{{5, "Elm"}, {6, "Fir"}, {5, "Elm again"}}, {{5, 0}, {6, 1}, {4, -1}, {1, -1}}},
        {{}, {{5, -1}, {6, -1}}},
    };
    // One model goes through the steps in turn, so each list replaces the one before it. The ids
    // expected at -1 catch entries left over from an earlier list.
    for (const Step& step : steps) {
        model.setRows(step.rows);
        for (const auto& [id, row] : step.found)
            EXPECT_EQ(model.rowOfId(id), row) << "id " << id << " after " << step.rows.size() << " rows";
    }
    model.setRows({{7, "Gum"}, {8, "Hazel"}});
    EXPECT_TRUE(model.updateRow({8, "Hazel 2"}));
    // An update keeps the id, so the row must be found where it was.
    EXPECT_EQ(model.rowOfId(8), 1);
    EXPECT_EQ(model.rowAt(model.rowOfId(8))->name, "Hazel 2");
}

TEST(RowsModelTest, ValuesAloneChangedRepaintWithoutALayout)
{
    LinesModel model;
    const auto checker = checkModel(&model);
    model.setRows({{1, "Amber"}, {2, "Birch"}});
    // The spies come after the first list, so its signals are not counted.
    QSignalSpy layouts(&model, &QAbstractItemModel::layoutChanged);
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);

    model.setRows({{1, "Amber 2"}, {2, "Birch"}});
    EXPECT_EQ(layouts.count(), 0);
    ASSERT_EQ(changes.count(), 1);

    EXPECT_TRUE(model.updateRow({2, "Birch 2"}));
    ASSERT_EQ(changes.count(), 2);
    EXPECT_EQ(changes.last().at(0).toModelIndex().row(), 1);
    // The two arguments are the corners of the changed area: from row 1 to its last column, so the
    // whole line repaints and no other.
    EXPECT_EQ(changes.last().at(1).toModelIndex(), model.index(1, 1));
    EXPECT_EQ(model.rows().at(1).name, "Birch 2");
    // An unknown id is refused with false.
    EXPECT_FALSE(model.updateRow({9, "Nobody"}));

    model.setRows({});
    EXPECT_EQ(model.rowCount(), 0);
}

} // namespace
} // namespace varnel::testing
