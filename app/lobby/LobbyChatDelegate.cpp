/*
 * Draws and measures the lobby chat's rows in two forms, chosen by expanded_. sizeHint() gives a
 * fixed height to collapsed rows and a measured one to open rows, and paint() hands over to the
 * matching painter. The constants used for measuring and those used for painting belong together:
 * a change to the margins in paintExpanded() needs one in openRowHeight(). setExpanded() only sets
 * the flag, so the view must be told separately to lay its rows out again.
 */
#include "app/lobby/LobbyChatDelegate.h"

#include "app/controls/SkinImages.h"
#include "app/lobby/ChatCell.h"
#include "app/lobby/LobbyChatModel.h"
#include "engine/foundation/Colors.h"
#include "engine/foundation/Engine.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/Scheduler.h"
#include "engine/foundation/ServerText.h"

#include <QFontMetricsF>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QTextCharFormat>
#include <QTextLayout>

#include <algorithm>

namespace varnel {

namespace {

// Taken off the list's width for measuring. In a list 368 wide the text is measured at 300, while
// paintExpanded() gives a player's text 307 and the operator's 351, so the measure is the narrower
// one.
constexpr int textInset = 68;

// Used for both measuring and drawing, so that lines break by the same letter widths.
QFont messageFont()
{
    return tessaly::Fonts::customFont(12.4);
}

// The message's text wrapped into box as a server's text is shown, its
// underlined ranges (the operator's links) drawn with a line under them in the
// text's colour.
void drawMessageText(QPainter& painter, const QRect& box, const tessaly::Message::AttributedText& text)
{
    // The underlined ranges count characters of the text as sent, but the layout holds the
    // isolated form. This table turns a sent position into a shown one; positions outside it are
    // clamped to its ends.
    const QList<int> shownAt = tessaly::isolatedPositions(text.text);
    const auto shownPosition = [&shownAt](qsizetype sent) {
        return shownAt[std::clamp<qsizetype>(sent, 0, shownAt.size() - 1)];
    };

    QTextLayout layout(tessaly::isolatedServerLine(text.text), painter.font(), painter.device());
    QTextOption option(Qt::AlignLeft | Qt::AlignTop);
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QList<QTextLayout::FormatRange> ranges;
    for (const auto& range : text.underlined) {
        QTextCharFormat underline;
        underline.setFontUnderline(true);
        underline.setUnderlineColor(text.underlineColor);
        const int start = shownPosition(range.start);
        // The length is the distance between the two translated ends, so characters added inside
        // the range are underlined with it.
        ranges.append({start, shownPosition(range.start + range.length) - start, underline});
    }
    layout.setFormats(ranges);
    layout.beginLayout();
    qreal y = 0;
    // createLine() returns an invalid line once the text is used up, which ends the loop; each
    // line is placed under the heights of those before it.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(box.width());
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    painter.save();
    // Text taller than the box is cut off here rather than running into the next row.
    painter.setClipRect(box);
    layout.draw(&painter, box.topLeft());
    painter.restore();
}

} // namespace

LobbyChatDelegate::LobbyChatDelegate(QListView* view, LobbyChatModel* model)
    : QStyledItemDelegate(view), view_(view), model_(model)
{
}

int LobbyChatDelegate::openRowHeight(const QString& text, int listWidth)
{
    const QFontMetricsF metrics(messageFont());
    const QRectF bounds =
        metrics.boundingRect(QRectF(0, 0, qMax(1, listWidth - textInset), 1e6), Qt::TextWordWrap, text);
    // The 48 covers what paintExpanded() keeps around the text. Text 30 high gives a row of 78,
    // which leaves exactly 30 for the operator's text and 32 for a player's, whose name sits 2
    // higher. Short texts are raised to the minimum.
    return qMax(minimumOpenHeight, int(std::ceil(bounds.height())) + 48);
}

QSize LobbyChatDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The view's width is used rather than the option's, as the wrapping depends on it.
    const int width = view_->viewport()->width();
    if (!expanded_)
        return {width, ChatCell::rowHeight};
    const tessaly::Message* message = model_->messageAt(index.row());
    if (!message)
        return {width, minimumOpenHeight};
    const QString text = message->text.value_or(QString());
    // Looking up a new key inserts an entry of height 0, which no measured row can have, so 0
    // means not measured yet. The width is part of the key because another width wraps the text
    // differently.
    Measured& measured = heights_[qMakePair(message->id(), width)];
    // An edited message is measured again.
    if (measured.height == 0 || measured.text != text)
        measured = {text, openRowHeight(text, width)};
    Q_UNUSED(option);
    return {width, measured.height};
}

void LobbyChatDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (expanded_)
        paintExpanded(*painter, option.rect, index);
    else
        paintCollapsed(*painter, option.rect, index);
    painter->restore();
}

