// Windows draws through opengl32.dll, which the program links.

#include <windows.h>

#include <GL/gl.h>

#include "render/frame_drawing.h"
#include "rlgl.h"

void finish_gpu_drawing() {
    rlDrawRenderBatchActive();
    glFinish();
}
