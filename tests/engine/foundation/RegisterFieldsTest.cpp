/*
 * Checks the list of registration fields, first as bundled and then with an operator's file
 * written in its place. The id links the parts compared here: it is the field's index plus one,
 * the raw value of RegisterFieldType, and the number by which a skin entry asks for a field.
 * Placeholders are keys, looked up in the English table.
 */
#include "engine/foundation/RegisterFieldType.h"
#include "engine/foundation/RegisterFields.h"
#include "engine/foundation/Skin.h"
#include "tests/engine/foundation/SkinFixture.h"

#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

using namespace tessaly;

namespace {

class RegisterFieldsTest : public tessaly::testing::SkinFixture {
protected:
    // Takes raw bytes, so a test can also write text that is not valid JSON.
    void writeCatalogue(const QByteArray& contents)
    {
        writeResource(QStringLiteral("registration_fields.json"), contents);
    }
};

TEST_F(RegisterFieldsTest, BundledCatalogueHoldsEveryKindInOrder)
{
    const auto fields = RegisterFields::getRegisterFields();
    // Fatal on a wrong count, since the email lookup below indexes the list directly.
    ASSERT_EQ(fields.size(), 17);
    for (int i = 0; i < fields.size(); ++i) {
        EXPECT_EQ(fields.at(i).id, i + 1);
        EXPECT_FALSE(fields.at(i).placeholder_string.isEmpty());
    }
    // Raw values count from 1 and indexes from 0, hence the minus one; this relies on the id order
    // checked in the loop.
    EXPECT_EQ(fields.at(int(RegisterFieldType::email) - 1).server_name, "Email");
}

TEST_F(RegisterFieldsTest, EveryPlaceholderHasAnEnglishText)
{
    QFile table(QStringLiteral(":/localization/en.json"));
    ASSERT_TRUE(table.open(QIODevice::ReadOnly));
    const auto texts = JsonReader::parse(table.readAll());
    ASSERT_TRUE(texts);
    for (const RegisterField& field : RegisterFields::getRegisterFields())
        EXPECT_FALSE((*texts)[field.placeholder_string].toText().isEmpty()) << field.placeholder_string.toStdString();
}

TEST_F(RegisterFieldsTest, BundledSkinAsksOnlyForCataloguedFields)
{
    QSet<qint64> known;
    for (const RegisterField& field : RegisterFields::getRegisterFields())
        known.insert(field.id);
    const auto& asked = Skin::shared().config().registerFields;
    // With an empty list the loop would check nothing and the test would pass.
    ASSERT_FALSE(asked.isEmpty());
    for (const SkinRegisterField& entry : asked)
        EXPECT_TRUE(known.contains(entry.id)) << entry.id;
}

TEST_F(RegisterFieldsTest, OperatorCatalogueIsReadAfreshAndLeniently)
{
    // Only the first entry survives: its unknown key is ignored, while the second has no id and
    // the third has a number as its placeholder.
    writeCatalogue(R"([{"server_name": "Email", "placeholder_string": "PLACEHOLDER.EMAIL", "id": 4, "extra": true},
                       {"server_name": "Nick", "placeholder_string": "PLACEHOLDER.NICKNAME"},
                       {"server_name": "Zip", "placeholder_string": 13, "id": 13}])");
    EXPECT_EQ(RegisterFields::getRegisterFields(),
              (QList<RegisterField>{{"Email", "PLACEHOLDER.EMAIL", 4}}));

    for (const QByteArray& unusable : {QByteArray("[]"), QByteArray("{\"id\": 1}"), QByteArray("[1, 2]"),
                                       QByteArray("not json")}) {
        // Each write follows an earlier read, so a list remembered from the first catalogue would
        // show up here as not empty.
        writeCatalogue(unusable);
        EXPECT_TRUE(RegisterFields::getRegisterFields().isEmpty()) << unusable.constData();
    }
}

TEST(RegisterFieldType, RawValuesRunFromOneToSeventeen)
{
    // The values just outside the range, 0 and 18, give no type.
    EXPECT_FALSE(registerFieldTypeFrom(0));
    EXPECT_EQ(registerFieldTypeFrom(1), RegisterFieldType::firstName);
    EXPECT_EQ(registerFieldTypeFrom(3), RegisterFieldType::username);
    EXPECT_EQ(registerFieldTypeFrom(15), RegisterFieldType::governemntID);
    EXPECT_EQ(registerFieldTypeFrom(17), RegisterFieldType::address);
    EXPECT_FALSE(registerFieldTypeFrom(18));
    EXPECT_FALSE(registerFieldTypeFrom(-1));
}

} // namespace
