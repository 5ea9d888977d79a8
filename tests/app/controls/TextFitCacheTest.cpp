/*
 * Holds the two text caches against a QFontMetricsF built afresh at each step, so the expected
 * values come from Qt and not from numbers tied to the installed fonts. One instance of each cache
 * lasts through all the steps, as a stale result can only show while the step before is
 * remembered.
 */
#include "app/controls/TextFitCache.h"

#include <QFontMetricsF>

#include <gtest/gtest.h>

namespace varnel {
namespace {

// Each change of text, font or width alone must give that place's fresh
// fit, never the one before.
TEST(TextFitCacheTest, EveryChangeOfTextFontOrWidthIsFittedAfresh)
{
    QFont regular;
    regular.setPointSizeF(11);
    QFont bigger = regular;
    bigger.setPointSizeF(15);
    struct Step {
        QString text;
        QFont font;
        qreal width;
    };
    const QString name = QStringLiteral("Bartholomew the Unready");
    // The second step repeats the first; then width, font and text change one by one.
    const Step steps[] = {
        {name, regular, 80}, {name, regular, 80},  {name, regular, 40},  {name, bigger, 40},
        {QStringLiteral("Ada"), bigger, 40},       {name, regular, 80},  {QString(), regular, 80},
    };
    ElidedTextCache elided;
    TextAdvanceCache advance;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.text.toStdString() + " " + std::to_string(step.font.pointSizeF()) + " " +
                     std::to_string(step.width));
        const QFontMetricsF metrics(step.font);
        EXPECT_EQ(elided.elided(step.text, step.font, step.width), metrics.elidedText(step.text, Qt::ElideRight, step.width));
        EXPECT_EQ(advance.advance(step.text, step.font), metrics.horizontalAdvance(step.text));
    }
}

} // namespace
} // namespace varnel
