// Windows draws through opengl32.dll, which the program links.

#include <windows.h>

#include <GL/gl.h>

#include "render/frame_drawing.h"
#include "rlgl.h"

void flush_gpu_drawing() {
    rlDrawRenderBatchActive();
    glFlush();
}

void finish_gpu_drawing() {
    rlDrawRenderBatchActive();
    glFinish();
}
