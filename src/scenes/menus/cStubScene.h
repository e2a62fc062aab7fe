#pragma once
// A scene that shows its scene file and leads back: the stand-in of a scene whose own behaviour comes later
// (each such scene class derives from this one until it is written). Back and the listed buttons request
// their states; the shop buttons and the chest work as in every scene.
#include "src/common/cSceneData.h"
#include "src/common/cStandardScene.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class cStubScene : public cStandardScene {
public:
    struct Setup {
        std::string name;                                          // the class name
        const cSceneObject* sceneXML;                              // the parsed scene file
        std::int32_t backState;                                    // what Back requests
        std::vector<std::pair<std::string, std::int32_t>> buttons; // button identifier -> state
        bool menuMusic = false;
        bool chestAndVideo = true;
        std::string gameState; // the facade game state its init reports ("" for none)
        // Button captions as "identifier=language key" ("identifier" alone: its own key), space separated.
        std::string captions = "";
    };

    explicit cStubScene(Setup setup);

    void init(const cSceneObject* sceneXML = nullptr) override;
    void destroy() override;
    bool backPressed() override;
    bool sceneButtonPressed(const std::string& identifier) override;
    bool playsMenuMusic() const override { return setup_.menuMusic; }
    bool checksChestAndVideo() const override { return setup_.chestAndVideo && !isCardGame(); }

protected:
    Setup setup_;
};
