#include "engine/connection/CheckInMessage.h"

#include "engine/foundation/Settings.h"

#include <QCoreApplication>
#include <QSysInfo>
#include <QUuid>

namespace tessaly {

namespace {
const QString deviceIdKey = QStringLiteral("device_id");
} // namespace

CheckInMessage::CheckInMessage(QString name)
    : name(std::move(name)), systemVersion(QSysInfo::prettyProductName()),
      buildNumber(QCoreApplication::applicationVersion())
{
}

std::optional<QString> CheckInMessage::deviceID() const
{
    Settings& settings = Settings::shared();
    if (auto stored = settings.textValue(deviceIdKey); stored && !QUuid(*stored).isNull())
        return stored;
    const QString made = QUuid::createUuid().toString(QUuid::WithoutBraces);
    settings.setValue(deviceIdKey, made);
    return made;
}

} // namespace tessaly
