/*
 * Keeps a high score table as three parallel lists (names, scores, levels) and saves one such
 * table per mode in a local store. The lists are static and hold one table at a time, so loading a
 * mode replaces whatever was there. loadHS fills them, enterScore ranks a result in memory only,
 * and writeHS saves them; submitScore runs the three in that order. Row i of each list belongs to
 * the same entry, so the lists must change together.
 */
#include "framework/utils/zelHighScores.h"

#include "framework/utils/zelHighScoresDialog.h"
#include "framework/utils/zelNumber.h"
#include "framework/utils/zelString.h"
#include "platform/store/LocalStore.h"

#include <algorithm>
#include <cctype>
#include <cmath>

std::string zelHighScores::DefaultName = zelHighScores::NO_NAME;
std::vector<std::string> zelHighScores::names;
std::vector<std::string> zelHighScores::scores;
std::vector<double> zelHighScores::levels;
std::string zelHighScores::uniqueDescriptor;
// The row taken by the last submitted score, or -1 when it did not place.
int zelHighScores::linkNameID = -1;
bool zelHighScores::bInputName = false;
std::uint32_t zelHighScores::bgColor = 16777215;
std::uint32_t zelHighScores::borderColor = 6710886;
std::uint32_t zelHighScores::textColor = 0;
std::uint32_t zelHighScores::textHighlightColor = 255;
bool zelHighScores::bDrawBorder = true;
double zelHighScores::cx = 0;
double zelHighScores::cy = 0;
zelBitmapFont* zelHighScores::font = nullptr;
double zelHighScores::lastScore = -1;

namespace {

using Value = platform::LocalStore::Value;

std::shared_ptr<platform::LocalStore> tableStore(std::string_view mode) {
    return platform::LocalStore::open(std::string(zelHighScores::TABLE_STORE_PREFIX) + std::string(mode));
}

// A stored row list, made exactly ten long; an entry of another type (a file edited by hand) reads as the
// default of its row.
template <class T, class Read> std::vector<T> rows(const Value& stored, T fallback, Read read) {
    std::vector<T> out(zelHighScores::ROWS, fallback);
    if (!stored.is_array()) {
        return out;
    }
    // A shorter stored list leaves the remaining rows at the fallback, and entries beyond the
    // tenth are ignored. The reader leaves out[i] alone when the type does not suit.
    for (std::size_t i = 0; i < out.size() && i < stored.size(); ++i) {
        read(stored[i], out[i]);
    }
    return out;
}

std::string join(const std::vector<std::string>& lines) {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        out += (i > 0 ? "\n" : "") + lines[i];
    }
    return out;
}

} // namespace

// Updates the static DefaultName as well as returning it.
std::string zelHighScores::loadName() {
    auto store = platform::LocalStore::open(NAME_STORE);
    Value name = store->get("Name");
    if (name.is_string()) {
        DefaultName = name.get<std::string>();
    } else {
        store->set("DefaultName", NO_NAME);
        DefaultName = NO_NAME;
        store->flush();
    }
    return DefaultName;
}

// An empty name leaves the stored one in place. DefaultName is not changed here; it follows at the
// next loadName.
void zelHighScores::writeName(const std::string& nameIn) {
    if (nameIn.empty()) {
        return;
    }
    auto store = platform::LocalStore::open(NAME_STORE);
    store->set("Name", nameIn);
    store->flush();
}

// Lists missing from the store are first set to defaults, so a new mode reads as a full table.
// Nothing is flushed here; writeHS does that.
void zelHighScores::loadHS(std::string_view mode) {
    auto store = tableStore(mode);
    if (!store->has("sNames")) {
        store->set("sNames", Value(std::vector<std::string>(ROWS, DEFAULT_ROW_NAME)));
    }
    if (!store->has("sScores")) {
        store->set("sScores", Value(std::vector<std::string>(ROWS, "0")));
    }
    if (!store->has("sLevels")) {
        store->set("sLevels", Value(std::vector<double>(ROWS, 1)));
    }
    names = rows<std::string>(store->get("sNames"), DEFAULT_ROW_NAME, [](const Value& v, std::string& out) {
        if (v.is_string()) {
            out = v.get<std::string>();
        }
    });
    scores = rows<std::string>(store->get("sScores"), "0", [](const Value& v, std::string& out) {
        // Scores are held as text, but a stored number is accepted too and turned into text.
        if (v.is_string()) {
            out = v.get<std::string>();
        } else if (v.is_number()) {
            out = zelNumber::toText(v.get<double>());
        }
    });
    levels = rows<double>(store->get("sLevels"), 1, [](const Value& v, double& out) {
        if (v.is_number()) {
            out = v.get<double>();
        }
    });
    uniqueDescriptor = std::string(mode);
}

