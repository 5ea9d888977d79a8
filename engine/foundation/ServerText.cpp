#include "engine/foundation/ServerText.h"

namespace tessaly {

namespace {

constexpr char16_t firstStrongIsolate = 0x2068;
constexpr char16_t popDirectionalIsolate = 0x2069;

bool isDirectionControl(char16_t c)
{
    return (c >= 0x202A && c <= 0x202E) // embeddings, their pop, overrides
        || (c >= 0x2066 && c <= 0x2069) // isolates and their pop
        || c == 0x200E || c == 0x200F   // left-to-right and right-to-left marks
        || c == 0x061C;                 // Arabic letter mark
}

} // namespace

QString isolatedServerText(QStringView text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += QChar(firstStrongIsolate);
    for (const QChar c : text) {
        if (!isDirectionControl(c.unicode()))
            out += c;
    }
    if (out.size() == 1)
        return {};
    out += QChar(popDirectionalIsolate);
    return out;
}

QList<int> isolatedPositions(QStringView text)
{
    QList<int> positions(text.size() + 1);
    int kept = 1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        positions[i] = kept;
        if (!isDirectionControl(text.at(i).unicode()))
            ++kept;
    }
    positions[text.size()] = kept;
    return positions;
}

} // namespace tessaly
