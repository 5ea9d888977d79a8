// contact-sheet OUT.png FILE.svg… : draws each SVG scaled into a grid cell with
// its name underneath, so a reviewer can see the whole set at a glance.
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>
#include <cstdio>

// Fills a grid row by row in argument order on one image and writes it once, after the last cell.
// A file that does not load as SVG leaves its cell blank and is named on stderr; the sheet is
// still saved, but the exit code becomes 1, as when saving fails.
int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: contact-sheet OUT.png FILE.svg...\n");
        return 2;
    }
    const QStringList files = args.mid(2);
    // Unset, non-numeric, zero or negative values fall back to the default.
    const int cellW = qEnvironmentVariableIntValue("SHEET_CELL") > 0 ? qEnvironmentVariableIntValue("SHEET_CELL") : 150;
    const int cellH = cellW, pad = 10, labelH = 18;
    const int columns = qEnvironmentVariableIntValue("SHEET_COLUMNS") > 0 ? qEnvironmentVariableIntValue("SHEET_COLUMNS") : 10;
    // Rounds up so a part-filled last row fits: 23 files in 10 columns take 3 rows.
    const int rows = int(std::ceil(files.size() / double(columns)));
    QImage sheet(columns * cellW, rows * cellH, QImage::Format_RGB32);
    sheet.fill(QColor("#2b2f36"));
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    font.setPixelSize(11);
    painter.setFont(font);
    int failures = 0;
    for (int i = 0; i < files.size(); ++i) {
        const QRect cell((i % columns) * cellW, (i / columns) * cellH, cellW, cellH);
        QSvgRenderer renderer(files[i]);
        if (!renderer.isValid()) {
            std::fprintf(stderr, "cannot render %s\n", qPrintable(files[i]));
            ++failures;
            continue;
        }
        const QSizeF size = renderer.defaultSize();
        // Keeps the label's strip free: a 150 pixel cell leaves 130 by 112 for the drawing.
        const QRectF room = cell.adjusted(pad, pad, -pad, -pad - labelH);
        // The smaller ratio keeps the proportions: 260 by 112 in that room scales by 0.5.
        const double scale = std::min(room.width() / size.width(), room.height() / size.height());
        QRectF target(QPointF(), size * scale);
        target.moveCenter(room.center());
        renderer.render(&painter, target);
        painter.setPen(QColor("#d7dde6"));
        painter.drawText(QRect(cell.left(), cell.bottom() - labelH - 4, cellW, labelH),
                         Qt::AlignCenter, QFileInfo(files[i]).completeBaseName());
    }
    painter.end();
    if (!sheet.save(args[1])) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(args[1]));
        return 1;
    }
    return failures == 0 ? 0 : 1;
}
