// Linux draws through SDL, which loads the OpenGL library itself: glFinish is looked up
// there once. The browser has nothing to wait for.

#include "render/frame_drawing.h"
#include "rlgl.h"

#if !defined(__EMSCRIPTEN__)
#include <SDL2/SDL_video.h>
#endif

void finish_gpu_drawing() {
    rlDrawRenderBatchActive();
#if !defined(__EMSCRIPTEN__)
    using GlFinish = void (*)();
    static const auto gl_finish = reinterpret_cast<GlFinish>(SDL_GL_GetProcAddress("glFinish"));
    if (gl_finish) gl_finish();
#endif
}
