#pragma once
// The key under which a level file is remembered as published (community_record.h): its
// absolute path with links resolved, in UTF-8, so that every way of naming one file
// finds the same level.

#include <string>
#include <string_view>

std::string published_file_key(std::string_view path);
