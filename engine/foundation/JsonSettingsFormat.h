#pragma once

#include <QSettings>

namespace tessaly {

// A QSettings format that stores one flat JSON object, so booleans, integers
// and texts come back with the type they were written with (INI files turn
// everything into text). Registered once per process.
QSettings::Format jsonSettingsFormat();

} // namespace tessaly
