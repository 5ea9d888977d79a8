/*
 * Shows an HTML page as a drawn text document in which one marked link can be live. load() reads
 * the file, finds the link's words and remembers their positions; addUrl() later gives those words
 * a target, while updateColor() and updateFontSize() restyle the whole text and ignore values they
 * cannot accept. Clicks and keys end in activateLink(), which asks the shouldNavigate callback;
 * load() asks the same callback before reading. The document is drawn at the widget's origin
 * without a margin, so mouse positions serve directly as document positions.
 */
#include "app/account/RichTextTermsPage.h"

#include "engine/foundation/Logger.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

namespace varnel {

namespace {

// The page's link target until the login screen gives the real one.
const QString placeholderHref = QStringLiteral("#terms-link");
constexpr int largestFontPixels = 512;

// The page's file: one of the bundle (qrc) or of an operator's folder.
QString filePath(const QUrl& url)
{
    // The path qrc:/pages/a.html becomes :/pages/a.html, the form QFile opens. A URL that is
    // neither qrc nor a local file gives an empty path, which load() reports as a failed open.
    if (url.scheme() == QLatin1String("qrc"))
        return QLatin1Char(':') + url.path();
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

// The link element keeps only its id and a placeholder target, so the
// imported text marks every character of its words (an element with only
// an id marks its first character alone).
QString withMarkedLink(QString html)
{
    // Matches an opening tag with the id in single or double quotes among other attributes, which
    // the replacement then drops.
    static const QRegularExpression linkTag(
        QStringLiteral(R"(<a\b[^>]*\bid\s*=\s*["']%1["'][^>]*>)").arg(RichTextTermsPage::linkId),
        QRegularExpression::CaseInsensitiveOption);
    html.replace(linkTag, QStringLiteral("<a id=\"%1\" href=\"%2\">").arg(RichTextTermsPage::linkId, placeholderHref));
    return html;
}

} // namespace

RichTextTermsPage::RichTextTermsPage(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    // Without tracking, moves arrive only while a button is held, and the hand cursor would not
    // appear on hovering.
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    document_.setDocumentMargin(0);
    document_.setUndoRedoEnabled(false);
}

// The false passed to shouldNavigate marks the page's own load, as against true for its link. A
// refusal returns without calling onLoadFinished, while a file that cannot be opened reports
// false.
void RichTextTermsPage::load(const QUrl& url)
{
    if (shouldNavigate && !shouldNavigate(url, false))
        return;
    QFile file(filePath(url));
    if (!file.open(QIODevice::ReadOnly)) {
        tessaly::debugPrintPretty(this, QStringLiteral("Terms page not loaded: ") + url.toString());
        if (onLoadFinished)
            onLoadFinished(false);
        return;
    }
    document_.setHtml(withMarkedLink(QString::fromUtf8(file.readAll())));
    document_.setTextWidth(width());
    // Needs the new document in place. A font size merged in earlier belonged to the old text and
    // has to be given again after a load.
    markLink();
    setAccessibleName(document_.toPlainText().simplified());
    update();
    if (onLoadFinished)
        onLoadFinished(true);
}

void RichTextTermsPage::markLink()
{
    linkRanges_.clear();
    linkTarget_.clear();
    for (QTextBlock block = document_.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().anchorHref() != placeholderHref)
                continue;
            const int start = fragment.position();
            const int end = start + fragment.length();
            // Formatting can split the link into several fragments: 10 to 15 and 15 to 20 become
            // one range, 10 to 20. Words in the next paragraph start beyond the block separator,
            // so a range never crosses blocks, which linkRect() relies on.
            if (!linkRanges_.isEmpty() && linkRanges_.last().end == start)
                linkRanges_.last().end = end;
            else
                linkRanges_.append({start, end});
        }
    }
    // Plain words, drawn like the rest, until a web address arrives.
    addUrl(QString());
}

