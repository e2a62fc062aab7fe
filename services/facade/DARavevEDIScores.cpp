// Scores, achievements and the local top-10 tables of the two portals that keep them on the device; the
// container's leaderboards in brqmobile. The portals' score services and the game centre do not exist on
// this platform.
#include "services/facade/DARavevEDI.h"

#include "framework/utils/cNumbers.h"
#include "platform/native/Device.h"
#include "platform/net/UrlEncoding.h"
#include "platform/store/LocalStore.h"
#include "services/connectors/KDGameAPI.h"
#include "services/facade/DARavevEDIState.h"
#include "services/facade/ScoreDisplay.h"

namespace {

// Keeps a ten-row score table per mode on the device for two portal contexts, and passes scores to
// the container or to share pages elsewhere. submitScore and displayScores open a dialog, whose
// callbacks lead back to loadLocalScores and saveLocalScore. These move the table between the
// local store and two parallel lists in the facade state, where one index means one row.
// fillLocalScoreBoard then writes the lists into the open dialog, so the dialog has to exist
// before a table is loaded for it.
constexpr std::size_t kRows = 10;
const std::string kDefaultName = "Tarnwell";

bool localTables() {
    return DARavevEDI::context == DARavevEDI::_YAHOO || DARavevEDI::context == DARavevEDI::_WILDTANGENT;
}

// Each mode has a store of its own: mode "easy" uses "LocalScores_easy".
std::shared_ptr<platform::LocalStore> tableStore(const std::string& mode) {
    return platform::LocalStore::open("LocalScores_" + mode);
}

} // namespace

// Replaces the lists in the facade state with the table of this mode, so they hold whichever mode
// was loaded last. After it returns both have exactly ten entries, which saveLocalScore relies on
// when it indexes them.
void DARavevEDIInternal::loadLocalScores(const std::string& mode, bool reset) {
    DARavevEDI::State& s = DARavevEDI::state();
    auto store = tableStore(mode);
    platform::LocalStore::Value names = store->get("userNames");
    platform::LocalStore::Value scores = store->get("userScores");
    // A table that is missing or malformed starts again from its defaults.
    const bool usable = names.is_array() && scores.is_array() && names.size() == kRows && scores.size() == kRows;
    if (!usable || reset) {
        names = std::vector<std::string>(kRows, kDefaultName);
        scores = std::vector<std::int32_t>(kRows, 0);
        store->set("userNames", names);
        store->set("userScores", scores);
    }
    s.scoresUserNames.clear();
    s.scoresUserScores.clear();
    for (std::size_t i = 0; i < kRows; ++i) {
        // A single bad entry costs only itself: a name that is not text becomes the default name
        // while the score of that row is kept, and a score that is not a number becomes 0.
        s.scoresUserNames.push_back(names[i].is_string() ? names[i].get<std::string>() : kDefaultName);
        s.scoresUserScores.push_back(scores[i].is_number() ? cNumbers::truncSaturate(scores[i].get<double>()) : 0);
    }
    store->flush();
    fillLocalScoreBoard();
}

void DARavevEDIInternal::saveLocalScore(const std::string& mode, std::int32_t score, const std::string& name) {
    DARavevEDI::State& s = DARavevEDI::state();
    // Loaded again first, because the lists may still hold the table of another mode.
    loadLocalScores(mode);
    for (std::size_t row = 0; row < kRows; ++row) {
        // The table runs from high to low, so the first row that is not higher is the place. With
        // 50, 30, 20 a new 30 goes to the second row and pushes the old 30 to the third. A score
        // below all ten rows ends the loop and nothing is saved; on a fresh table of zeros that
        // happens only to negative scores.
        if (s.scoresUserScores[row] <= score) { // an equal score goes above the older one
            s.scoresUserScores.insert(s.scoresUserScores.begin() + static_cast<std::ptrdiff_t>(row), score);
            s.scoresUserNames.insert(s.scoresUserNames.begin() + static_cast<std::ptrdiff_t>(row), name);
            // The insertion made eleven rows; this drops the lowest one from both lists, which
            // must stay equally long.
            s.scoresUserScores.resize(kRows);
            s.scoresUserNames.resize(kRows);
            auto store = tableStore(mode);
            store->set("userNames", s.scoresUserNames);
            store->set("userScores", s.scoresUserScores);
            store->flush();
            fillLocalScoreBoard();
            return;
        }
    }
}

