#pragma once

#include "tests/support/EngineFixture.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

namespace varnel::testing {

// A skin with an Arabic table beside the bundled files: the bundled skin
// offers no right-to-left language. Every test leaves the application laid
// out left to right again.
class ArabicSkinFixture : public tessaly::testing::EngineFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(skinDir_.isValid());
        QDir(skinDir_.path()).mkpath(QStringLiteral("localization"));
        QFile table(skinDir_.filePath(QStringLiteral("localization/ar.json")));
        ASSERT_TRUE(table.open(QIODevice::WriteOnly));
        table.write(R"({"BUTTON.FOLD": "\u0637\u064a"})");
        table.close();
        makeEngine(skinDir_.path());
    }

    void TearDown() override
    {
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        EngineFixture::TearDown();
    }

private:
    QTemporaryDir skinDir_;
};

} // namespace varnel::testing
