/*
 * Holds the banner list parsed from the site settings and rotates the four side places on a
 * one-second timer. applyBannersText feeds setBanners, which stores the list, corrects the indexes
 * and calls restartTimer; tick then counts secondsLeft_ down and at zero runs showNextBanners and
 * restarts. An index counts within its own place's banners, as bannersAt lists them, not within
 * the whole list.
 */
#include "engine/lobby/BannerManager.h"

#include "engine/foundation/Engine.h"
#include "engine/foundation/JsonReader.h"
#include "engine/foundation/NotificationCenter.h"

#include <algorithm>

namespace tessaly {

BannerManager::BannerManager(Engine& engine) : engine_(engine) {}

BannerManager::~BannerManager() = default;

BannerManager& BannerManager::shared()
{
    return Engine::current().service<BannerManager>();
}

void BannerManager::applyBannersText(const QByteArray& text)
{
    const auto parsed = JsonReader::parse(text);
    // An empty array passes this check and empties the list, while text that yields no array
    // returns early.
    if (!parsed || !parsed->isArray())
        return;
    QList<Banner> banners;
    for (const JsonReader& element : parsed->toList())
        banners.append(Banner(element));
    setBanners(std::move(banners));
}

void BannerManager::setBanners(QList<Banner> banners)
{
    banners_ = std::move(banners);
    // If the left index is 2 and the new list has two left banners, 2 >= 2 resets it to 0; an
    // index still in range is kept.
    for (auto [index, position] : {std::pair{&currentLeftIndex, BannerPosition::left},
                                   std::pair{&currentRightIndex, BannerPosition::right},
                                   std::pair{&currentBottomIndex, BannerPosition::bottom},
                                   std::pair{&currentTopIndex, BannerPosition::top}}) {
        if (*index >= count(position))
            *index = 0;
    }
    restartTimer();
}

QList<Banner> BannerManager::bannersAt(BannerPosition position) const
{
    QList<Banner> result;
    if (banners_) {
        std::copy_if(banners_->begin(), banners_->end(), std::back_inserter(result),
                     [position](const Banner& banner) { return banner.position == position; });
    }
    return result;
}

int BannerManager::count(BannerPosition position) const
{
    if (!banners_)
        return 0;
    return int(std::count_if(banners_->begin(), banners_->end(),
                             [position](const Banner& banner) { return banner.position == position; }));
}

void BannerManager::restartTimer()
{
    if (!banners_)
        return;
    if (!timer_)
        timer_ = engine_.scheduler().createTimer();
    timer_->stop();
    secondsLeft_ = secondsPerBanner;
    timer_->start(1000, true, [this] { tick(); });
    // The first tick is at once, so each set shows for the full 15 seconds.
    tick();
}

void BannerManager::tick()
{
    // The immediate tick takes 15 to 14 and the count is 0 after 14 seconds, so the tick at 15
    // seconds advances.
    if (secondsLeft_ == 0) {
        showNextBanners();
        restartTimer();
        return;
    }
    --secondsLeft_;
}

void BannerManager::showNextBanners()
{
    // With three banners the index runs 0, 1, 2, 0; with one or none it stays at 0.
    const auto advance = [this](int& index, BannerPosition position) {
        index = index + 1 < count(position) ? index + 1 : 0;
    };
    advance(currentTopIndex, BannerPosition::top);
    advance(currentLeftIndex, BannerPosition::left);
    advance(currentRightIndex, BannerPosition::right);
    advance(currentBottomIndex, BannerPosition::bottom);
    // Posted after all four indexes have moved, so that a listener reads the complete new set.
    postNotification(NotificationNames::updateBanners);
}

} // namespace tessaly
