#pragma once

#include <QHash>
#include <QObject>
#include <QPixmap>
#include <QSet>
#include <QString>

#include <optional>

namespace varnel {

// Pictures the lobby's lists show by web address (casino logos, chat
// avatars), each fetched once through the shared image cache. Only http and
// https addresses are fetched. An address that cannot be had shows the
// fallback, when there is one.
class AddressPixmaps : public QObject {
    Q_OBJECT
public:
    explicit AddressPixmaps(QObject* parent = nullptr) : QObject(parent) {}

    void setFallback(std::optional<QPixmap> fallback) { fallback_ = std::move(fallback); }
    // Starts fetching address unless it is held or on its way.
    void load(const QString& address);
    std::optional<QPixmap> pixmap(const QString& address) const;

signals:
    // The picture of address (or its fallback) is now held.
    void arrived(const QString& address);

private:
    QHash<QString, QPixmap> pixmaps_;
    QSet<QString> requested_;
    std::optional<QPixmap> fallback_;
};

} // namespace varnel
