#pragma once

#include "engine/lobby/Banner.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include <memory>
#include <optional>

namespace tessaly {

class Engine;
class Timer;

// The operator's banners and the rotation of the four side places: each
// place shows its banners in turn, 15 seconds each, and every rotation posts
// updateBanners.
class BannerManager {
public:
    static constexpr int secondsPerBanner = 15;

    explicit BannerManager(Engine& engine);
    ~BannerManager();
    static BannerManager& shared();

    // The "Banners" text of the site settings: a JSON array of banner objects
    // replaces the list; anything else leaves the list and its rotation as
    // they were.
    void applyBannersText(const QByteArray& text);

    const std::optional<QList<Banner>>& banners() const { return banners_; }
    // Every new list restarts the rotation. An index past the end of its
    // shorter new sub-list starts again at 0.
    void setBanners(QList<Banner> banners);

    int currentLeftIndex = 0;
    int currentRightIndex = 0;
    int currentBottomIndex = 0;
    int currentTopIndex = 0;

    bool hasBottomBanners() const { return count(BannerPosition::bottom) > 0; }
    bool hasRightBanners() const { return count(BannerPosition::right) > 0; }
    bool hasTopBanners() const { return count(BannerPosition::top) > 0; }
    bool hasLeftBanners() const { return count(BannerPosition::left) > 0; }

    // The banners of one place, in list order.
    QList<Banner> bannersAt(BannerPosition position) const;

    void restartTimer();
    void showNextBanners();

private:
    void tick();
    int count(BannerPosition position) const;

    Engine& engine_;
    std::unique_ptr<Timer> timer_;
    int secondsLeft_ = secondsPerBanner;
    std::optional<QList<Banner>> banners_;
};

} // namespace tessaly
