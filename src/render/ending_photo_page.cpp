#include <emscripten.h>

#include <vector>

#include "render/ending_photo.h"

namespace {

// The page fetches the photograph when first asked (Module.fetchEndingPhoto), after the
// game's first frame, and keeps its bytes in Module.endingPhoto until they are taken.
EM_JS(int, page_ending_photo_size, (), {
    if (!Module.endingPhotoAsked && Module.fetchEndingPhoto) {
        Module.endingPhotoAsked = true;
        Module.fetchEndingPhoto();
    }
    return Module.endingPhoto ? Module.endingPhoto.length : 0;
});

EM_JS(void, take_page_ending_photo, (unsigned char* to), {
    HEAPU8.set(Module.endingPhoto, to);
    Module.endingPhoto = null;
});

std::vector<unsigned char> photo;

}  // namespace

std::span<const unsigned char> ending_photo_png() {
    if (photo.empty()) {
        if (const int size = page_ending_photo_size(); size > 0) {
            photo.resize(size_t(size));
            take_page_ending_photo(photo.data());
        }
    }
    return photo;
}