// Builds three columns of text with one line per row, so a rank, its name and its score stay
// level. Without an open dialog there is nothing to fill, and the lists are left alone.
void DARavevEDIInternal::fillLocalScoreBoard() {
    DARavevEDI::State& s = DARavevEDI::state();
    ScoreDisplay* d = s.scoreDisplay.get();
    if (d == nullptr) {
        return;
    }
    d->positions.clear();
    d->names.clear();
    d->scores.clear();
    for (std::size_t row = 0; row < kRows && row < s.scoresUserScores.size(); ++row) {
        // Ranks count from 1 while rows count from 0, so row 0 is printed as "1.".
        d->positions += std::to_string(row + 1) + ".\n";
        d->names += s.scoresUserNames[row] + "\n";
        d->scores += DARavevEDI::addCommas(std::to_string(s.scoresUserScores[row])) + "\n";
    }
}

void DARavevEDIInternal::displayLocalScoreDialog(const std::string& mode, const std::string& header, bool reset,
                                                 bool takeName, std::int32_t score) {
    DARavevEDI::State& s = DARavevEDI::state();
    // One dialog at a time: a new one takes the place of the one before.
    s.scoreDisplay = std::make_unique<ScoreDisplay>(
        mode, takeName, [](const std::string& m, bool r) { loadLocalScores(m, r); },
        [](const std::string& m, std::int32_t sc, const std::string& n) { saveLocalScore(m, sc, n); }, score);
    s.scoreDisplay->onClose = [] { closeScoreBox(); };
    s.scoreDisplay->header = header;
    // Only decides whether the reset button can be seen. The table itself is cleared when the
    // dialog calls the load function with its own reset flag.
    s.scoreDisplay->resetVisible = reset;
    // Comes last because fillLocalScoreBoard writes into the dialog stored above; loaded earlier,
    // the table would not appear in it.
    loadLocalScores(mode);
}

// The dialog leaves the facade state before the game resumes, so a PV_RESUME listener that asks
// for scoreDisplay gets null.
void DARavevEDIInternal::closeScoreBox() {
    DARavevEDI::State& s = DARavevEDI::state();
    // Kept alive until this call ends: the close button that asked is part of it.
    std::unique_ptr<ScoreDisplay> closing = std::move(s.scoreDisplay);
    resume_game();
    // The posted function does nothing but own the dialog, which is destroyed when that function
    // is released. It is held by a shared pointer because a closure with a unique pointer could
    // not be copied.
    platform::post([keep = std::shared_ptr<ScoreDisplay>(std::move(closing))] {});
}

ScoreDisplay* DARavevEDI::scoreDisplay() {
    return state().scoreDisplay.get();
}

void DARavevEDIInternal::submit_ok() {
    dispatch(PVEvent::PV_SUBMIT_OK);
}

void DARavevEDIInternal::submit_failed() {
    dispatch(PVEvent::PV_SUBMIT_FAILED);
}

void DARavevEDI::submitScore(double score, const std::string& mode, std::int32_t board, bool asTime,
                             const std::string& title) {
    (void)board, (void)asTime;
    if (localTables()) {
        // Nothing is saved yet: the dialog first takes a name and then calls saveLocalScore. The
        // table holds whole numbers, so the score is converted here, while the container below
        // receives it unchanged.
        DARavevEDIInternal::displayLocalScoreDialog(mode, title, false, true, cNumbers::truncSaturate(score));
    } else if (context == _BRQMOBILE && KDGameAPI::exists()) {
        KDGameAPI::submitScore(mode, score, ""); // the answer comes as a container message
    }
    // The portals' score services, the game centre and the host movie are outside this platform.
}

