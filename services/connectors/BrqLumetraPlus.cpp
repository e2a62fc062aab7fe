/*
 * Forwards each static call to the matching underscore method of the BrqLumetra singleton, making
 * that object on first use, and returns its answer unchanged. Status events travel the other way,
 * from BrqLumetra to here.
 */
#include "services/connectors/BrqLumetraPlus.h"

#include "services/connectors/BrqLumetra.h"

void BrqLumetraPlus::logMessage(const std::string& module, const std::string& message) {
    BrqLumetra::getInstance()._logMessage(module, message);
}
// Gives nullopt when there is no context or the answer is not text, so callers must test the
// result.
std::optional<std::string> BrqLumetraPlus::getMarket() {
    return BrqLumetra::getInstance()._getMarket();
}
std::optional<std::string> BrqLumetraPlus::getAppVersionName() {
    return BrqLumetra::getInstance()._getAppVersionName();
}
std::int32_t BrqLumetraPlus::getAppVersionCode() {
    return BrqLumetra::getInstance()._getAppVersionCode();
}
std::optional<std::string> BrqLumetraPlus::getConfigVariable(const std::string& varName) {
    return BrqLumetra::getInstance()._getConfigVariable(varName);
}
void BrqLumetraPlus::setSdkValue(const std::string& sdkId, const std::string& key, const std::string& value) {
    BrqLumetra::getInstance()._setSdkValue(sdkId, key, value);
}
void BrqLumetraPlus::setCurrentScreen(const std::string& name) {
    BrqLumetra::getInstance()._setCurrentScreen(name);
}
void BrqLumetraPlus::handleStatusEvent(const platform::NativeStatus* event) {
    (void)event;
}