void LobbyChatDelegate::paintCollapsed(QPainter& painter, const QRect& row, const QModelIndex& index) const
{
    const tessaly::Message* message = model_->messageAt(index.row());
    if (!message)
        return;
    const ChatCell::Style style = ChatCell::style(*message);
    const QFont senderFont = tessaly::Fonts::customBoldFont(13);
    painter.setFont(senderFont);
    painter.setPen(style.senderColor);
    // Rounded up with 2 to spare, so that the name is not clipped by a fraction of a pixel.
    const int senderWidth = int(std::ceil(QFontMetricsF(senderFont).horizontalAdvance(style.sender))) + 2;
    // In a row 300 wide a sender 63 wide leaves the text 223, ending 8 before the right edge. A
    // sender at the limit of 286 leaves it 0.
    const QRect sender(row.left() + 6, row.top(), qMin(senderWidth, qMax(0, row.width() - 14)), row.height());
    painter.drawText(sender, Qt::AlignLeft | Qt::AlignVCenter, style.sender);
    const QFont textFont = tessaly::Fonts::customFont(12);
    painter.setFont(textFont);
    painter.setPen(style.textColor);
    const QRect text(sender.right() + 1, row.top(), qMax(0, row.right() - 8 - sender.right()), row.height());
    // Marks stacked above or below a letter stay in the row.
    painter.setClipRect(row);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(tessaly::isolatedServerLine(message->text.value_or(QString())),
                                                      Qt::ElideRight, text.width()));
}

void LobbyChatDelegate::paintExpanded(QPainter& painter, const QRect& row, const QModelIndex& index) const
{
    const tessaly::Message* message = model_->messageAt(index.row());
    if (!message)
        return;
    const bool player = ChatCell::isPlayerMessage(*message);
    // With 4 free above and below, the backgrounds of two neighbouring operator rows stand 8
    // apart.
    const QRect container = row.adjusted(0, 4, 0, -4);
    if (!player) {
        QPainterPath rounded;
        rounded.addRoundedRect(container, 8, 8);
        painter.fillPath(rounded, tessaly::Colors::navigationSolid());
    }
    int nameLeft = container.left() + 8;
    int nameTop = container.top() + 8;
    if (player) {
        const QRect avatar(container.left() + 8, container.top() + 8, 36, 36);
        const QVariant own = index.data(LobbyChatModel::AvatarRole);
        // The model gives an invalid value when it has no picture for the row; the skin's picture
        // then takes its place.
        const std::optional<QPixmap> picture =
            own.canConvert<QPixmap>() ? std::optional<QPixmap>(own.value<QPixmap>()) : SkinImages::named(QStringLiteral("avatar_player"));
        if (picture && !picture->isNull()) {
            QPainterPath circle;
            circle.addEllipse(avatar);
            painter.save();
            painter.setClipPath(circle);
            // Filled and centred, as the avatars elsewhere.
            const QSize filled = picture->size().scaled(avatar.size(), Qt::KeepAspectRatioByExpanding);
            // A picture of 100 by 50 is drawn at 72 by 36 around the avatar's centre, and the
            // circle cuts off its sides.
            QRect target(QPoint(), filled);
            target.moveCenter(avatar.center());
            painter.drawPixmap(target, *picture);
            painter.restore();
        }
        // QRect::right() is the last pixel inside, hence the 1 before the gap of 8.
        nameLeft = avatar.right() + 1 + 8;
        nameTop = avatar.top() - 2;
    }
    const QColor admin = tessaly::Colors::adminChatColor();
    const QRect name(nameLeft, nameTop, qMax(0, container.right() - 8 - nameLeft), 20);
    const QString time = LobbyChatModel::dateText(*message, tessaly::Engine::current().scheduler().now());
    painter.setFont(tessaly::Fonts::customFont(9));
    painter.setPen(tessaly::Colors::inactiveText());
    painter.drawText(name, Qt::AlignRight | Qt::AlignVCenter, time);
    // The time is drawn first and whole; the name gets what is left after its width and a gap of
    // 8, and is shortened to fit.
    const int timeWidth = painter.fontMetrics().horizontalAdvance(time) + 8;
    painter.setFont(tessaly::Fonts::customBoldFont(15));
    painter.setPen(player ? tessaly::Colors::inactiveText() : admin);
    painter.drawText(name.adjusted(0, 0, -timeWidth, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(ChatCell::senderName(*message), Qt::ElideRight,
                                                      qMax(0, name.width() - timeWidth)));
    painter.setFont(messageFont());
    painter.setPen(player ? QColor(Qt::white) : admin);
    const QRect text(nameLeft, name.bottom() + 1 + 2, qMax(0, container.right() - 8 - nameLeft),
                     qMax(0, container.bottom() - 10 - name.bottom() - 2));
    drawMessageText(painter, text, message->attributedText());
}

} // namespace varnel
