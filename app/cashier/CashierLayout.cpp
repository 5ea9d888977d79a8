/*
 * Pure geometry for the cashier: it takes sizes, counts and flags and returns rectangles, touching
 * no widget. CashierBoxes puts the boxes in columns from left to right, each column starting where
 * the one before it ends. gatewayFormHeight() and GatewayFormRects are two halves of one
 * calculation, the height a form asks for and the way that height is divided, so their numbers
 * must change together.
 */
#include "app/cashier/CashierLayout.h"

#include <QFontMetrics>

#include <algorithm>

namespace varnel {

namespace {

constexpr int margin = 20;
constexpr int top = 38;
constexpr int bottomGap = 32;
constexpr int stripHeight = 30;
constexpr int noteInset = 8;

} // namespace

CashierBoxes CashierBoxes::place(const Input& input)
{
    CashierBoxes boxes;
    int formsBottom = 0;
    if (input.withdrawHeight) {
        boxes.withdraw = QRect(margin, top, formWidth, *input.withdrawHeight);
        // QRect::bottom() is the last row inside the box, hence the + 1 here and below. A
        // withdrawal form 200 high spans 38 to 237, so the deposit form starts at 238 + 38 = 276,
        // which leaves room for its title.
        formsBottom = boxes.withdraw->bottom() + 1;
    }
    if (input.depositHeight) {
        boxes.deposit = QRect(margin, boxes.withdraw ? formsBottom + top : top, formWidth, *input.depositHeight);
    }
    const bool hasForms = boxes.withdraw || boxes.deposit;
    // With a form the history starts at 20 + 280 + 20 = 320, without one at 20.
    const int afterForms = hasForms ? margin + formWidth + margin : margin;
    const int historyHeight = std::max(0, input.view.height() - bottomGap - top);
    // Filled in even when the history is not shown; showHistory only decides where the transfer
    // goes, at 730 beside a history that starts at 320.
    boxes.history = QRect(afterForms, top, historyWidth, historyHeight);
    // Without the history the transfer moves up next to the forms, never
    // over them.
    const int transferLeft = input.showHistory ? boxes.history.right() + 1 + margin : afterForms;
    boxes.transfer = QRect(transferLeft, top, transferWidth, transferHeight);
    const int balanceTop = input.showTransfer ? boxes.transfer.bottom() + 1 + top : top;
    boxes.balance = QRect(transferLeft, balanceTop, transferWidth, balanceHeight);
    return boxes;
}

QRect CashierBoxes::titleFor(const QRect& box)
{
    return QRect(box.left(), box.top() - 6 - titleHeight, box.width(), titleHeight);
}

int gatewayFormHeight(const QString& description, int fieldCount, const QFont& font)
{
    const int width = CashierBoxes::formWidth - 2 * noteInset;
    // The height of 100000 stands for no limit, so only the width makes the text wrap.
    const int textHeight =
        description.isEmpty()
            ? 0
            : QFontMetrics(font).boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, description).height();
    // Three fields and a text 40 high need 40 + 102 + 108 = 250. In place() the note then starts
    // at 142 and the button at 198, leaving the note 56, its text and 16 to spare.
    return textHeight + 34 * std::max(0, fieldCount) + 108;
}

QRect GatewayFormRects::field(QSize form, int index)
{
    return QRect(margin, stripHeight + 8 + 34 * index, std::max(0, form.width() - 2 * margin), 32);
}

GatewayFormRects GatewayFormRects::place(QSize form, int fieldCount)
{
    GatewayFormRects rects;
    rects.chooser = QRect(margin, 6, std::max(0, form.width() - 2 * margin), 18);
    rects.submit = QRect(form.width() - margin - 100, form.height() - 12 - 40, 100, 40);
    // Without fields the note starts right under the title strip, at 36.
    const int noteTop = fieldCount > 0 ? field(form, fieldCount - 1).bottom() + 1 + 4 : stripHeight + 6;
    // The note spans the form between its insets; the button keeps its corner.
    rects.note = QRect(noteInset, noteTop, std::max(0, form.width() - 2 * noteInset),
                       std::max(0, rects.submit.top() - noteTop));
    return rects;
}

} // namespace varnel
