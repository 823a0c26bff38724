#include "render/grid_picture.h"

#include <algorithm>

#include "render/tile_atlas.h"
#include "rlgl.h"

namespace {

#if defined(GRAPHICS_API_OPENGL_ES2) || defined(GRAPHICS_API_OPENGL_ES3)
// WebGL 1 (GLSL ES 1.00) has neither texelFetch nor textureSize: the shader is told the
// textures' sizes and samples texel centres, which a texture without mipmaps and with
// nearest filtering (raylib's default) returns exactly. Its own vertex shader carries the
// coordinates in high precision, where raylib's default one has medium precision, too
// coarse to tell the texels of a large grid apart on a phone's GPU.
constexpr const char* VERTEX_SHADER = R"(#version 100
precision highp float;
attribute vec3 vertexPosition;
attribute vec2 vertexTexCoord;
attribute vec4 vertexColor;
uniform mat4 mvp;
varying vec2 fragTexCoord;
varying vec4 fragColor;
void main() {
    fragTexCoord = vertexTexCoord;
    fragColor = vertexColor;
    gl_Position = mvp * vec4(vertexPosition, 1.0);
}
)";
constexpr const char* FRAGMENT_SHADER = R"(#version 100
precision highp float;
varying vec2 fragTexCoord;
varying vec4 fragColor;
uniform sampler2D texture0;
uniform sampler2D tile_atlas;
uniform vec2 grid_size;
uniform vec2 atlas_size;
const float TILE = 36.0;
const float COLUMNS = 6.0;
void main() {
    vec2 cells = fragTexCoord * grid_size;
    vec2 cell = clamp(floor(cells), vec2(0.0), grid_size - 1.0);
    vec2 texel = clamp(floor(fract(cells) * TILE), vec2(0.0), vec2(TILE - 1.0));
    float kind = floor(texture2D(texture0, (cell + 0.5) / grid_size).r * 255.0 + 0.5);
    float atlas_row = floor((kind + 0.5) / COLUMNS);
    vec2 origin = vec2(kind - atlas_row * COLUMNS, atlas_row) * TILE;
    gl_FragColor = texture2D(tile_atlas, (origin + texel + 0.5) / atlas_size) * fragColor;
}
)";
#else
// Runs after raylib's own vertex shader, which hands on the quad's texture coordinates:
// here they run over the cells of the kinds texture. texelFetch reads exact texels, so
// every pixel shows one texel of one tile picture, as a tile drawn on its own would.
constexpr const char* VERTEX_SHADER = nullptr;
constexpr const char* FRAGMENT_SHADER = R"(#version 330
in vec2 fragTexCoord;
in vec4 fragColor;
uniform sampler2D texture0;
uniform sampler2D tile_atlas;
out vec4 finalColor;
const int TILE = 36;
const int COLUMNS = 6;
void main() {
    ivec2 size = textureSize(texture0, 0);
    vec2 cells = fragTexCoord * vec2(size);
    ivec2 cell = clamp(ivec2(floor(cells)), ivec2(0), size - 1);
    ivec2 texel = clamp(ivec2(floor(fract(cells) * float(TILE))), ivec2(0), ivec2(TILE - 1));
    int kind = int(texelFetch(texture0, cell, 0).r * 255.0 + 0.5);
    ivec2 origin = ivec2(kind % COLUMNS, kind / COLUMNS) * TILE;
    finalColor = texelFetch(tile_atlas, origin + texel, 0) * fragColor;
}
)";
#endif

static_assert(TILE_SIZE == 36 && TILE_ATLAS_COLUMNS == 6, "the shader's constants");
static_assert(TILE_KIND_COUNT <= 256, "a kind fits one texel byte");

// Renderers that cannot be asked are assumed to allow what nearly every one does.
constexpr int ASSUMED_MAX_TEXTURE_SIZE = 4096;

int renderer_max_texture_size() {
#if RAYLIB_VERSION_MAJOR >= 6
    constexpr unsigned GL_MAX_TEXTURE_SIZE = 0x0D33;
    using GetIntegerv = void (*)(unsigned, int*);
    if (const auto get = reinterpret_cast<GetIntegerv>(rlGetProcAddress("glGetIntegerv"))) {
        int size = 0;
        get(GL_MAX_TEXTURE_SIZE, &size);
        if (size > 0) return size;
    }
#endif
    return ASSUMED_MAX_TEXTURE_SIZE;
}

