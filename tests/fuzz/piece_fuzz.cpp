// The piece reader on arbitrary text, as the editor gets it from the system clipboard: it
// must never crash, every piece it accepts must be well formed and read back from its own
// text unchanged, and pasting it into a level must keep the level's document readable and
// undo to the level's bytes.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "editor/ops/edit_history.h"
#include "editor/ops/editor_state.h"
#include "editor/ops/piece_text.h"
#include "editor/ops/selection.h"
#include "level/read_level.h"
#include "level/write_level.h"

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "piece fuzz: %s\n", what);
    std::abort();
}

void check_shape(const Piece& piece) {
    if (piece.tiles.empty() || piece.tiles[0].empty()) fail("a piece without cells");
    for (const TileRow& row : piece.tiles) {
        if (row.size() != piece_width(piece)) fail("a piece whose rows differ");
    }
    const CellRect all{0, piece_height(piece), 0, piece_width(piece)};
    for (GridPos cell : piece.finish) {
        if (!cell_in(all, cell)) fail("a finish cell outside the piece");
    }
    for (GridPos cell : piece.carrots) {
        if (!cell_in(all, cell)) fail("a carrot outside the piece");
    }
    for (const EnemySpawn& enemy : piece.enemies) {
        if (!cell_in(all, enemy.pos)) fail("an enemy outside the piece");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Result<Piece> piece = read_piece(text);
    if (!piece) return 0;
    check_shape(*piece);
    const std::string written = piece_text(*piece);
    const Result<Piece> again = read_piece(written);
    if (!again || !(*again == *piece)) fail("the piece's text reads back as another piece");
    if (piece_text(*again) != written) fail("the piece's text is not stable");

    // Pasted at a cell chosen by the text's length, partly past the edges at times.
    EditorState state = new_editor_state("piece-fuzz.json");
    const std::string opened = level_document(state.level);
    paste_recorded(state, *piece, {uint16_t(size % 12), uint16_t(size / 12 % 12)});
    const std::string pasted = level_document(state.level);
    const Result<ParsedLevel> level = read_level(pasted);
    if (!level || !(*level == state.level)) fail("the pasted level does not read back");
    while (can_undo(state.history))
        undo_edit(state.history, state.level);
    if (level_document(state.level) != opened) fail("undoing the paste is not the level");
    return 0;
}
