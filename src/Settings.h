#pragma once
// The tuning table: the embedded configuration document (prices, rewards, payouts, power-ups, rescues,
// store packs, card backs, the adventure map data and the Layouts data), parsed once and indexed. Every
// answer is text, as the document holds it; ids are compared as exact texts ("03" does not find "3").
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Settings {
public:
    // The one table; the first call parses the embedded document "config.xml".
    static Settings& getInstance();

    // Only getInstance may make the table: any other construction throws
    // "Settings can only be accessed through Settings.getInstance()".
    Settings();
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    // Tests: index this document in place of the embedded one (a fixture of the map and Layouts data).
    static void useDocumentForTests(std::string_view xml);

    // The tuning row `id` of `game`; empty when there is none.
    const std::string& getSetting(std::string_view id) const;
    // A row directly under a pyramid; empty when there is none.
    const std::string& getPyramidSetting(std::string_view pyramidId, std::string_view id) const;
    // A row of a floor; empty when there is none.
    const std::string& getPyramidFloorData(std::string_view pyramidId, std::string_view floorId,
                                           std::string_view id) const;
    // A row of a room; "0" when the row (or the room) is missing.
    const std::string& getPyramidLocationData(std::string_view pyramidId, std::string_view floorId,
                                              std::string_view locationId, std::string_view id) const;
    // A row directly under solitaireMode; empty when there is none.
    const std::string& getSolitaireGameSetting(std::string_view id) const;
    // A row of a Layouts group; empty when there is none.
    const std::string& getSolitaireGroupData(std::string_view group, std::string_view id) const;
    // The row `id` of the level found by its name (the group's first level when no level has the name).
    const std::string& getSolitaireLevelValue(std::string_view group, std::string_view levelName,
                                              std::string_view id) const;
    // The `layout` row of the level whose id attribute is levelId.
    const std::string& getSolitaireLevelValueById(std::string_view group, std::string_view levelId) const;
    // The `layout` row of the level whose mapid attribute is mapid.
    const std::string& getSolitaireLevelValueByMapId(std::string_view group, std::string_view mapid) const;
    // The mapid attribute of the level whose id attribute is levelId.
    const std::string& getSolitaireLevelMapId(std::string_view group, std::string_view levelId) const;
    // The `description` row of the level whose id attribute is levelId.
    const std::string& getSolitaireLevelNameById(std::string_view group, std::string_view levelId) const;
    // Position (from 0, file order) of the first level whose description is levelName; 0 when none.
    int getSolitaireGroupLevelIndex(std::string_view group, std::string_view levelName) const;
    // Level names by position; levels whose id is 500 or more leave their slot empty, and the list ends
    // with the last filled slot.
    std::vector<std::string> getSolitaireGroupLevelNames(std::string_view group) const;

    struct Index;

private:
    int getSolitaireGroupLevelCount(std::string_view group) const;

    std::unique_ptr<Index> index_;
};
