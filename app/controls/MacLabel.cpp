/*
 * Adapts QLabel with plain-text defaults, colours kept in the palette and an optional limit on the
 * number of lines. The limit works through the size hints: they and heightForWidth pass QLabel's
 * height through capped, so layouts are asked for no more than that many lines. The text itself is
 * not shortened.
 */
#include "app/controls/MacLabel.h"

#include "engine/foundation/Fonts.h"
#include "engine/foundation/Skin.h"

#include <QFontMetrics>

namespace varnel {

MacLabel::MacLabel(QWidget* parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setFont(tessaly::Fonts::customFont(16));
    setTextColor(tessaly::Skin::shared().config().colors.textColor);
    setAutoFillBackground(false);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setText(QString());
}

QColor MacLabel::textColor() const
{
    return palette().color(QPalette::WindowText);
}

void MacLabel::setTextColor(const QColor& color)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, color);
    p.setColor(QPalette::Text, color);
    setPalette(p);
}

QColor MacLabel::backgroundColor() const
{
    return autoFillBackground() ? palette().color(QPalette::Window) : QColor(Qt::transparent);
}

void MacLabel::setBackgroundColor(const QColor& color)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
    // A fully transparent colour turns the fill off, and backgroundColor then reports transparent.
    setAutoFillBackground(color.alpha() > 0);
}

void MacLabel::setBuddyText(const QString& text)
{
    // With a buddy set, QLabel reads a single & as a shortcut mark, so "Cash & Carry" is stored as
    // "Cash && Carry" to show one.
    setText(QString(text).replace(u'&', QStringLiteral("&&")));
}

void MacLabel::setMaximumNumberOfLines(int lines)
{
    maximumLines_ = lines;
    updateGeometry();
}

int MacLabel::capped(int height) const
{
    if (maximumLines_ <= 0)
        return height;
    // With a spacing of 15, two lines and no margins the limit is 30: a height of 45 becomes 30,
    // and 15 stays 15.
    const int limit = QFontMetrics(font()).lineSpacing() * maximumLines_ + contentsMargins().top()
        + contentsMargins().bottom();
    return std::min(height, limit);
}

QSize MacLabel::sizeHint() const
{
    QSize size = QLabel::sizeHint();
    size.setHeight(capped(size.height()));
    return size;
}

QSize MacLabel::minimumSizeHint() const
{
    QSize size = QLabel::minimumSizeHint();
    size.setHeight(capped(size.height()));
    return size;
}

int MacLabel::heightForWidth(int width) const
{
    return capped(QLabel::heightForWidth(width));
}

} // namespace varnel
