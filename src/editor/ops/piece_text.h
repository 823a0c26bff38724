#pragma once
// A piece as text, for the system clipboard: a small JSON document that says what it is and
// uses the level format's own names, so a piece copied in one editor can be pasted in
// another, or read and written by hand:
//
//   {"tovekin_piece":1,"tiles":[["grass","air"],["dirt","dirt"]],
//    "finish":[{"row":0,"col":1}],"carrots":[],
//    "enemies":[{"pos":{"row":0,"col":0},"type":"crawler"}]}
//
// Positions count from the piece's top-left cell. "tovekin_piece" (the format's version, 1)
// and "tiles" (rows of tile keywords, all of one length, at least one cell) must be there;
// the lists may be left out when empty.

#include <string>
#include <string_view>

#include "editor/ops/piece.h"
#include "files/error.h"

constexpr unsigned PIECE_FORMAT_VERSION = 1;

// The piece's text, compact, keys in the order above.
std::string piece_text(const Piece& piece);

// The piece a text holds. Any other text fails: not JSON (SyntaxError), a value of the wrong
// kind (UnexpectedToken), another version (InvalidNumber), a key that does not belong
// (UnknownField) or comes twice (DuplicateField), one missing (MissingField), an unknown
// keyword (InvalidEnumTag), rows of different lengths or none (Unexpected), a position
// outside the piece or a piece wider or taller than a grid can be (Overflow).
Result<Piece> read_piece(std::string_view text);
