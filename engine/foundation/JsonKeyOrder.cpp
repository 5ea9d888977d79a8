/*
 * Scans JSON text once, byte by byte, with a stack of the open objects and arrays, and notes the
 * keys of the wanted objects as they are written. Strings are decoded whole by Qt, so a brace or
 * comma inside one is never taken for structure. For the name "a", {"a":{"y":1,"x":2}} gives one
 * list: y, x.
 */
#include "engine/foundation/JsonKeyOrder.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <vector>

namespace tessaly {

namespace {

struct Frame {
    bool isObject = false;
    bool expectingKey = false;
    QString lastKey;
    // The index of the key list this object fills, or -1.
    qsizetype collecting = -1;
};

// The decoded text of the string literal that starts at text[start] (a quote);
// end is set past its closing quote, or to the text's end when there is none.
QString readString(const QByteArray& text, qsizetype start, qsizetype& end)
{
    qsizetype i = start + 1;
    // A backslash takes the next character with it, so an escaped quote does not end the literal.
    // The step may overshoot the text, hence the min below.
    while (i < text.size() && text.at(i) != '"')
        i += text.at(i) == '\\' ? 2 : 1;
    end = std::min(i + 1, text.size());
    // Qt's parser resolves the escapes; the brackets make the lone literal a document it takes.
    const QJsonDocument decoded = QJsonDocument::fromJson('[' + text.mid(start, end - start) + ']');
    return decoded.array().at(0).toString();
}

} // namespace

QList<QStringList> JsonKeyOrder::objectsNamed(const QByteArray& text, QStringView memberName)
{
    QList<QStringList> found;
    std::vector<Frame> stack;
    for (qsizetype i = 0; i < text.size();) {
        const char c = text.at(i);
        if (c == '"') {
            qsizetype end = i;
            const QString value = readString(text, i, end);
            if (!stack.empty() && stack.back().isObject && stack.back().expectingKey) {
                Frame& top = stack.back();
                top.lastKey = value;
                top.expectingKey = false;
                if (top.collecting >= 0)
                    found[top.collecting].append(value);
            }
            i = end;
            continue;
        }
        if (c == '{' || c == '[') {
            Frame frame;
            frame.isObject = c == '{';
            frame.expectingKey = frame.isObject;
            if (frame.isObject && !stack.empty() && stack.back().isObject && stack.back().lastKey == memberName) {
                // An index, not a pointer: a nested match appends to found and may move the lists.
                frame.collecting = found.size();
                found.append(QStringList());
            }
            if (!stack.empty() && stack.back().isObject)
                stack.back().lastKey.clear();
            stack.push_back(std::move(frame));
        } else if (c == '}' || c == ']') {
            if (!stack.empty())
                stack.pop_back();
        } else if (c == ',' && !stack.empty() && stack.back().isObject) {
            stack.back().expectingKey = true;
            stack.back().lastKey.clear();
        }
        ++i;
    }
    return found;
}

} // namespace tessaly
