// The application descriptor's number keys: 32-bit integers as a 32-bit store keeps them, 0 for a text that
// is no number, and ids far past 2^31 wrapped instead of left to chance.
#include "services/facade/DARavevEDIState.h"
#include "tests/support/FacadeFixture.h"

#include <string>

namespace {

std::string descriptorWith(const std::string& vid, const std::string& zid, const std::string& ios) {
    return R"(<application xmlns="http://ns.example.org/app"><description>)"
           R"(<text xml:lang="en">A human description</text>)"
           R"(<text xml:lang="vid">)" +
           vid + R"(</text><text xml:lang="zid">)" + zid + R"(</text><text xml:lang="ios">)" + ios +
           R"(</text></description></application>)";
}

TEST_F(FacadeTest, DescriptorNumbersAreWholeNumbersWrappedTo32Bits) {
    struct Case {
        const char* text;
        std::int32_t value;
    };
    const Case cases[] = {
        {"12", 12},
        {" 35 ", 35},
        {"7.9", 7},
        {"-3.5", -3},
        {"3e9", -1294967296},
        {"-3e9", 1294967296},
        {"3000000000", -1294967296},
        {"4294967297", 1},
        {"2147483648", -2147483647 - 1},
        {"", 0},
        {"abc", 0},
        {"12abc", 0},
        {"1e999", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        bool mobile = false;
        DARavevEDIInternal::readDescriptor(descriptorWith(c.text, c.text, c.text), true, mobile);
        const auto& o = DARavevEDI::getOptions();
        EXPECT_EQ(o.voskadsgameid, c.value);
        EXPECT_EQ(o.zarveadsgameid, c.value);
        EXPECT_EQ(o.ios_app_id, c.value);
    }
}

} // namespace
