#pragma once

#include "platform/render/GlCommon.h"
#include "platform/render/GlProgram.h"
#include "platform/render/PostEffects.h"

namespace rimshot {

// Bloom and chromatic aberration: the world is drawn into an offscreen picture (with its own stencil),
// which is then composited to the screen through the effects. Owns its GL objects: destroy it while its
// context is current.
class GlPostProcess {
public:
    GlPostProcess() = default;
    ~GlPostProcess();
    GlPostProcess(const GlPostProcess&) = delete;
    GlPostProcess& operator=(const GlPostProcess&) = delete;

    // Builds the programs; false (logged) when one fails.
    bool Build();

    // Makes the offscreen picture, at the screen's size, the draw target. False when it cannot be made:
    // then the frame goes straight to the screen.
    bool BeginScene(int width, int height);
    // Draws the offscreen picture through the effects into the screen's framebuffer, which it leaves bound.
    // Leaves blending off, texture unit 0 active and the vertex attributes pointed at its own quad.
    void Composite(const PostEffectSettings& settings, GLuint screenFramebuffer);

private:
    struct Target {
        GLuint framebuffer = 0;
        GLuint texture = 0;
        GLuint stencil = 0;
        int width = 0;
        int height = 0;
    };

    bool MakeTarget(Target& target, int width, int height, bool withStencil);
    void AttachStencil(Target& target);
    static void FreeTarget(Target& target);
    void RunBloom(const PostEffectSettings& settings);
    void DrawQuad(const GlProgram& program, GLuint source, const Target* into);
    const GlProgram& CompositeFor(const PostEffectSettings& settings) const;
    void FilterScene(GLint filter) const;

    Target scene;
    Target bloomA;
    Target bloomB;
    GlProgram brightPass;
    GlProgram blur;
    GlProgram composite;           // bloom and aberration
    GlProgram bloomComposite;      // bloom only: one tap of the scene
    GlProgram aberrationComposite; // aberration only
    GLuint quad = 0;
    bool packedDepthStencil = false;
    bool failed = false;
};

} // namespace rimshot
