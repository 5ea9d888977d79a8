#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace varnel {

// The account pages' image picking: a window-modal chooser of the image
// files Qt can read, and a read that refuses files over a size cap.
class ImageFileChooser {
public:
    // Opens the chooser over owner's window; chosen runs with the path on OK.
    static void open(QWidget* owner, const QString& title, std::function<void(const QString& path)> chosen);
    // The file's bytes; nothing when it cannot be read or is larger than maxBytes.
    static std::optional<QByteArray> readCapped(const QString& path, qint64 maxBytes);
};

} // namespace varnel
