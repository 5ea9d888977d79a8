#pragma once

#include <QList>
#include <QString>

namespace tessaly::testing {

// Names a server may send that read as another name unless the client shows
// what sets them apart: each raw name beside the plain one it could pass for.
struct LookAlikeName {
    const char* what;
    QString sent;
    QString plain;
};

inline QList<LookAlikeName> lookAlikeNames()
{
    return {
        {"isolates the sender put round it", QStringLiteral("\u2068Bob\u2069"), QStringLiteral("Bob")},
        {"a space at its end", QStringLiteral("Bob "), QStringLiteral("Bob")},
        {"a space at its start", QStringLiteral(" Bob"), QStringLiteral("Bob")},
        {"a blank braille cell", QStringLiteral("Bob\u2800"), QStringLiteral("Bob")},
        {"a doubled space", QStringLiteral("Bob  Smith"), QStringLiteral("Bob Smith")},
        {"a no-break space", QStringLiteral("Bob\u00A0Smith"), QStringLiteral("Bob Smith")},
        {"an ideographic space", QStringLiteral("Bob\u3000Smith"), QStringLiteral("Bob Smith")},
        {"a Cyrillic letter in a Latin word", QStringLiteral("n\u0456ghtowl"), QStringLiteral("nightowl")},
        {"a right-to-left override", QStringLiteral("nightowl\u202Elive"), QStringLiteral("nightowllive")},
        {"a zero-width space", QStringLiteral("Qu\u200Bill"), QStringLiteral("Quill")},
    };
}

} // namespace tessaly::testing