void upload_whole(GridPicture& picture, const std::vector<TileRow>& tiles) {
    if (picture.kinds.id != 0) UnloadTexture(picture.kinds);
    picture.kinds = {};
    picture.uploaded.clear();
    const size_t height = tiles.size();
    const size_t width = height == 0 ? 0 : tiles[0].size();
    // Too large a texture would be made without texels and show every cell as air.
    if (!grid_picture_fits(picture, height, width)) return;
    picture.uploaded = tiles;
    if (width == 0) return;
    std::vector<TileKind> texels;
    texels.reserve(width * height);
    for (const TileRow& row : tiles) {  // a short row (never made by the editor) shows air
        texels.insert(texels.end(), row.begin(),
                      row.begin() + ptrdiff_t(std::min(row.size(), width)));
        texels.resize(texels.size() + width - std::min(row.size(), width), TileKind::air);
    }
    const Image image{.data = texels.data(),
                      .width = int(width),
                      .height = int(height),
                      .mipmaps = 1,
                      .format = PIXELFORMAT_UNCOMPRESSED_GRAYSCALE};
    picture.kinds = LoadTextureFromImage(image);
}

}  // namespace

GridPicture make_grid_picture() {
    GridPicture picture;
    Shader shader = LoadShaderFromMemory(VERTEX_SHADER, FRAGMENT_SHADER);
    // A shader that failed to build is raylib's default one, which would draw the kinds.
    if (IsShaderValid(shader) && shader.id != rlGetShaderIdDefault()) {
        picture.shader = shader;
        picture.atlas_location = GetShaderLocation(shader, "tile_atlas");
        picture.grid_size_location = GetShaderLocation(shader, "grid_size");
        picture.atlas_size_location = GetShaderLocation(shader, "atlas_size");
        picture.max_texture_size = renderer_max_texture_size();
    } else {
        UnloadShader(shader);
    }
    return picture;
}

void unload_grid_picture(GridPicture& picture) {
    if (picture.kinds.id != 0) UnloadTexture(picture.kinds);
    if (picture.shader.id != 0) UnloadShader(picture.shader);
    picture = {};
}

bool grid_picture_fits(const GridPicture& picture, size_t rows, size_t cols) {
    const size_t most = size_t(std::max(picture.max_texture_size, 0));
    return rows <= most && cols <= most;
}

void update_grid_picture(GridPicture& picture, const std::vector<TileRow>& tiles) {
    const auto width = [](const std::vector<TileRow>& grid) {
        return grid.empty() ? 0 : grid[0].size();
    };
    if (picture.uploaded.size() != tiles.size() || width(picture.uploaded) != width(tiles)) {
        upload_whole(picture, tiles);
        return;
    }
    for (size_t row = 0; row < tiles.size(); ++row) {
        TileRow& uploaded = picture.uploaded[row];
        const TileRow& now = tiles[row];
        if (uploaded == now) continue;
        if (uploaded.size() != now.size()) {
            upload_whole(picture, tiles);
            return;
        }
        const auto [first, stop] = std::mismatch(now.begin(), now.end(), uploaded.begin());
        const auto last = std::mismatch(now.rbegin(), now.rend(), uploaded.rbegin()).first.base();
        const size_t col = size_t(first - now.begin());
        const size_t count = size_t(last - first);
        std::copy(first, last, uploaded.begin() + ptrdiff_t(col));
        UpdateTextureRec(picture.kinds, {float(col), float(row), float(count), 1}, &now[col]);
    }
}

void draw_grid_picture(const GridPicture& picture, const Texture2D& tile_atlas, size_t row_begin,
                       size_t row_end, size_t col_begin, size_t col_end) {
    if (picture.kinds.id == 0 || row_begin >= row_end || col_begin >= col_end) return;
    const float rows = float(row_end - row_begin);
    const float cols = float(col_end - col_begin);
    begin_opaque_tiles();
    BeginShaderMode(picture.shader);
    SetShaderValueTexture(picture.shader, picture.atlas_location, tile_atlas);
    // Only the WebGL shader asks for the sizes; the desktop's reads them from the textures.
    const Vector2 grid_size{float(picture.kinds.width), float(picture.kinds.height)};
    const Vector2 atlas_size{float(tile_atlas.width), float(tile_atlas.height)};
    if (picture.grid_size_location >= 0) {
        SetShaderValue(picture.shader, picture.grid_size_location, &grid_size, SHADER_UNIFORM_VEC2);
    }
    if (picture.atlas_size_location >= 0) {
        SetShaderValue(picture.shader, picture.atlas_size_location, &atlas_size,
                       SHADER_UNIFORM_VEC2);
    }
    DrawTexturePro(picture.kinds, {float(col_begin), float(row_begin), cols, rows},
                   {float(col_begin * TILE_SIZE), float(row_begin * TILE_SIZE), cols * TILE_SIZE,
                    rows * TILE_SIZE},
                   {0, 0}, 0, WHITE);
    EndShaderMode();
    end_opaque_tiles();
}
