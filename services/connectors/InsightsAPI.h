#pragma once
// The container's analytics events and A/B-test variables: each member one function call into the container.
#include <optional>
#include <string>

class KDGameAPI;

class InsightsAPI final {
public:
    void init(const std::string& applicationKey, const std::string& privateKey);
    void loadAB(const std::string& projectName);
    void recordEvent(const std::string& event);
    bool isABLoaded(const std::string& projectName);
    // The container's text, or the default when it gives none.
    std::string getABVariable(const std::string& projectName, const std::string& variable,
                              const std::string& defaultValue = "");

private:
    friend class KDGameAPI;
    InsightsAPI() = default;
};
