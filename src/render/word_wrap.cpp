#include "render/word_wrap.h"

void wrap_words(std::string_view text, float max_width, float first_y, float line_gap,
                const MeasureFn& measure, const EmitLineFn& emit) {
    constexpr size_t NONE = std::string_view::npos;
    size_t line_start = NONE, line_end = 0;  // the current line, empty while NONE
    float y = first_y;
    size_t pos = 0;
    while ((pos = text.find_first_not_of(' ', pos)) != NONE) {
        const size_t word_end = std::min(text.find(' ', pos), text.size());
        if (line_start == NONE) {
            // A line's first word always stays, even one wider than the line: it is never
            // split and it leaves the lines before it alone.
            line_start = pos;
        } else {
            const Vector2 size = measure(text.substr(line_start, word_end - line_start));
            if (size.x >= max_width) {
                emit(text.substr(line_start, line_end - line_start), y);
                y += size.y + line_gap;
                line_start = pos;
            }
        }
        line_end = word_end;
        pos = word_end;
    }
    if (line_start != NONE) emit(text.substr(line_start, line_end - line_start), y);
}
