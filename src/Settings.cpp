/*
 * Turns the configuration document into nested hash maps once, then answers each query by walking
 * those maps, without touching XML again. The singleton's constructor fills the index, and the
 * public getters go down from pyramid to floor to location, or from group to level, passing a null
 * pointer on as soon as a step finds nothing. rowOf turns that null, or a missing row, into a
 * shared constant text. Answers are mostly references into the index, so they stay valid only
 * until another document is parsed.
 */
#include "src/Settings.h"

#include "framework/utils/cNumbers.h"
#include "platform/embed/Embedded.h"

#include <pugixml.hpp>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <unordered_map>

namespace {

// is_transparent, here and in equal_to<>, lets the maps be searched with a string_view without
// building a string. Hashing through string_view gives the same result for a string and a view of
// equal text, which such a lookup depends on.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

// Rows by id; the first row of an id wins (ids stand once among their siblings).
using Rows = std::unordered_map<std::string, std::string, TextHash, std::equal_to<>>;

// Null when the key is absent. The pointer leads into the map itself, so it lasts as long as the
// entry does.
template <typename Map> const typename Map::mapped_type* findIn(const Map& map, std::string_view key) {
    const auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

// The getters return references, so the answer for a missing row must be an object that outlives
// the call.
const std::string kEmpty;
const std::string kZero = "0";

bool isRow(const pugi::xml_node& node) {
    return node.type() == pugi::node_element && std::string_view(node.name()) == "property";
}

// Reads direct children only. A property deeper down belongs to its own parent, so a floor's rows
// never show up among its pyramid's.
Rows readRows(const pugi::xml_node& parent) {
    Rows rows;
    for (const pugi::xml_node& child : parent.children()) {
        if (isRow(child)) {
            rows.emplace(child.attribute("id").value(), child.attribute("value").value());
        }
    }
    return rows;
}

// Accepts null for a parent that was not found, so callers can chain lookups and leave the
// fallback to this one place. A row that exists with an empty value is returned empty, not
// replaced by the fallback.
const std::string& rowOf(const Rows* rows, std::string_view id, const std::string& missing = kEmpty) {
    if (rows == nullptr) {
        return missing;
    }
    const std::string* value = findIn(*rows, id);
    return value ? *value : missing;
}

} // namespace

// The parsed document as a tree of maps. Each node keeps its own property rows apart from its
// children, and children are found by their id attribute.
struct Settings::Index {
    struct Floor {
        Rows rows;
        std::unordered_map<std::string, Rows, TextHash, std::equal_to<>> locations;
    };
    struct Pyramid {
        Rows rows;
        std::unordered_map<std::string, Floor, TextHash, std::equal_to<>> floors;
    };
    // id and mapid come from the element's attributes, not from its property rows, so looking them
    // up in rows would not find them.
    struct Level {
        std::string id;
        std::string mapid;
        Rows rows;
    };
    struct Group {
        Rows rows;
        std::vector<Level> levels; // every child element of `levels`, in file order
    };

    Rows game;
    std::unordered_map<std::string, Pyramid, TextHash, std::equal_to<>> pyramids;
    Rows solitaire;
    std::unordered_map<std::string, Group, TextHash, std::equal_to<>> groups;

