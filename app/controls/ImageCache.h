#pragma once

#include <QHash>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QNetworkAccessManager;
class QNetworkReply;

namespace tessaly {
class Engine;
}

namespace varnel {

// The application's one image download and cache service: a memory cache
// (QPixmapCache) read and written by key, and downloads through one network
// manager with a disk cache. An address is fetched once however many views
// ask for it meanwhile; every answer comes once, on the main thread, and never
// blocks it.
class ImageCache : public QObject {
    Q_OBJECT
public:
    using Answer = std::function<void(std::optional<QPixmap> image, const QString& error)>;

    explicit ImageCache(tessaly::Engine& engine);
    ~ImageCache() override;

    static ImageCache& shared();

    std::optional<QPixmap> cached(const QString& key) const;
    void store(const QString& key, const QPixmap& image);

    // Downloads address with high priority. The answer runs unless context
    // was destroyed first. Only http and https addresses are fetched; any
    // other answers with an error at once.
    void download(const QString& address, const QObject* context, Answer answer);

    // Network requests started so far (not counting answers from the caches).
    int requestCount() const { return requestCount_; }
    // Addresses still on their way.
    int pendingCount() const { return int(waiting_.size()); }

private:
    struct Waiter {
        QPointer<const QObject> context;
        bool hasContext;
        Answer answer;
    };
    void finished(const QString& address, QNetworkReply* reply);
    static QString memoryKey(const QString& key);

    QNetworkAccessManager* network_;
    QHash<QString, std::vector<Waiter>> waiting_;
    QSet<QString> keys_;
    int requestCount_ = 0;
};

} // namespace varnel
