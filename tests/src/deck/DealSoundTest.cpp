// A deck sounds at most once every 0.03 seconds of its update time, however many cards it deals.
#include "tests/support/CardFixture.h"

#include "platform/audio/Audio.h"
#include "platform/runtime/Services.h"
#include "src/audio/cSoundManager.h"

namespace {

// Before each test the sound manager has card_placed loaded and every play is stopped, so
// activePlays() counts just what the test's own deals start.
struct DealSound : CardTest {
    platform::Juggler juggler;
    std::unique_ptr<cSoundManager> manager;

    void SetUp() override {
        CardTest::SetUp();
        platform::resetServices();
        manager = std::make_unique<cSoundManager>(juggler);
        manager->loadSfx(cSoundManager::EFFECTS, 1);
        // Loading needs frames to go by, so this pumps up to 600 of them, ten seconds at 1/60, and
        // leaves early once the effect is ready.
        for (int i = 0; i < 60 * 10 && !manager->sfx("card_placed")->isLoaded(); ++i) {
            platform::runFrame();
            juggler.advanceTime(1.0 / 60);
            manager->update(1.0 / 60);
        }
        ASSERT_TRUE(manager->sfx("card_placed")->isLoaded());
        platform::Audio::stopAll();
    }
    void TearDown() override {
        manager.reset();
        platform::Audio::close();
        platform::resetServices();
        CardTest::TearDown();
    }
};

TEST_F(DealSound, TenDealsInOneFramePlayOnce) {
    if (!platform::Audio::available()) {
        GTEST_SKIP() << "no audio device, not even the dummy one";
    }
    auto deck = std::make_shared<cDeck>(512, 100);
    // No update runs between these deals, so the deck's time stands still and the first sound
    // silences the other nine.
    for (int i = 0; i < 10; ++i) {
        deck->dealNext(10 * i, 0, 0, true, true);
    }
    EXPECT_EQ(platform::Audio::activePlays(), 1);
    deck->update(0.02);
    // Silent at 0.02 seconds. A silent deal doesn't restart the wait, or the deal at 0.04 would be
    // silent too.
    deck->dealNext(0, 0, 0, true, true);
    EXPECT_EQ(platform::Audio::activePlays(), 1);
    deck->update(0.02); // 0.04 seconds since the sound
    deck->dealNext(0, 0, 0, true, true);
    EXPECT_EQ(platform::Audio::activePlays(), 2);

    cCard::bDoingPreset = true; // thumbnails are drawn in silence
    auto thumbnails = std::make_shared<cDeck>(0, 0);
    thumbnails->dealNext(0, 0, 0, true, true);
    EXPECT_EQ(platform::Audio::activePlays(), 2);
}

} // namespace
