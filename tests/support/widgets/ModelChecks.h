#pragma once

#include <QAbstractItemModelTester>

#include <memory>

namespace varnel::testing {

// Qt's model checker over a list model for as long as the result lives: any
// broken rule of the item-model contract (a row count that disagrees with the
// signals, an index of another model, a bad parent) fails the test there.
inline std::unique_ptr<QAbstractItemModelTester> checkModel(QAbstractItemModel* model)
{
    return std::make_unique<QAbstractItemModelTester>(model, QAbstractItemModelTester::FailureReportingMode::Fatal);
}

} // namespace varnel::testing
