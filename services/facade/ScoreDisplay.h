#pragma once
// The facade's local score dialog: a header, three columns of ten rows (positions, names, scores), a close
// and a reset button, a panel that takes the player's name, and a yes/no panel for the reset question.
// It holds what each part shows; the buttons are its press functions.
#include <cstdint>
#include <functional>
#include <string>

class ScoreDisplay {
public:
    using ResetFunc = std::function<void(const std::string& mode, bool reset)>;
    using SubmitFunc = std::function<void(const std::string& mode, std::int32_t score, const std::string& name)>;

    ScoreDisplay(std::string mode, bool takeName, ResetFunc resetFunc, SubmitFunc submitFunc, std::int32_t score);

    const std::string& mode() const { return mode_; }

    std::string header;
    std::string positions;
    std::string names;
    std::string scores;
    std::string nameInput;
    bool submitPanelVisible = false;
    bool ynPanelVisible = false;
    bool resetVisible = false;
    std::function<void()> onClose; // the close button's action

    void pressSubmit();
    void pressReset();
    void pressYes();
    void pressNo();
    void pressClose();

private:
    std::string mode_;
    ResetFunc resetFunc_;
    SubmitFunc submitFunc_;
    std::int32_t score_;
};
