#include "src/pool/cParticlePool.h"

#include "framework/display/zelImage.h"
#include "framework/textures/zelTexture.h"
#include "platform/display/Bitmap.h"
#include "platform/runtime/DebugLog.h"
#include "platform/tween/Juggler.h"
#include "src/rand/cSystemRandom.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

struct Pool {
    std::vector<std::shared_ptr<cParticle>> particles;
    std::vector<std::shared_ptr<zelTexture>> textures; // each particle's own handle, at the same position
    std::vector<std::shared_ptr<zelImage>> images;     // each particle's own image, at the same position
    std::vector<cParticle*> updateList;
    std::size_t lastIndex = 0;
    std::uint64_t resets = 0; // counts resets, so that a walk can tell one happened under it
    // Pictures by name, looked up once they are found, so that handing out a particle allocates nothing.
    std::unordered_map<std::string, platform::TexturePtr, TextHash, std::equal_to<>> pictures;
    platform::TexturePtr placeholder;
    platform::TexturePtr missing; // the picture shown for a name that nothing holds (yet)
};

Pool& pool() {
    static Pool p;
    return p;
}

const platform::TexturePtr& picture(std::string_view name) {
    Pool& p = pool();
    if (const auto it = p.pictures.find(name); it != p.pictures.end()) {
        return it->second;
    }
    if (const std::shared_ptr<zelTexture> found = zelTexture::fromLinkage(name)) {
        return p.pictures.emplace(std::string(name), found->textureData).first->second;
    }
    // Not remembered: the atlas pages may still be loading, and the picture may be there next time.
    const std::shared_ptr<zelTexture> placeholder = zelTexture::fromLinkageOrPlaceholder(name);
    p.missing = placeholder ? placeholder->textureData : nullptr;
    return p.missing;
}

void detachAndHide(cParticle& particle) {
    particle.removeFromParent();
    particle.setVisible(false);
}

} // namespace

std::function<double()> cParticlePool::random = [] { return cSystemRandom::next(); };

void cParticlePool::init(int count) {
    Pool& p = pool();
    if (!p.placeholder) {
        // A translucent green square (alpha 0x3F): it shows only until the particle's first use.
        p.placeholder = platform::Texture::fromBitmap(platform::Bitmap(32, 32, 0x3F00FF00));
    }
    for (int i = 0; i < count; ++i) {
        auto texture = std::make_shared<zelTexture>(p.placeholder);
        auto image = std::make_shared<zelImage>(texture);
        auto particle = std::make_shared<cParticle>();
        particle->addChild(image);
        particle->setVisible(false);
        particle->poolIndex = static_cast<int>(p.particles.size());
        p.particles.push_back(std::move(particle));
        p.textures.push_back(std::move(texture));
        p.images.push_back(std::move(image));
    }
    // The update list never holds more than the pool, so adding to it never allocates.
    p.updateList.reserve(p.particles.size());
}

void cParticlePool::reset() {
    Pool& p = pool();
    for (const auto& particle : p.particles) {
        detachAndHide(*particle);
        particle->inUpdateList = false;
    }
    p.updateList.clear();
    ++p.resets;
}

std::shared_ptr<cParticle> cParticlePool::getFreeParticle(std::string_view textureName,
                                                          cParticle::UpdateFunc updateFunc) {
    Pool& p = pool();
    for (;;) {
        const std::size_t n = p.particles.size();
        std::size_t found = n;
        // From the one handed out last to the end, then from the start up to it.
        for (std::size_t k = 0; k < n; ++k) {
            const std::size_t i = (p.lastIndex + k) % n;
            if (!p.particles[i]->visible()) {
                found = i;
                break;
            }
        }
        if (found < n) {
            const std::shared_ptr<cParticle>& particle = p.particles[found];
            cParticle& q = *particle;
            q.updateFunc = std::move(updateFunc);
            // A particle killed while its entry was still listed keeps that one entry.
            if (q.updateFunc && !q.inUpdateList) {
                p.updateList.push_back(&q);
                q.inUpdateList = true;
            }
            q.delay = 0;
            q.time = 0;
            q.velocity = {0, 0};
            q.setAlpha(1);
            q.setScaleX(1);
            q.setScaleY(1);
            q.setRotation(0);
            q.setVisible(true);
            q.setX(0);
            q.setY(0);
            zelTexture& texture = *p.textures[found];
            texture.textureData = picture(textureName);
            zelImage& image = *p.images[found];
            image.setZeltexture(p.textures[found]);
            image.setX(-texture.width() / 2.0);
            image.setY(-texture.height() / 2.0);
            q.setBlendMode(platform::BlendMode::Normal);
            q.setTouchable(false);
            platform::Juggler::instance().removeTweens(static_cast<platform::DisplayObject*>(&q));
            p.lastIndex = found;
            return particle;
        }
        platform::debugLog("Out of particles, making more");
        init(25);
    }
}

void cParticlePool::killParticle(cParticle* particle) {
    Pool& p = pool();
    if (particle == nullptr || particle->poolIndex < 0 ||
        static_cast<std::size_t>(particle->poolIndex) >= p.particles.size() ||
        p.particles[static_cast<std::size_t>(particle->poolIndex)].get() != particle) {
        return;
    }
    detachAndHide(*particle);
}

void cParticlePool::update(double dt) {
    Pool& p = pool();
    std::vector<cParticle*>& list = p.updateList;
    // Particles handed out during the walk sit past its end and are first updated in the next frame.
    const std::size_t walked = list.size();
    const std::uint64_t resets = p.resets;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < walked; ++i) {
        cParticle* particle = list[i];
        // A particle its owner killed or hid is free for another use (perhaps already handed out again
        // without an update function): its old update must not touch it.
        if (particle->visible() && particle->updateFunc) {
            const bool alive = particle->updateFunc(dt, *particle);
            if (p.resets != resets) {
                return; // the update started a new scene: the list it was walking is gone
            }
            if (alive) {
                list[kept++] = particle;
                continue;
            }
            killParticle(particle);
        }
        particle->inUpdateList = false;
    }
    for (std::size_t i = walked; i < list.size(); ++i) {
        list[kept++] = list[i];
    }
    list.resize(kept);
}

std::size_t cParticlePool::size() {
    return pool().particles.size();
}

std::size_t cParticlePool::updating() {
    return pool().updateList.size();
}

void cParticlePool::clearForTests() {
    reset();
    Pool& p = pool();
    p.particles.clear();
    p.textures.clear();
    p.images.clear();
    p.updateList.clear();
    p.lastIndex = 0;
    p.pictures.clear();
    p.placeholder.reset();
    p.missing.reset();
}
