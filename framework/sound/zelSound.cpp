/*
 * Keeps the game's sounds in one table by name and plays them as effects, delayed effects or
 * music. loadSfx fills the table, and update has to run every frame: it lets each sound start
 * again, counts down the delayed effects and moves the fades on. Names not in the table are
 * ignored by the play calls. Music is an ordinary sound whose name is also on the music list and
 * whose volume follows the music setting.
 */
#include "framework/sound/zelSound.h"

#include "framework/utils/zelString.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>

zelSound::Hook zelSound::clickFunc;
zelSound::Hook zelSound::rolloverFunc;

namespace {

// playedThisFrame holds a sound to one start between two updates, so ten equal calls in a frame
// are heard once.
struct Entry {
    std::unique_ptr<zelSfx> sfx;
    bool playedThisFrame = false;
    double factor = 1; // the factor of the current music play
};

struct Delayed {
    std::string name = "-1"; // "-1": an empty slot
    double seconds = 0;
    double factor = 1;
};

// from and to are values for tweenVolume; time and elapsed count in the unit of the dt given to
// update.
struct Fade {
    std::string name;
    double from = 0;
    double to = 0;
    double time = 0;
    double elapsed = 0;
    bool stopAtEnd = false;
};

struct Table {
    double factor = 1;
    std::map<std::string, Entry, std::less<>> sounds;
    std::vector<std::string> music; // the names used as music, in the order first played
    std::array<Delayed, zelSound::kDelayedSlots> delayed;
    int writePos = 0;
    std::vector<Fade> fades;
};

Table& table() {
    static Table t;
    return t;
}

// Names and volumes may come laid out over several lines or with tabs: every kind of blank goes.
std::string withoutBlanks(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (std::isspace(static_cast<unsigned char>(c)) == 0) {
            out.push_back(c);
        }
    }
    return out;
}

// Map entries stay in place when others are added, so the pointer holds until reset replaces the
// table.
Entry* entry(std::string_view name) {
    auto it = table().sounds.find(name);
    return it == table().sounds.end() ? nullptr : &it->second;
}

bool isMusic(std::string_view name) {
    const auto& m = table().music;
    return std::find(m.begin(), m.end(), name) != m.end();
}

void startFade(std::string_view name, double from, double to, double time, bool stopAtEnd) {
    auto& fades = table().fades;
    std::erase_if(fades, [&](const Fade& f) { return f.name == name; }); // a new fade replaces a running one
    Entry* e = entry(name);
    if (e == nullptr) {
        return;
    }
    // The starting value is applied at once, so a fade-in is not heard at its old volume until the
    // next update.
    e->sfx->tweenVolume = from;
    e->sfx->updateVolume();
    // A fade without length jumps to its end here, which also keeps stepFades from dividing by
    // zero.
    if (time <= 0) {
        e->sfx->tweenVolume = to;
        e->sfx->updateVolume();
        if (stopAtEnd) {
            zelSound::stopMusic(name);
        }
        return;
    }
    fades.push_back(Fade{std::string(name), from, to, time, 0, stopAtEnd});
}

void stepFades(double dt) {
    std::vector<std::string> toStop;
    auto& fades = table().fades;
    for (auto it = fades.begin(); it != fades.end();) {
        it->elapsed += dt;
        // Capping at 1 makes a long frame land exactly on the end value. Fading from 1 to 0 over 2
        // seconds, after 0.5 seconds k is 0.25 and the factor 0.75.
        double k = std::min(1.0, it->elapsed / it->time);
        if (Entry* e = entry(it->name)) {
            e->sfx->tweenVolume = it->from + (it->to - it->from) * k;
            e->sfx->updateVolume();
        }
        if (k >= 1) {
            if (it->stopAtEnd) {
                toStop.push_back(it->name);
            }
            it = fades.erase(it);
        } else {
            ++it;
        }
    }
    // Music is stopped only after the walk, when the list of fades is no longer being changed.
    for (const std::string& name : toStop) {
        zelSound::stopMusic(name);
    }
}

} // namespace

// Without a hook the click is silent; the hook decides what the id plays.
void zelSound::playClickSfx(const std::string& id) {
    if (clickFunc) {
        clickFunc(id);
    }
}

void zelSound::playRolloverSfx(const std::string& id) {
    if (rolloverFunc) {
        rolloverFunc(id);
    }
}

void zelSound::loadSfx(const std::vector<std::string>& list, double factor, bool fromFile) {
    Table& t = table();
    t.factor = factor;
    // The list holds pairs of name and volume, and a last name without a volume is skipped.
    for (std::size_t i = 0; i + 1 < list.size(); i += 2) {
        std::string name = withoutBlanks(list[i]);
        double volume = zelString::toNumber(withoutBlanks(list[i + 1]));
        Entry e;
        e.sfx = std::make_unique<zelSfx>(name, fromFile);
        // A volume of 0.8 with factor 1.5 would be 1.2 and is held to 1.
        e.sfx->defaultVolume = std::min(1.0, volume * factor);
        // A name loaded again replaces its entry, which destroys the old zelSfx and stops its
        // newest play. Sounds not in the list stay loaded.
        t.sounds[name] = std::move(e);
    }
    for (auto& [name, e] : t.sounds) {
        e.playedThisFrame = false;
    }
    clearDelayedSfx();
}

