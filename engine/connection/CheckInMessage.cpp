/*
 * Fills in the client's description of itself and supplies an installation id that stays the same
 * between calls through the saved settings.
 */
#include "engine/connection/CheckInMessage.h"

#include "engine/foundation/BundleVersion.h"
#include "engine/foundation/Settings.h"
#include "engine/foundation/SettingsKeys.h"

#include <QSysInfo>
#include <QUuid>

namespace tessaly {

CheckInMessage::CheckInMessage(QString name)
    : name(std::move(name)), systemVersion(QSysInfo::prettyProductName()),
      buildNumber(BundleVersion::releaseVersionNumber().value_or(QString()))
{
}

std::optional<QString> CheckInMessage::deviceID() const
{
    Settings& settings = Settings::shared();
    // Text that does not parse as a UUID gives a null one, so a damaged entry is replaced like an
    // absent one.
    if (auto stored = settings.textValue(SettingsKeys::deviceId); stored && !QUuid(*stored).isNull())
        return stored;
    const QString made = QUuid::createUuid().toString(QUuid::WithoutBraces);
    settings.setValue(SettingsKeys::deviceId, made);
    return made;
}

} // namespace tessaly
