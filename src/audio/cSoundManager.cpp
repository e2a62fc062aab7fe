/*
 * Keeps effects and music tracks in two maps by name, built from flat lists of name and volume
 * text, and passes play, stop and fade calls on to the entry found. Effect files load as a chain:
 * loadSfx starts the first, its result sets a short wait, and update counts that down and starts
 * the next. The same update counts down the delayed effects and plays those that are due. A name
 * that is not registered is ignored without an error.
 */
#include "src/audio/cSoundManager.h"

#include "framework/utils/zelString.h"

#include <limits>

cSoundManager* cSoundManager::instance = nullptr;

// Each name is followed by its volume, so entries are added or removed as pairs. The order is also
// the load order: with 25 effects and a wait of 0.1 s between files, the last one starts at least
// 24 x 0.1 = 2.4 s of running time after the first.
const std::vector<std::string> cSoundManager::EFFECTS = {"mouse_click",
                                                         "0.6",
                                                         "mouse_over",
                                                         "0.6",
                                                         "card_placed",
                                                         "0.35",
                                                         "swoosh1",
                                                         "1",
                                                         "swoosh2",
                                                         "1",
                                                         "swoosh3",
                                                         "1",
                                                         "shake",
                                                         "0.75",
                                                         "match",
                                                         "0.7",
                                                         "stone_move",
                                                         "0.9",
                                                         "level_success",
                                                         "1",
                                                         "game_over_sound",
                                                         "1",
                                                         "chest_appear",
                                                         "0.5",
                                                         "splat",
                                                         "1",
                                                         "low",
                                                         "1",
                                                         "tick",
                                                         "0.8",
                                                         "undoSound",
                                                         "0.75",
                                                         "score_hit_sizzle",
                                                         "0.7",
                                                         "no_money",
                                                         "1",
                                                         "reveal_map_level",
                                                         "1",
                                                         "stone_door_close",
                                                         "1",
                                                         "gem_stinger",
                                                         "1",
                                                         "powerup_charge",
                                                         "0.7",
                                                         "purchase",
                                                         "0.8",
                                                         "spider_hit",
                                                         "0.5",
                                                         "slice",
                                                         "0.2"};

const std::vector<std::string> cSoundManager::MUSIC = {"menu_music_1", "0.5", "arabian_nights",      "0.5",
                                                       "game_music_1", "0.5", "middle_eastern_soul", "0.5"};

std::string cSoundManager::pathFor(std::string_view name) {
    return "assets/sfx/" + std::string(name) + ".mp3";
}

cSoundManager::cSoundManager(platform::Juggler& juggler)
    : juggler_(juggler), timeToNextLoad_(std::numeric_limits<double>::quiet_NaN()) {
    instance = this;
    platform::Audio::open(); // no device: the registry still works, silently
    delayed_.reserve(64);
    due_.reserve(64);
}

cSoundManager::~cSoundManager() {
    // A later manager may have taken the place already, and its pointer must survive the end of
    // this one.
    if (instance == this) {
        instance = nullptr;
    }
}

void cSoundManager::loadSfx(const std::vector<std::string>& list, double, bool) {
    sfxList_ = list;
    // The test on i + 1 leaves out a name without a volume at the end of an odd list. A name
    // listed twice gets a new cSfx that replaces the first.
    for (std::size_t i = 0; i + 1 < list.size(); i += 2) {
        sfx_[list[i]] = std::make_unique<cSfx>(pathFor(list[i]), zelString::toNumber(list[i + 1]),
                                               [this](bool ok) { loadSfxResult(ok); });
    }
    loadPos_ = 0;
    // Only a full pair was registered. With a shorter list there is no entry to load, and [] would
    // add an empty one.
    if (sfxList_.size() >= 2) {
        sfx_[sfxList_[0]]->load();
    }
}

void cSoundManager::loadSfxResult(bool) {
    // The result is not looked at: a failed file starts the same wait as a good one, so it does
    // not stop the chain.
    timeToNextLoad_ = 0.1;
}