// Saves whatever the lists hold under the given mode, without comparing it with uniqueDescriptor.
// The right table must be loaded first, or one mode's rows end up in another's store.
void zelHighScores::writeHS(std::string_view mode) {
    auto store = tableStore(mode);
    store->set("sNames", Value(names));
    store->set("sScores", Value(scores));
    store->set("sLevels", Value(levels));
    store->flush();
}

// Returns the row taken, or -1 when all rows are higher. The lists must already hold ROWS entries,
// from loadHS or clearHS, since rows are read by index.
int zelHighScores::enterScore(const std::string& nameIn, double scoreIn, double levelIn) {
    for (int row = 0; row < ROWS; ++row) {
        // Whole numbers of any size: a 32-bit reading would rank every score past 2^31 as equal.
        if (std::trunc(zelString::toNumber(scores[static_cast<std::size_t>(row)])) <= scoreIn) {
            names.insert(names.begin() + row, nameIn);
            scores.insert(scores.begin() + row, zelNumber::toText(scoreIn));
            levels.insert(levels.begin() + row, levelIn);
            // The insertion made eleven rows; cutting back to ROWS drops the lowest one.
            names.resize(ROWS);
            scores.resize(ROWS);
            levels.resize(ROWS);
            return row;
        }
    }
    return -1;
}

int zelHighScores::submitScore(std::string_view descriptor, const std::string& nameIn, double scoreIn, double levelIn) {
    // Loading comes first because the lists may still hold another mode's table.
    loadHS(descriptor);
    linkNameID = enterScore(nameIn, scoreIn, levelIn);
    // Written even when the score did not place, which also saves the defaults that loadHS put in
    // for missing or unusable entries.
    writeHS(descriptor);
    return linkNameID;
}

// Replaces the table in memory as well as the stored one.
void zelHighScores::clearHS(std::string_view mode) {
    names.assign(ROWS, DEFAULT_ROW_NAME);
    scores.assign(ROWS, "0");
    levels.assign(ROWS, 1);
    writeHS(mode);
}

std::string zelHighScores::formatScore(std::string_view scoreText) {
    return zelString::addCommas(scoreText);
}

// Gives one line per row, in the same order as getNamesString, so the two texts line up. The
// commas go into copies; the stored scores stay plain for enterScore to read as numbers.
std::string zelHighScores::getScoresString() {
    std::vector<std::string> shown;
    for (const std::string& s : scores) {
        shown.push_back(formatScore(s));
    }
    return join(shown);
}

std::string zelHighScores::getNamesString() {
    return join(names);
}

// Loads the mode first, so the table in memory is replaced. The text is a fixed head followed by
// five fields per row: "0", name, score, row index and level. A first row of Ann with 500 starts
// "0,Ann,500,0," and ends with her level.
std::string zelHighScores::formatScoreString(std::string_view mode) {
    loadHS(mode);
    std::string lower(mode);
    // The store is opened with the mode as given; only the copy in the text is lowercased. Taking
    // unsigned char matters, as tolower is undefined for negative values.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::string out = "10,local," + lower + ",local,Anonymous User,";
    for (int row = 0; row < ROWS; ++row) {
        auto i = static_cast<std::size_t>(row);
        out += (row > 0 ? "," : "") + std::string("0,") + names[i] + "," + scores[i] + "," + std::to_string(row) + "," +
               zelNumber::toText(levels[i]);
    }
    return out;
}

void zelHighScores::displayHS(platform::DisplayObjectContainer* parentMCIn, const std::string& uniqueDescriptorIn,
                              const std::string& description, std::function<void()> onCloseIn, double score,
                              double level) {
    zelHighScoresDialog::open(parentMCIn, uniqueDescriptorIn, description, std::move(onCloseIn), score, level);
}

// Clears only the state in memory; the stores, colours and position stay. The lists are left
// empty, so loadHS or clearHS must run before the next enterScore.
void zelHighScores::reset() {
    DefaultName = NO_NAME;
    names.clear();
    scores.clear();
    levels.clear();
    uniqueDescriptor.clear();
    linkNameID = -1;
    bInputName = false;
    font = nullptr;
    lastScore = -1;
}