    // Starts from an empty index, so a second document replaces the first completely and no old
    // rows remain. References handed out before the call are no longer valid after it.
    void parse(std::string_view xml) {
        *this = Index{};
        // Local to this call: all names and values are copied into strings below, so nothing in
        // the index points into the parsed document.
        pugi::xml_document doc;
        // The document is part of the game and trusted; a byte-order mark and the declaration are skipped.
        doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
        const pugi::xml_node gameNode = doc.child("settings").child("game");
        game = readRows(gameNode);

        for (const pugi::xml_node& p : gameNode.child("mapMode").child("maps").children("pyramid")) {
            Pyramid pyramid;
            pyramid.rows = readRows(p);
            for (const pugi::xml_node& f : p.children("floor")) {
                Floor floor;
                floor.rows = readRows(f);
                for (const pugi::xml_node& l : f.child("locationData").children("location")) {
                    floor.locations.emplace(l.attribute("id").value(), readRows(l));
                }
                // Moved in only after its rows and locations are complete. If a floor id repeats
                // within the pyramid, the first one stays.
                pyramid.floors.emplace(f.attribute("id").value(), std::move(floor));
            }
            pyramids.emplace(p.attribute("id").value(), std::move(pyramid));
        }

        const pugi::xml_node solitaireNode = gameNode.child("solitaireMode");
        solitaire = readRows(solitaireNode);
        for (const pugi::xml_node& g : solitaireNode.child("levelData").children("group")) {
            Group group;
            group.rows = readRows(g);
            // Elements of any name count as levels, since the position in this list is what the
            // level index getters report.
            for (const pugi::xml_node& l : g.child("levels").children()) {
                // Text between the elements is a node too; counting it would shift the positions
                // of the levels after it.
                if (l.type() != pugi::node_element) {
                    continue;
                }
                group.levels.push_back({l.attribute("id").value(), l.attribute("mapid").value(), readRows(l)});
            }
            groups.emplace(g.attribute("id").value(), std::move(group));
        }
    }

    const Group* group(std::string_view id) const { return findIn(groups, id); }

