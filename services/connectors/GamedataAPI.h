#pragma once
// The container's e-mail subscription and stat logging: each member one function call into the container.
#include "services/connectors/KDValue.h"

#include <cstdint>
#include <string>

class KDGameAPI;

class GamedataAPI final {
public:
    using Callback = KDValue::Function;

    void subscribe(const std::string& email, const std::string& name = "", Callback success = nullptr,
                   Callback failure = nullptr);
    void logStat(std::int32_t stat, const std::string& data = "", Callback success = nullptr,
                 Callback failure = nullptr);

private:
    friend class KDGameAPI;
    GamedataAPI() = default;
};
