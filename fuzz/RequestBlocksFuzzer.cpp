// The filter block of the lobby list request and the banking block of a
// withdrawal, from values the input picks: the text the connection writes
// must read back, as the server reads it, with exactly the keys it was
// given and (for the banking details, which the player types) the same values.
#include "engine/connection/Socket.h"
#include "fuzz/FuzzSupport.h"
#include "tests/support/RequestTextParser.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

#include <memory>
#include <utility>
#include <vector>

using tessaly::RequestText;
using tessaly::Socket;
using tessaly::fuzz::propertyFailed;
using tessaly::testing::RequestTextParser;

namespace {

std::unique_ptr<tessaly::fuzz::FuzzEngine> engine;
tessaly::testing::FakeWebSocketClientFactory* wire = nullptr;

// Keys are the client's own names (filters) or the gateway's field names:
// plain words. A filter's plain text goes out bare (the server's format), and
// the client's own option texts are words: other texts are left to the
// quoted forms (lists and dictionaries), which must carry anything.
bool plainWord(const QString& key)
{
    // \z, not $: "$" also matches before a final line break.
    static const QRegularExpression word(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*\\z"));
    return word.match(key).hasMatch();
}

bool optionText(const QString& text)
{
    static const QRegularExpression words(QStringLiteral("^[\\w.+-]+( [\\w.+-]+)*\\z"),
                                          QRegularExpression::UseUnicodePropertiesOption);
    return words.match(text).hasMatch();
}

QString lastSent()
{
    QStringList& sent = wire->record->sent;
    if (sent.size() != 1)
        propertyFailed("one request expected", sent.join(u'\n').toUtf8());
    return sent.takeFirst();
}

RequestTextParser::Result readBack(const QString& text)
{
    auto result = RequestTextParser::parse(text);
    if (!result.ok)
        propertyFailed("the request does not read back", (result.error + u'\n' + text).toUtf8());
    return result;
}

void filterBlock(const QJsonObject& input)
{
    QVariantMap filters;
    for (auto it = input.begin(); it != input.end(); ++it) {
        if (!plainWord(it.key()) || it.key() == u"TableType")
            continue;
        if (it.value().isString() && !optionText(it.value().toString()))
            continue;
        filters.insert(it.key(), it.value().toVariant());
    }
    Socket::shared().getLobbyTables(filters, 2);
    const QString text = lastSent();
    const auto result = readBack(text);
    if (result.keys != QStringList{QStringLiteral("type"), QStringLiteral("Currency"), QStringLiteral("Filters")})
        propertyFailed("the lobby list request has other keys", text.toUtf8());
    const QJsonObject block = result.fields.value(QStringLiteral("Filters")).toObject();
    QSet<QString> expected(filters.keyBegin(), filters.keyEnd());
    expected.insert(QStringLiteral("TableType"));
    const QStringList got = block.keys();
    if (QSet<QString>(got.cbegin(), got.cend()) != expected)
        propertyFailed("the filter block has other keys", text.toUtf8());
}

void bankingBlock(const QJsonObject& input)
{
    std::vector<std::pair<QString, QString>> details;
    for (auto it = input.begin(); it != input.end(); ++it) {
        if (plainWord(it.key()))
            details.emplace_back(it.key(), it.value().isString() ? it.value().toString() : it.value().toVariant().toString());
    }
    Socket::shared().withdraw(7, details, QStringLiteral("bank"));
    const QString text = lastSent();
    const auto result = readBack(text);
    const QJsonObject block = result.fields.value(QStringLiteral("Str1")).toObject();
    if (qsizetype(details.size()) != block.size())
        propertyFailed("the banking block has other keys", text.toUtf8());
    for (const auto& [key, value] : details) {
        const QJsonValue read = block.value(key);
        const QStringView digits = value.startsWith(u'+') ? QStringView(value).mid(1) : QStringView(value);
        const bool same = (read.isString() && read.toString() == value)
            || (RequestText::isWholeNumber(value) && read.isDouble() && read.toInteger() == digits.toLongLong());
        if (!same)
            propertyFailed("a banking detail reads back changed", text.toUtf8());
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    tessaly::fuzz::startApplication(argc, argv);
    engine = std::make_unique<tessaly::fuzz::FuzzEngine>();
    wire = &engine->openSession();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QJsonDocument document = QJsonDocument::fromJson(tessaly::fuzz::bytes(data, size));
    if (!document.isObject())
        return 0;
    const QJsonObject input = document.object();
    filterBlock(input.value(QStringLiteral("filters")).toObject());
    bankingBlock(input.value(QStringLiteral("banking")).toObject());
    return 0;
}