    // Searches in file order and returns the first match, or null for an unknown group or no
    // match. The linear search allows matching by either id or mapid, and duplicates resolve to
    // the earliest level.
    const Level* levelWhere(std::string_view groupId, const std::function<bool(const Level&)>& match) const {
        const Group* g = group(groupId);
        if (g == nullptr) {
            return nullptr;
        }
        for (const Level& level : g->levels) {
            if (match(level)) {
                return &level;
            }
        }
        return nullptr;
    }
};

namespace {

// make_unique needs a public constructor, so this flag, raised only around that call, is how the
// constructor recognises getInstance.
bool gMakingInstance = false;
std::unique_ptr<Settings> gInstance;

} // namespace

Settings& Settings::getInstance() {
    if (!gInstance) {
        gMakingInstance = true;
        gInstance = std::make_unique<Settings>();
        gMakingInstance = false;
    }
    return *gInstance;
}

Settings::Settings() {
    if (!gMakingInstance) {
        throw std::logic_error("Settings can only be accessed through Settings.getInstance()");
    }
    index_ = std::make_unique<Index>();
    index_->parse(platform::embedded::text("config.xml"));
}

// Defined here because destroying the unique_ptr needs the complete Index type, which the class
// declaration only names.
Settings::~Settings() = default;

void Settings::useDocumentForTests(std::string_view xml) {
    // getInstance parses the embedded document first if no table exists yet; this parse then
    // replaces it.
    getInstance().index_->parse(xml);
}

const std::string& Settings::getSetting(std::string_view id) const {
    return rowOf(&index_->game, id);
}

const std::string& Settings::getPyramidSetting(std::string_view pyramidId, std::string_view id) const {
    const Index::Pyramid* p = findIn(index_->pyramids, pyramidId);
    return rowOf(p ? &p->rows : nullptr, id);
}

const std::string& Settings::getPyramidFloorData(std::string_view pyramidId, std::string_view floorId,
                                                 std::string_view id) const {
    const Index::Pyramid* p = findIn(index_->pyramids, pyramidId);
    const Index::Floor* f = p ? findIn(p->floors, floorId) : nullptr;
    return rowOf(f ? &f->rows : nullptr, id);
}

const std::string& Settings::getPyramidLocationData(std::string_view pyramidId, std::string_view floorId,
                                                    std::string_view locationId, std::string_view id) const {
    const Index::Pyramid* p = findIn(index_->pyramids, pyramidId);
    const Index::Floor* f = p ? findIn(p->floors, floorId) : nullptr;
    const Rows* room = f ? findIn(f->locations, locationId) : nullptr;
    // A missing pyramid, floor, room or row all give "0" here, unlike the other getters, which
    // give empty text.
    return rowOf(room, id, kZero);
}

const std::string& Settings::getSolitaireGameSetting(std::string_view id) const {
    return rowOf(&index_->solitaire, id);
}

const std::string& Settings::getSolitaireGroupData(std::string_view group, std::string_view id) const {
    const Index::Group* g = index_->group(group);
    return rowOf(g ? &g->rows : nullptr, id);
}

const std::string& Settings::getSolitaireLevelValue(std::string_view group, std::string_view levelName,
                                                    std::string_view id) const {
    const Index::Group* g = index_->group(group);
    // A group without levels has no first level to stand in: nothing to answer.
    if (g == nullptr || g->levels.empty()) {
        return kEmpty;
    }
    // An unknown name gives position 0, which the check above has made a valid element. With
    // levels "A" and "B", asking for "C" reads the rows of "A".
    const auto position = static_cast<std::size_t>(getSolitaireGroupLevelIndex(group, levelName));
    return rowOf(&g->levels[position].rows, id);
}

const std::string& Settings::getSolitaireLevelValueById(std::string_view group, std::string_view levelId) const {
    const Index::Level* level = index_->levelWhere(group, [&](const Index::Level& l) { return l.id == levelId; });
    return rowOf(level ? &level->rows : nullptr, "layout");
}

const std::string& Settings::getSolitaireLevelValueByMapId(std::string_view group, std::string_view mapid) const {
    const Index::Level* level = index_->levelWhere(group, [&](const Index::Level& l) { return l.mapid == mapid; });
    return rowOf(level ? &level->rows : nullptr, "layout");
}

const std::string& Settings::getSolitaireLevelMapId(std::string_view group, std::string_view levelId) const {
    const Index::Level* level = index_->levelWhere(group, [&](const Index::Level& l) { return l.id == levelId; });
    return level ? level->mapid : kEmpty;
}

const std::string& Settings::getSolitaireLevelNameById(std::string_view group, std::string_view levelId) const {
    const Index::Level* level = index_->levelWhere(group, [&](const Index::Level& l) { return l.id == levelId; });
    return rowOf(level ? &level->rows : nullptr, "description");
}

// The result 0 can mean the first level or no match, so a caller that must tell them apart has to
// compare the name itself.
int Settings::getSolitaireGroupLevelIndex(std::string_view group, std::string_view levelName) const {
    const Index::Group* g = index_->group(group);
    const int count = getSolitaireGroupLevelCount(group);
    // For an unknown group the count is 0, so the loop body never runs and the null g is not
    // dereferenced.
    for (int p = 0; p < count; ++p) {
        if (rowOf(&g->levels[static_cast<std::size_t>(p)].rows, "description") == levelName) {
            return p;
        }
    }
    return 0;
}

std::vector<std::string> Settings::getSolitaireGroupLevelNames(std::string_view group) const {
    std::vector<std::string> names;
    const Index::Group* g = index_->group(group);
    const int count = getSolitaireGroupLevelCount(group);
    for (int p = 0; p < count; ++p) {
        const Index::Level& level = g->levels[static_cast<std::size_t>(p)];
        const double id = cNumbers::toNumber(level.id);
        // An id that is not a number counts as 0 and so keeps its name in the list. Fractions are
        // cut: 499.9 becomes 499 and stays below the limit.
        const double whole = std::isnan(id) ? 0.0 : std::trunc(id);
        if (whole < 500) {
            // Growing to p + 1 fills skipped positions with empty names, so a name's index equals
            // its level's index. Ids 1, 500, 2 give three slots with the middle one empty; ids 1,
            // 500 give just one.
            names.resize(static_cast<std::size_t>(p) + 1);
            names.back() = rowOf(&level.rows, "description");
        }
    }
    return names;
}

int Settings::getSolitaireGroupLevelCount(std::string_view group) const {
    const Index::Group* g = index_->group(group);
    return g ? static_cast<int>(g->levels.size()) : 0;
}