void DARavevEDI::displayScores(const std::string& mode, std::int32_t board, const std::string& extra,
                               const DisplayScoresOptions* options) {
    (void)board, (void)extra;
    if (localTables()) {
        // Declared outside the conditional so that the reference below stays valid when the caller
        // passed no options.
        DisplayScoresOptions none;
        const DisplayScoresOptions& o = options != nullptr ? *options : none;
        DARavevEDIInternal::displayLocalScoreDialog(mode, o.gameModeTitle, o.bShowReset);
    } else if (context == _BRQMOBILE && KDGameAPI::exists()) {
        KDGameAPI::displayScoreboard(mode);
    }
}

void DARavevEDI::grantAchievement(const std::string& id) {
    // An achievement the container already reports as held is not granted a second time.
    if (context == _BRQMOBILE && KDGameAPI::exists() && !KDGameAPI::hasAchievement(id)) {
        KDGameAPI::grantAchievement(id);
    }
}

// Outside the container the answer is false, as achievements are not kept on the device.
bool DARavevEDI::hasAchievement(const std::string& id) {
    return context == _BRQMOBILE && KDGameAPI::exists() && KDGameAPI::hasAchievement(id);
}

// Shown unless the context is listed. The list differs from the one for the display button by
// _MINDJOLT, which can submit scores but not show a leaderboard.
bool DARavevEDI::showLeaderboardSubmitButton() {
    if (context == _BRQMOBILE) {
        return KDGameAPI::config && KDGameAPI::config->showLeaderboardButtons;
    }
    return !(context == _BRQTALLIX || context == _YAHOO || context == _NOTHING);
}

bool DARavevEDI::showLeaderboardDisplayButton() {
    if (context == _BRQMOBILE) {
        return KDGameAPI::config && KDGameAPI::config->showLeaderboardButtons;
    }
    return !(context == _BRQTALLIX || context == _YAHOO || context == _MINDJOLT || context == _NOTHING);
}

bool DARavevEDI::isSocialAvailable() {
    return state().socialAvailable;
}

void DARavevEDI::submitTwitterScore(double score) {
    State& s = state();
    // Zero means the score shared last, which both share calls keep in the same field: after
    // submitTwitterScore(1200), submitFacebookScore(0) shares 1200 as well.
    if (score != 0) {
        s.storedScore = score;
    }
    const DARavevEDIOptions& o = getOptions();
    std::string text = "I just scored " + std::to_string(cNumbers::truncSaturate(s.storedScore)) + " points playing " +
                       o.gamename.value_or("") + " (" + o.gameurl.value_or("") + ")";
    goToURL(DARavevEDILinkSettings::TWITTER_HOME +
            "?status=" + platform::escape(text + " " + DARavevEDILinkSettings::HASHTAGS));
}

void DARavevEDI::submitFacebookScore(double score) {
    State& s = state();
    if (score != 0) {
        s.storedScore = score;
    }
    // The score travels inside the game's address, which is then encoded as a whole so that its
    // "?" and "=" do not mix with the sharer's own parameters.
    const std::string page = getOptions().gameurl.value_or("") + "?sharescore=" + numberText(s.storedScore);
    goToURL(DARavevEDILinkSettings::FACEBOOK_SHARER + "?u=" + platform::encodeURIComponent(page) + "&t=Playvorn");
}

// Share icons and score-share buttons are set up only by the web portals' start, which this build never
// takes: the calls are safe to make and draw nothing.
void DARavevEDI::displaySocialIcons(platform::DisplayObjectContainer*, double, double, double, platform::Listener,
                                    platform::Listener) {}

void DARavevEDI::hideSocialIcons() {}

// No icons are drawn, so callers that lay out around them get a default rectangle.
platform::Rect DARavevEDI::getSocialIconsRect(double) {
    return {};
}

void DARavevEDI::displayTwitterScoreButton(platform::DisplayObjectContainer*, double, double, double, double) {}

void DARavevEDI::displayFacebookScoreButton(platform::DisplayObjectContainer*, double, double, double, double) {}
