#pragma once

#include "engine/foundation/Settings.h"
#include "tests/support/EngineFixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace tessaly::testing {

// A fresh engine whose operator folder is a temporary one (empty at first, so
// the bundled resources serve) and whose settings file lives there too.
class SkinFixture : public EngineFixture {
protected:
    void SetUp() override { restart(); }

    void restart()
    {
        makeEngine(dir_.path());
        engine().provide<Settings>(std::make_unique<Settings>(dir_.filePath(QStringLiteral("settings.json"))));
    }

    // Puts a file into the operator folder; the engine reads it when next asked.
    void writeResource(const QString& name, const QByteArray& contents)
    {
        QFile file(dir_.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(contents);
    }

    // A fresh engine with this skin file.
    void useSkin(const QByteArray& contents)
    {
        writeResource(QStringLiteral("skin-configuration.json"), contents);
        restart();
    }

    QTemporaryDir dir_;
};

} // namespace tessaly::testing
