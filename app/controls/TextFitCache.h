#pragma once

#include <QFont>
#include <QString>

namespace varnel {

// The last text elided to fit one place: a seat repaints at every event at
// its table, its name and amount change far less often, and eliding shapes
// the whole text each time.
class ElidedTextCache {
public:
    const QString& elided(const QString& text, const QFont& font, qreal width);

private:
    QString text_;
    QFont font_;
    qreal width_ = -1;
    QString elided_;
};

// The last text measured for one place, for the same reason.
class TextAdvanceCache {
public:
    qreal advance(const QString& text, const QFont& font);

private:
    QString text_;
    QFont font_;
    qreal advance_ = -1;
};

} // namespace varnel
