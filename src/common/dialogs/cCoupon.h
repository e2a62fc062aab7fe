#pragma once
// Coupon codes: the request to the settings server, its answer and what the answer credits. The answer
// is handled by no scene: it credits the wallet and the adventure map even when the player has left the
// scene that asked, and the box that tells of it shows on whatever scene is current then (showOutcome).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class cCoupon {
public:
    // The most a single answer credits of each currency.
    static constexpr std::int32_t MAX_AMOUNT = 1000000;

    // The coupon service's test mode: the wallet strip's coins button passes the room being played. Only a
    // build given a test-mode marker can ever turn it on; it lasts until the game ends.
    static bool bCoinButtonPassesLevel;

    // The code as the box keeps it (at most 64 characters, no control characters), shown as typed.
    static std::string enteredCode(std::string_view typed);
    // The code as sent: the entered code with every blank removed (spaces, no-break and wide spaces).
    static std::string codeForRequest(std::string_view typed);
    // The address of the request: the settings server with "/data/zendral/codes/index.php", the code
    // URL-encoded as "code" and a random whole number below 99999999 from r0 in [0, 1) as "r". Empty when
    // there is no server or its address is not an http or https one.
    static std::string requestUrl(std::string_view typed, double r0);

    struct Answer {
        enum class Kind { TestMode, Refused, Credit };
        Kind kind = Kind::Refused;
        // Read as whole numbers (a missing or unreadable field is 0), held in 0..MAX_AMOUNT, the level in
        // 0..maxLevel.
        std::int32_t coins = 0;
        std::int32_t diamonds = 0;
        std::int32_t level = 0;
    };
    // The answer's meaning: the test-mode marker anywhere (only a marker of 16 lower-case letters counts),
    // else a refusal when it holds "ERROR", else "coins,diamonds,level" (further fields ignored).
    static Answer readAnswer(std::string_view data, std::string_view marker, std::int32_t maxLevel);
    // The build's marker; empty unless the build was given one.
    static std::string_view testModeMarker();

    // How a redemption ended, for the scene (a test-mode answer shows nothing: the wait box stays).
    struct Outcome {
        Answer answer;
        std::string entered; // the code as typed, for the error box
        std::string header;  // the box's texts
        std::string body;
    };
    static std::function<void(const Outcome&)> showOutcome;

    // Sends the request for a typed code; the answer (or the failure) reaches codeResult on a later frame.
    static void redeem(std::string_view typed);
    // The server's answer (or the facade's "ERROR: " text): applies it, then hands the outcome on.
    static void codeResult(const std::string& data, const std::string& entered);

    // The wait box's moving gap: four characters, "." at places 0 to 3 but a blank at the whole part of
    // the counter; the counter grows by 4 a second and goes back to 1 on reaching 3.
    static std::string_view waitDots(double redeemDotCount);
    static double nextDotCount(double redeemDotCount, double dt);

    // Tests: the class-wide state of a fresh run.
    static void resetForTests();
};
