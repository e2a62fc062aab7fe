#pragma once
// The container bridge's display flags: set only by the container, false until it does.
class KDGameAPI;

class ConfigAPI final {
public:
    bool showQuitButtons = false;
    bool showMoreGamesButtons = false;
    bool showLeaderboardButtons = false;

private:
    friend class KDGameAPI;
    ConfigAPI() = default;
};
