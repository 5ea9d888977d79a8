// Reading many keys in one pass gives what a lookup per key gives.
#include "engine/foundation/JsonFields.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace tessaly {
namespace {

const JsonFields::Keys& keys()
{
    static const JsonFields::Keys list{"Id", "IdSkin", "options", "Name", "name", "Z9_", "a", "Blind"};
    return list;
}
const char* const names[] = {"Id", "IdSkin", "options", "Name", "name", "Z9_", "a", "Blind"};

TEST(JsonFields, EveryKeyReadsAsItsOwnLookup)
{
    const char* const texts[] = {
        R"({})",
        R"({"Id": 7, "IdSkin": 12, "options": 3, "Name": "Paris", "name": "low", "Z9_": true, "a": [1], "Blind": {"x": 1}})",
        // Only some keys, others the list does not know, keys that start
        // like the wanted ones, letters beyond ASCII.
        R"({"I": 1, "Ida": 2, "IdSkin": "12", "Zz": 0, "\u00e9t\u00e9": "summer", "\ud83c\udca1": 5, "options": null})",
        // The same key twice: the last one counts, as for the lookup.
        R"({"Id": 1, "Id": 2})",
        R"([1, 2, 3])",
    };
    for (const char* text : texts) {
        const JsonReader value = *JsonReader::parse(QByteArray(text));
        const JsonFields fields(keys(), value);
        for (int position = 0; position < int(std::size(names)); ++position) {
            const QString key = QString::fromUtf8(names[position]);
            // Missing is missing, whether told as null or as undefined.
            const JsonReader expected = value[key];
            EXPECT_EQ(fields[position].isNull(), expected.isNull()) << text << " key " << names[position];
            if (!expected.isNull())
                EXPECT_EQ(fields[position].raw(), expected.raw()) << text << " key " << names[position];
        }
    }
}

TEST(JsonFields, AValueThatIsNoObjectHasNoKeys)
{
    const JsonFields fields(keys(), JsonReader(QJsonValue(QStringLiteral("Id"))));
    EXPECT_TRUE(fields[0].isNull());
    EXPECT_TRUE(fields[99].isNull());
}

} // namespace
} // namespace tessaly
