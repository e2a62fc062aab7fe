// Links, the web view, Back and quit; the leaderboard queries and the local score tables.
#include "platform/native/WebView.h"
#include "services/facade/ScoreDisplay.h"
#include "tests/support/FacadeFixture.h"
#include "tests/support/FakeNativeExtension.h"

namespace {

// Puts a recorder in place of the system's URL opener for each test. An address that gets as far
// as the opener lands in opened, and no browser starts. The recorder answers true, as for a page
// that was opened.
class LinksTest : public FacadeTest {
protected:
    void SetUp() override {
        FacadeTest::SetUp();
        platform::Device::setURLOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override {
        // A test's factory may hold a reference to a log on that test's stack, so it is taken out
        // before the next test can ask for a view.
        platform::WebView::setFactory(nullptr);
        FacadeTest::TearDown();
    }
    std::vector<std::string> opened;
};

// A web view that records what happens to it.
struct FakeView : platform::WebView {
    // The log belongs to the test and is held by reference: it has to outlive the view, and it
    // still shows the dispose after the view is gone.
    explicit FakeView(std::vector<std::string>& log) : log_(log) {}
    void setViewport(int, int, int, int) override {}
    void loadURL(const std::string& url) override { log_.push_back("load " + url); }
    void loadString(const std::string& markup) override { log_.push_back("markup " + markup); }
    void onLocationChanging(std::function<bool(const std::string&)> h) override { changing = std::move(h); }
    void onError(std::function<void(const std::string&)>) override {}
    void dispose() override { log_.push_back("dispose"); }
    std::vector<std::string>& log_;
    std::function<bool(const std::string&)> changing;
};

} // namespace

TEST_F(LinksTest, TheDesktopOpensWebViewPagesInTheBrowserAndClosesAtOnce) {
    DARavevEDI::init(entryOptions());
    int closed = 0;
    // Without a view of its own the desktop hands the page to the browser and calls the close
    // function inside this call, so a game waiting for the page to close goes on at once.
    DARavevEDI::loadStageWebView("https://example.org/terms?x=1", [&] { ++closed; });
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/terms?x=1"});
    EXPECT_EQ(closed, 1);
    // No view was left open, so Back is not used up here and stays free for the game.
    EXPECT_FALSE(DARavevEDI::backPressed());
    // False says that the markup was not shown, yet the close function still runs and the count
    // goes to 2.
    EXPECT_FALSE(DARavevEDI::loadStageWebViewString(
        "<p>hi</p>", [&] { ++closed; }, nullptr));
    EXPECT_EQ(closed, 2);
    EXPECT_EQ(opened.size(), 1u); // markup never opens the browser
}

TEST_F(LinksTest, OnlyHttpAndHttpsAddressesAreOpened) {
    DARavevEDI::init(entryOptions());
    // First the address check by itself, with no recorder set. The last entry has an allowed
    // scheme and is refused all the same, for the space in it.
    platform::Device::setURLOpener(nullptr);
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "ftp://x/y", "itms://x/y", "http://a b"}) {
        EXPECT_FALSE(platform::Device::openURL(bad)) << bad;
    }
    platform::Device::setURLOpener([this](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    int closed = 0;
    // A refused address still calls the close function, otherwise the caller would wait for a page
    // that was not opened.
    DARavevEDI::loadStageWebView("file:///home/player/secret.txt", [&] { ++closed; });
    DARavevEDI::goToURL("file:///etc/hosts");
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(hasLine("Not opening the address file:///etc/hosts: only http and https addresses are opened."));
}

TEST_F(LinksTest, ShareLinksEncodeTheGameAddress) {
    auto o = entryOptions();
    o.gameurl = "http://games.example.org/play?id=7";
    o.gamename = "Orvandelle";
    DARavevEDI::init(o);
    DARavevEDI::shareFacebook();
    DARavevEDI::shareTwitter();
    DARavevEDI::submitFacebookScore(1234.5);
    ASSERT_EQ(opened.size(), 3u);
    // The two links encode differently: Facebook's turns the slashes into %2F, Twitter's leaves
    // them as they are and encodes the colon, the question mark and the equals sign.
    EXPECT_EQ(opened[0],
              "https://www.facebook.com/sharer/sharer.php?u=http%3A%2F%2Fgames.example.org%2Fplay%3Fid%3D7&t=Playvorn");
    EXPECT_EQ(opened[1], "https://twitter.com/home?status=I%27m%20playing%20Orvandelle%20%28http%3A//games.example.org/"
                         "play%3Fid%3D7%29%20%23onlinegames%20%23browsergames%20%23freegames");
    EXPECT_NE(opened[2].find("u=http%3A%2F%2Fgames.example.org%2Fplay%3Fid%3D7%3Fsharescore%3D1234.5&t=Playvorn"),
              std::string::npos);
    // Sharing encodes a copy; the stored address is still the plain one.
    EXPECT_EQ(DARavevEDI::getGameURL(), "http://games.example.org/play?id=7");
}

TEST_F(LinksTest, ASecondWebViewClosesTheFirstAndBackClosesTheOpenOne) {
    std::vector<std::string> log;
    platform::WebView::setFactory([&log] { return std::make_unique<FakeView>(log); });
    DARavevEDI::init(entryOptions());
    std::vector<std::string> closed;
    DARavevEDI::loadStageWebView("https://example.org/a", [&] { closed.push_back("a"); });
    DARavevEDI::loadStageWebView("https://example.org/b", [&] { closed.push_back("b"); });
    EXPECT_EQ(closed, std::vector<std::string>{"a"});
    // The order matters: the first view is disposed of before the second one loads, so there are
    // not two open at a time, and the first page's close function has run by then.
    EXPECT_EQ(log, (std::vector<std::string>{"load https://example.org/a", "dispose", "load https://example.org/b"}));
    // True tells the caller that Back was spent on closing the view. The next press finds none
    // open and gives false.
    EXPECT_TRUE(DARavevEDI::backPressed());
    EXPECT_EQ(closed, (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(DARavevEDI::backPressed());
    EXPECT_TRUE(opened.empty());
    DARavevEDI::loadStageWebView("https://example.org/c", nullptr); // no close function: nothing is called
    // Closing still reports true without a close function, and the count of closed pages stays at
    // 2.
    EXPECT_TRUE(DARavevEDI::closeSWV());
    EXPECT_EQ(closed.size(), 2u);
}

TEST_F(LinksTest, QuitEndsThroughTheFrameLoopsNormalEnd) {
    DARavevEDI::init(entryOptions());
    EXPECT_TRUE(DARavevEDI::showQuitButtons());
    EXPECT_FALSE(DARavevEDI::showMoreGamesButtons());
    EXPECT_FALSE(platform::NativeStage::instance().quitRequested());
    // The request just sets a flag on the stage. Nothing ends inside the call, which is why the
    // test can go on and ask for more games.
    DARavevEDI::requestQuit();
    EXPECT_TRUE(platform::NativeStage::instance().quitRequested());
    DARavevEDI::moreGames();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "https://www.playvorn.com/?src=moregames&gref=orvandelle");
}

TEST_F(FacadeTest, TheDesktopHasNoLeaderboardButAnswersTheQueries) {
    DARavevEDI::init(entryOptions());
    int events = 0;
    for (const auto* t : {&PVEvent::PV_SUBMIT_OK, &PVEvent::PV_SUBMIT_FAILED}) {
        DARavevEDI::addEventListenerStatic(*t, [&](platform::Event&) { ++events; });
    }
    DARavevEDI::submitScore(5000, "ClassicTimed", 0, false, "Classic Timed");
    DARavevEDI::displayScores("ClassicNoTime");
    // Neither the ok nor the failed event comes, so a caller on the desktop must not wait for one
    // after submitting.
    EXPECT_EQ(events, 0);
    EXPECT_EQ(DARavevEDI::scoreDisplay(), nullptr);
    EXPECT_TRUE(DARavevEDI::showLeaderboardSubmitButton());
    EXPECT_TRUE(DARavevEDI::showLeaderboardDisplayButton());
    EXPECT_FALSE(DARavevEDI::isSocialAvailable());
    EXPECT_FALSE(DARavevEDI::hasAchievement("a"));
}

TEST_F(FacadeTest, ALocalScoreTableKeepsTenRowsInFallingOrder) {
    auto o = entryOptions();
    o.context = DARavevEDI::_YAHOO; // a portal that keeps its table on the device (its services are not here)
    DARavevEDI::init(o);
    EXPECT_FALSE(DARavevEDI::showLeaderboardSubmitButton());
    DARavevEDI::DisplayScoresOptions show{"Classic", true};
    DARavevEDI::displayScores("Classic", 0, "", &show);
    ScoreDisplay* d = DARavevEDI::scoreDisplay();
    ASSERT_NE(d, nullptr);
    // A table not used before is filled with ten rows under a default name, so a new score pushes
    // a row out from the start.
    EXPECT_EQ(d->names, "Tarnwell\nTarnwell\nTarnwell\nTarnwell\nTarnwell\nTarnwell\nTarnwell\nTarnwell\nTarnwell\n"
                        "Tarnwell\n");
    EXPECT_TRUE(d->resetVisible);
    // Eleven entries for ten rows. P3, with 0, is the one that finds no place, and P2 and P5 share
    // 1500 to test the order of equal scores.
    const int entries[] = {500, 1500, 0, 2500, 1500, 10000, 700, 300, 20, 1234567, 900};
    int n = 0;
    for (int score : entries) {
        // The fraction is cut and not rounded: 500.75 is listed as 500.
        DARavevEDI::submitScore(score + 0.75, "Classic", 0, false, "Classic");
        // Asked for again after each submit, as the call may have put up a new display and left
        // the old pointer stale.
        d = DARavevEDI::scoreDisplay();
        ASSERT_TRUE(d->submitPanelVisible);
        d->nameInput = "P" + std::to_string(++n);
        d->pressSubmit();
    }
    EXPECT_EQ(d->positions, "1.\n2.\n3.\n4.\n5.\n6.\n7.\n8.\n9.\n10.\n");
    EXPECT_EQ(d->scores, "1,234,567\n10,000\n2,500\n1,500\n1,500\n900\n700\n500\n300\n20\n");
    EXPECT_EQ(d->names, "P10\nP6\nP4\nP5\nP2\nP11\nP7\nP1\nP8\nP9\n"); // the equal score goes above the older
    // The reset question: no keeps the table, yes returns it to its defaults.
    d->pressReset();
    EXPECT_TRUE(d->ynPanelVisible);
    // "No" has to leave the rows alone; the four characters compared are the top row, P10 and its
    // line break.
    d->pressNo();
    EXPECT_EQ(d->names.substr(0, 4), "P10\n");
    d->pressReset();
    d->pressYes();
    EXPECT_EQ(d->scores, "0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n");
    int resumed = 0;
    DARavevEDI::addEventListenerStatic(PVEvent::PV_RESUME, [&](platform::Event&) { ++resumed; });
    // Takes the display down, so d must not be used after this line.
    d->pressClose();
    EXPECT_EQ(DARavevEDI::scoreDisplay(), nullptr);
    EXPECT_EQ(resumed, 0); // no pause was raised before
    test_support::runFrames();
}
