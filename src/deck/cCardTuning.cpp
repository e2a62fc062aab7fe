#include "src/deck/cCardTuning.h"

#include "framework/utils/cNumbers.h"
#include "src/ServerSettings.h"
#include "src/Settings.h"

#include <cmath>

namespace {

// A tuning row as a number; a row that is missing or holds no number counts as 0.
double tuning(const char* id) {
    const double value = cNumbers::toNumber(Settings::getInstance().getSetting(id));
    return std::isnan(value) ? 0 : value;
}

// The tuning row, replaced by the server's row of the same name when that is a valid price.
double price(const char* id) {
    return ServerSettings::getSettingNumber(id, tuning(id));
}

} // namespace

cCardTuning cCardTuning::read() {
    cCardTuning t;
    t.undoCost = price("undoCost");
    t.undoCostIncrement = price("undoCostIncrement");
    t.cardRescueAward = tuning("cards_rescue_award");
    t.cardRescueCost = price("cards_rescue_cost");
    t.timeRescueAward = tuning("time_rescue_award");
    t.timeRescueCost = price("time_rescue_cost");
    return t;
}
