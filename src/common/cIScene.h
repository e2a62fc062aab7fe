#pragma once
// What the root object needs of every scene, in this order: init (with the scene's file, or none),
// destroy, and the frame steps while running and while paused (dt in seconds).
struct cSceneObject;

class cIScene {
public:
    virtual ~cIScene() = default;
    virtual void init(const cSceneObject* sceneXML = nullptr) = 0;
    virtual void destroy() = 0;
    virtual void update(double dt) = 0;
    virtual void updatePaused(double dt) = 0;
};