void cSoundManager::loadMusic(const std::vector<std::string>& list, double) {
    for (std::size_t i = 0; i + 1 < list.size(); i += 2) {
        music_[list[i]] = std::make_shared<cMusic>(pathFor(list[i]), zelString::toNumber(list[i + 1]), juggler_);
    }
}

void cSoundManager::playSfx(std::string_view name, double volumeFactor) {
    if (cSfx* s = sfx(name)) {
        s->play(volumeFactor);
    }
}

void cSoundManager::playDelayedSfx(std::string_view name, double delay, double volumeFactor) {
    // The name is looked up when the delay is over, not here, so it may still be registered in
    // between. A delay of 0 plays in the next update, not at once.
    delayed_.push_back(Delayed{std::string(name), delay, volumeFactor});
}

void cSoundManager::clearDelayedSfx() {
    delayed_.clear();
}

void cSoundManager::update(double dt) {
    updateLoading(dt);
    if (delayed_.empty()) {
        return;
    }
    due_.clear();
    // Entries still waiting move to the front in place and keep their order. With three entries of
    // which only the first is due, the second goes from 1 to 0 and the third from 2 to 1; kept
    // ends at 2 and the resize drops the tail.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < delayed_.size(); ++i) {
        Delayed& d = delayed_[i];
        d.seconds -= dt;
        if (d.seconds <= 0) {
            due_.push_back(std::move(d));
        } else if (kept++ != i) {
            delayed_[kept - 1] = std::move(d);
        }
    }
    delayed_.resize(kept);
    // Played only after the queue is whole again, so the loop above never runs while a sound
    // starts. Effects due in the same frame play in queue order, not by delay.
    for (const Delayed& d : due_) {
        playSfx(d.name, d.factor);
    }
}

void cSoundManager::updateLoading(double dt) {
    // Written as a negated test because every comparison with NaN is false: NaN, 0 and negative
    // values all leave here.
    if (!(timeToNextLoad_ > 0)) {
        return; // no load result waiting (NaN before the first one)
    }
    timeToNextLoad_ -= dt;
    // The timer then stays at 0 or below until loadSfxResult sets it again, so the position moves
    // on once per wait. load() comes last, so a result reported during the call is not
    // overwritten.
    if (timeToNextLoad_ <= 0) {
        loadPos_ += 2;
        if (loadPos_ + 1 < sfxList_.size()) { // a name left without its volume was never registered
            sfx_[sfxList_[loadPos_]]->load();
        }
    }
}

void cSoundManager::playMusic(std::string_view name, std::function<void()> onComplete, double volumeFactor, double) {
    // An unknown name drops onComplete without calling it. Other tracks are not stopped here; that
    // is up to the caller.
    if (cMusic* m = music(name)) {
        m->play(volumeFactor, std::move(onComplete));
    }
}

void cSoundManager::stopMusic(std::string_view name) {
    if (cMusic* m = music(name)) {
        m->stop();
    }
}

void cSoundManager::stopAllMusic() {
    for (auto& [name, m] : music_) {
        m->stop();
    }
}

void cSoundManager::stopAllSfx() {
    // The delayed queue is left alone: waiting effects still play later unless clearDelayedSfx is
    // called too.
    for (auto& [name, s] : sfx_) {
        s->stop();
    }
}

void cSoundManager::updateAllMusicVolume() {
    for (auto& [name, m] : music_) {
        m->setVolume();
    }
}

void cSoundManager::fadeMusicIn(std::string_view name, double seconds) {
    if (cMusic* m = music(name)) {
        m->fadeIn(seconds);
    }
}

void cSoundManager::fadeAllMusicOut(double seconds) {
    for (auto& [name, m] : music_) {
        if (m->playing()) {
            m->fadeOut(seconds);
        }
    }
}

cSfx* cSoundManager::sfx(std::string_view name) {
    auto it = sfx_.find(name);
    return it == sfx_.end() ? nullptr : it->second.get();
}

cMusic* cSoundManager::music(std::string_view name) {
    auto it = music_.find(name);
    return it == music_.end() ? nullptr : it->second.get();
}
