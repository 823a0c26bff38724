#pragma once
// Level files of odd shapes that the reader accepts and the built-in levels never are:
// each must open in the editor and play without crashing or reading out of bounds.

#include <string>
#include <vector>

struct OddLevel {
    std::string name;      // also the file name, without ".json"
    std::string document;  // the file's bytes
};

std::vector<OddLevel> odd_levels();
