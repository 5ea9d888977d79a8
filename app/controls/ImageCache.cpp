/*
 * Fetches images over the network and keeps the decoded pixmaps in Qt's process-wide memory cache.
 * download() queues each caller under its address and starts a request for the first one;
 * finished() decodes the reply, stores the image and answers the whole queue. download() does not
 * look in the memory cache, so a caller wanting that tries cached() first.
 */
#include "app/controls/ImageCache.h"

#include "engine/foundation/Engine.h"

#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPixmapCache>
#include <QStandardPaths>
#include <QUrl>

namespace varnel {

ImageCache::ImageCache(tessaly::Engine&)
    : network_(new QNetworkAccessManager(this))
{
    auto* disk = new QNetworkDiskCache(network_);
    disk->setCacheDirectory(QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))
                                .filePath(QStringLiteral("images")));
    network_->setCache(disk);
}

ImageCache::~ImageCache()
{
    // The memory cache is the process's; leave nothing of this run in it.
    for (const QString& key : std::as_const(keys_))
        QPixmapCache::remove(memoryKey(key));
}

ImageCache& ImageCache::shared()
{
    return tessaly::Engine::current().service<ImageCache>();
}

QString ImageCache::memoryKey(const QString& key)
{
    return QStringLiteral("varnel-image:") + key;
}

std::optional<QPixmap> ImageCache::cached(const QString& key) const
{
    QPixmap image;
    // A known key may still miss, since QPixmapCache drops entries when it is full.
    if (keys_.contains(key) && QPixmapCache::find(memoryKey(key), &image))
        return image;
    return std::nullopt;
}

void ImageCache::store(const QString& key, const QPixmap& image)
{
    // An insert can fail, as for a pixmap over the cache's limit; the key is then not recorded.
    if (QPixmapCache::insert(memoryKey(key), image))
        keys_.insert(key);
}

void ImageCache::download(const QString& address, const QObject* context, Answer answer)
{
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        // This answer runs before download() returns.
        answer(std::nullopt, tr("The address is not a valid image address."));
        return;
    }
    auto& waiters = waiting_[address];
    // The flag tells a context since destroyed from none given, as the pointer is null in both
    // cases.
    waiters.push_back(Waiter{context, context != nullptr, std::move(answer)});
    if (waiters.size() > 1)
        return; // already on its way

    QNetworkRequest request(url);
    request.setPriority(QNetworkRequest::HighPriority);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
    ++requestCount_;
    QNetworkReply* reply = network_->get(request);
    connect(reply, &QNetworkReply::finished, this, [this, address, reply] { finished(address, reply); });
}

void ImageCache::finished(const QString& address, QNetworkReply* reply)
{
    // Deletion waits for the event loop, so the reply can still be read below.
    reply->deleteLater();
    std::optional<QPixmap> image;
    QString error;
    if (reply->error() != QNetworkReply::NoError) {
        error = reply->errorString();
    } else {
        QPixmap decoded;
        if (decoded.loadFromData(reply->readAll()))
            image = decoded;
        else
            error = tr("The data is not an image.");
    }
    if (image)
        store(address, *image);

    // Taken out before any answer runs: an answer that asks for the same address again starts a
    // new request and leaves this list alone.
    const std::vector<Waiter> waiters = waiting_.take(address);
    for (const Waiter& waiter : waiters) {
        if (waiter.hasContext && !waiter.context)
            continue;
        waiter.answer(image, error);
    }
}

} // namespace varnel
