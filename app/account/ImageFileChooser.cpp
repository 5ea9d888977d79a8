/*
 * Opens an image chooser without blocking the caller and reads a chosen file up to a size limit.
 */
#include "app/account/ImageFileChooser.h"

#include <QFile>
#include <QFileDialog>
#include <QImageReader>

namespace varnel {

void ImageFileChooser::open(QWidget* owner, const QString& title, std::function<void(const QString& path)> chosen)
{
    if (!owner || !owner->window())
        return;
    QStringList patterns;
    // Each format becomes a pattern, such as png to *.png.
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns.append(QStringLiteral("*.") + QString::fromLatin1(format));
    auto* dialog = new QFileDialog(owner->window(), title, QString(),
                                   QStringLiteral("Images (%1)").arg(patterns.join(QLatin1Char(' '))));
    // open() returns at once, so the dialog has to delete itself when closed.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    // Tied to the owner: a page that is gone hears nothing.
    QObject::connect(dialog, &QFileDialog::fileSelected, owner, std::move(chosen));
    dialog->open();
}

std::optional<QByteArray> ImageFileChooser::readCapped(const QString& path, qint64 maxBytes)
{
    QFile file(path);
    if (file.size() > maxBytes || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The size may change after the first test, so one byte beyond the cap is requested: with a
    // cap of 10, getting 11 means too large.
    QByteArray bytes = file.read(maxBytes + 1);
    if (bytes.size() > maxBytes)
        return std::nullopt;
    return bytes;
}

} // namespace varnel
