// Linux draws through SDL, which loads the OpenGL library itself: glFlush and glFinish are
// looked up there once. The browser has nothing to hand over or wait for.

#include "render/frame_drawing.h"
#include "rlgl.h"

#if !defined(__EMSCRIPTEN__)
#include <SDL2/SDL_video.h>
#endif

namespace {

using GlCall = void (*)();

GlCall gl_function(const char* name) {
#if defined(__EMSCRIPTEN__)
    (void)name;
    return nullptr;
#else
    return reinterpret_cast<GlCall>(SDL_GL_GetProcAddress(name));
#endif
}

}  // namespace

void flush_gpu_drawing() {
    rlDrawRenderBatchActive();
    static const GlCall gl_flush = gl_function("glFlush");
    if (gl_flush) gl_flush();
}

void finish_gpu_drawing() {
    rlDrawRenderBatchActive();
    static const GlCall gl_finish = gl_function("glFinish");
    if (gl_finish) gl_finish();
}
