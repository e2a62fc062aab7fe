#pragma once
// The settings file fetched from the game's settings server: a root element of any name holding `server`
// with `property` rows (id, value). It can switch video offers off and override some tuning values; until
// a file has been parsed every lookup answers the caller's default. The file is outside input: a value the
// game turns into a price, a reward or a time is used only when it is a whole number within its bound.
#include <cstddef>
#include <string>
#include <string_view>

class ServerSettings {
public:
    // The largest answer that is read; a longer one is handled as a failed fetch.
    static constexpr std::size_t kMaxFileBytes = 64 * 1024;

    // Parses the text and makes it the current table. An answer without markup is a table without rows;
    // broken markup answers false and leaves the current table as it was.
    static bool init(std::string_view text);

    // The row's value; the default when no table has been parsed, when the table has no such row, or when
    // a numeric setting holds something other than a whole number within its bound.
    static std::string getSetting(std::string_view id, std::string_view defaultValue);
    // The same lookup for a caller that holds a number: the row read as a number, else the default.
    static double getSettingNumber(std::string_view id, double defaultValue);

    static bool hasTable();
    // Forgets the table (tests).
    static void reset();

    // The settings server's base address: the environment variable ZENDRAL_SETTINGS_HOST when set, else
    // the build setting of the same name; empty when there is none (then nothing is fetched).
    static std::string settingsHost();
    // The request's address for the random real r0 in [0, 1): host, the file's path and "?r=" with
    // r0 x 9999999999999 stored as a 32-bit integer (wrapped, so often negative). Empty without a host.
    static std::string requestUrl(double r0);
};