// Works from the positions markLink() stored, because the placeholder target that identified the
// words is overwritten here. Merging a format changes no text, so the positions stay good for the
// next call. Anything but a web address turns the words back into plain text and takes the page
// out of the tab order.
void RichTextTermsPage::addUrl(const QString& url)
{
    // The page's own rule: an address that starts as a web address.
    static const QRegularExpression webAddress(QStringLiteral("^https?://"), QRegularExpression::CaseInsensitiveOption);
    const bool web = webAddress.match(url).hasMatch();
    linkTarget_ = web ? url : QString();
    QTextCharFormat format;
    format.setAnchor(web);
    format.setAnchorHref(linkTarget_);
    format.setFontUnderline(web);
    format.setForeground(textColor_);
    for (const Range& range : std::as_const(linkRanges_)) {
        QTextCursor cursor(&document_);
        cursor.setPosition(range.start);
        cursor.setPosition(range.end, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(format);
    }
    setFocusPolicy(web ? Qt::TabFocus : Qt::NoFocus);
    update();
}

void RichTextTermsPage::updateColor(const QString& color)
{
    static const QRegularExpression hexColor(QStringLiteral("^#[0-9a-fA-F]{6}$"));
    // Six hex digits are required: #1a2b3c is taken, while #fff or a colour's name changes
    // nothing.
    if (!hexColor.match(color).hasMatch())
        return;
    textColor_ = QColor(color);
    QTextCharFormat format;
    format.setForeground(textColor_);
    QTextCursor cursor(&document_);
    cursor.select(QTextCursor::Document);
    cursor.mergeCharFormat(format);
    update();
}

void RichTextTermsPage::updateFontSize(const QString& size)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    bool ok = false;
    const int pixels = size.toInt(&ok);
    // toInt() alone would let a sign or surrounding spaces through, and the pattern alone a number
    // too large for an int. 1 and 512 pass, 0 and 513 do not.
    if (!digits.match(size).hasMatch() || !ok || pixels <= 0 || pixels > largestFontPixels)
        return;
    QTextCharFormat format;
    // Only the pixel size is set, so the merge leaves family, weight and underline as they are.
    format.setProperty(QTextFormat::FontPixelSize, pixels);
    QTextCursor cursor(&document_);
    cursor.select(QTextCursor::Document);
    cursor.mergeCharFormat(format);
    update();
}

// Unites the link's pieces line by line, so a link wrapped over two lines gives one rectangle
// around both. With no link words the result is empty.
QRect RichTextTermsPage::linkRect()
{
    QRectF area;
    for (const Range& range : std::as_const(linkRanges_)) {
        const QTextBlock block = document_.findBlock(range.start);
        const QTextLayout* layout = block.layout();
        if (!layout)
            continue;
        const QPointF origin = document_.documentLayout()->blockBoundingRect(block).topLeft();
        // Text lines count from the start of their block: a range of 40 to 60 in a block at 30
        // becomes 10 to 30. Of two lines holding 0 to 20 and 20 to 45, the first then gives 10 to
        // 20 and the second 20 to 30.
        const int from = range.start - block.position();
        const int to = range.end - block.position();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const int lineStart = line.textStart();
            const int lineEnd = lineStart + line.textLength();
            if (lineEnd <= from || lineStart >= to)
                continue;
            const qreal left = line.cursorToX(std::max(from, lineStart));
            const qreal right = line.cursorToX(std::min(to, lineEnd));
            area |= QRectF(left, line.y(), right - left, line.height()).translated(origin);
        }
    }
    return area.toAlignedRect();
}

void RichTextTermsPage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = palette();
    // Reaches the words that have no colour of their own in the document.
    context.palette.setColor(QPalette::Text, textColor_);
    document_.documentLayout()->draw(&painter, context);
}

void RichTextTermsPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    document_.setTextWidth(width());
}

bool RichTextTermsPage::overLink(const QPoint& position) const
{
    // anchorAt() answers with an empty string away from links, so without the first test a page
    // with no target would count as link everywhere.
    return !linkTarget_.isEmpty() && document_.documentLayout()->anchorAt(position) == linkTarget_;
}

void RichTextTermsPage::mouseMoveEvent(QMouseEvent* event)
{
    if (overLink(event->position().toPoint()))
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    QWidget::mouseMoveEvent(event);
}

void RichTextTermsPage::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && overLink(event->position().toPoint())) {
        activateLink();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void RichTextTermsPage::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // With no target these keys go to the base class like the others, which leaves them to the
    // parent widget.
    if (!linkTarget_.isEmpty() && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
        activateLink();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Both callers have made sure that linkTarget_ is not empty.
void RichTextTermsPage::activateLink()
{
    // The owner decides; a drawn page has nowhere to go itself, so an
    // allowed navigation changes nothing here.
    if (shouldNavigate)
        shouldNavigate(QUrl(linkTarget_), true);
}

} // namespace varnel
