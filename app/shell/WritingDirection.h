#pragma once

#include "engine/foundation/ObservableClass.h"

#include <QObject>

namespace varnel {

// Lays every window out in the writing direction of the texts shown: right
// to left for a right-to-left language. Applied when made and again on each
// language change, so open windows turn with the language.
class WritingDirection : public QObject, public tessaly::ObservableClass {
    Q_OBJECT
public:
    explicit WritingDirection(QObject* parent = nullptr);

    static void apply();
};

} // namespace varnel