void zelSound::playSfx(std::string_view name, double factor) {
    Entry* e = entry(name);
    if (e == nullptr || e->playedThisFrame) {
        return;
    }
    e->playedThisFrame = true;
    e->sfx->play(0, factor);
}

void zelSound::loopSfx(std::string_view name, int repeat, double factor) {
    Entry* e = entry(name);
    // The bPlaying test lets a caller ask for the loop every frame without stacking a second one
    // on it.
    if (e == nullptr || e->playedThisFrame || e->sfx->bPlaying) {
        return;
    }
    e->playedThisFrame = true;
    e->sfx->loop(0, factor, repeat);
}

void zelSound::playDelayedSfx(std::string_view name, double delay, double factor) {
    Table& t = table();
    // The slots are used in a ring: when all are taken, the next request overwrites the one at
    // writePos, even if it is still waiting. The name is looked up only when its time comes.
    t.delayed[static_cast<std::size_t>(t.writePos)] = Delayed{std::string(name), delay, factor};
    t.writePos = (t.writePos + 1) % kDelayedSlots;
}

void zelSound::update(double dt) {
    Table& t = table();
    // The marks are cleared before the delayed sounds run, or a play from the last frame would
    // swallow a delayed one due now.
    for (auto& [name, e] : t.sounds) {
        e.playedThisFrame = false;
    }
    for (Delayed& d : t.delayed) {
        if (d.name == "-1") {
            continue;
        }
        d.seconds -= dt;
        if (d.seconds <= 0) {
            std::string name = std::move(d.name);
            double factor = d.factor;
            // The slot is emptied before playing, so the sound is not started again at the next
            // update.
            d = Delayed{};
            playSfx(name, factor);
        }
    }
    stepFades(dt);
}

void zelSound::clearDelayedSfx() {
    table().delayed.fill(Delayed{});
    table().writePos = 0;
}

bool zelSound::isPlaying(std::string_view name) {
    Entry* e = entry(name);
    return e != nullptr && e->sfx->bPlaying;
}

void zelSound::playMusic(std::string_view name, std::function<void()> onEnd, double factor, double fadeFactor) {
    Entry* e = entry(name);
    if (e == nullptr) {
        return;
    }
    // The name is listed even if the sound is already playing, so that the calls for all music
    // reach it.
    if (!isMusic(name)) {
        table().music.emplace_back(name);
    }
    if (e->playedThisFrame || e->sfx->bPlaying) {
        return;
    }
    e->playedThisFrame = true;
    e->factor = factor;
    // Set at every start because a finished fade-out leaves it at 0, and before loop, which
    // already applies it.
    e->sfx->tweenVolume = fadeFactor;
    e->sfx->onComplete = std::move(onEnd);
    // With an end callback the music plays once so that its end can come; otherwise it repeats
    // until stopped. The stored callback is tested because onEnd has been moved from.
    e->sfx->loop(0, 1, e->sfx->onComplete ? 1 : 2147483647);
    // loop has just applied the effects setting, and this replaces it with the music setting.
    e->sfx->setMusicVolume(factor);
}

void zelSound::stopMusic(std::string_view name) {
    Entry* e = entry(name);
    if (e == nullptr) {
        return;
    }
    auto& m = table().music;
    auto it = std::find(m.begin(), m.end(), name);
    if (it != m.end()) {
        e->sfx->onComplete = nullptr;
        m.erase(it);
    }
    e->sfx->stop();
}

void zelSound::fadeMusicIn(std::string_view name, double time) {
    startFade(name, 0, 1, time, false);
}

void zelSound::fadeMusicOut(std::string_view name, double time) {
    startFade(name, 1, 0, time, true);
}

void zelSound::fadeAllMusicOut(double time) {
    // A copy is walked because a fade of zero time calls stopMusic, which erases from the list.
    std::vector<std::string> names = table().music;
    for (const std::string& n : names) {
        fadeMusicOut(n, time);
    }
}

void zelSound::updateAllMusicVolume() {
    std::vector<std::string> names = table().music;
    for (const std::string& n : names) {
        updateMusicVolume(n);
    }
}

// Applies the factor stored by playMusic again, for use after the music setting has changed; a
// running fade keeps its tweenVolume.
void zelSound::updateMusicVolume(std::string_view name) {
    if (Entry* e = entry(name)) {
        e->sfx->setMusicVolume(e->factor);
    }
}

void zelSound::stopSfx(std::string_view name) {
    if (Entry* e = entry(name)) {
        e->sfx->stop();
    }
}

void zelSound::setVolume(std::string_view name, double volume) {
    if (Entry* e = entry(name)) {
        e->sfx->setVolume(volume);
    }
}

// The table keeps ownership: the pointer ends when the name is loaded again or reset is called.
zelSfx* zelSound::getSound(std::string_view name) {
    Entry* e = entry(name);
    return e != nullptr ? e->sfx.get() : nullptr;
}

double zelSound::getSoundDefaultVolume(std::string_view name) {
    Entry* e = entry(name);
    return e != nullptr ? e->sfx->defaultVolume : 0;
}

void zelSound::reset() {
    // Replacing the table destroys every sound, which stops its newest play, and drops waiting
    // effects and fades with it.
    table() = Table{};
    clickFunc = nullptr;
    rolloverFunc = nullptr;
}
