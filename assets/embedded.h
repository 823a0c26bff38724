#pragma once
// Bytes of the files in assets/, compiled into the program.

#include <span>

#define EMBEDDED_ASSET(sym)                                 \
    extern "C" const unsigned char sym[];                   \
    extern "C" const unsigned char sym##_end[];             \
    inline std::span<const unsigned char> sym##_bytes() {   \
        return {sym, static_cast<size_t>(sym##_end - sym)}; \
    }
