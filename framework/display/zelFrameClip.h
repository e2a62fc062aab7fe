#pragma once
// A frame animation: the pictures named the linkage followed by 1, 2, 3 ... and ".png", shown one after
// another at fps frames a second while playing. The owner calls update(dt) every frame. A clip without
// frames, or at a position it has no frame for, shows nothing.
#include "framework/display/zelSprite.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class zelImage;
class zelTexture;

class zelFrameClip : public zelSprite {
public:
    zelFrameClip(std::string_view linkage, double fps, bool bCenter = false);
    ~zelFrameClip() override;

    void play() { playing = true; }
    void stop() { playing = false; }
    // Set the position; the picture changes at the next update.
    void stopAtFrame(std::int32_t f);
    void playFromFrame(std::int32_t f);
    // One frame on; back to 0 once past the last.
    void nextFrame();
    void setFrameRate(double framesPerSecond) { fps = framesPerSecond; }
    // The position cut to a whole frame.
    std::int32_t currentFrame() const;
    // Sets the position and shows that frame at once.
    void setCurrentFrame(std::int32_t f);
    virtual void update(double dt);

    bool isPlaying() const { return playing; }
    double framePosition() const { return frame; }
    std::int32_t totalFrames() const { return total; }
    const std::shared_ptr<zelImage>& clipImage() const { return image; }

protected:
    double frame = 0;
    std::vector<std::shared_ptr<zelTexture>> frames;
    std::shared_ptr<zelImage> image;
    double fps = 0;
    std::int32_t total = 0;
    bool playing = false;

private:
    void show(std::int32_t index, bool centre);
};
