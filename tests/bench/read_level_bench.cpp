// Reading a 1 MiB level: our strict reader beside two general JSON parsers building their
// document trees from the same bytes.
//   build/read_level_bench --benchmark_repetitions=9 --benchmark_enable_random_interleaving
//     --benchmark_report_aggregates_only

#include <benchmark/benchmark.h>
#include <rapidjson/document.h>
#include <rapidjson/memorystream.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "level/level_file.h"
#include "level/read_level.h"
#include "level/write_level.h"

namespace {

// A large level in the writer's form, padded with spaces to exactly the largest file the
// game reads: a grid of mixed tiles, with a few of every list.
const std::string& large_document() {
    // Built on the first call and kept for the whole run, so each benchmark parses the same bytes.
    // The benchmarks fetch the reference before their timed loops, which keeps this slow
    // construction out of the measurements.
    static const std::string document = [] {
        Level level;
        const uint16_t width = 400;
        for (uint16_t row = 0; row < 2000; ++row) {
            TileRow tiles(width);
            for (uint16_t col = 0; col < width; ++col) {
                // The remainder keeps the cast within the tile kinds, and the product term makes
                // the pattern shift from row to row: row 2, column 3 gives 14 + 39 + 6 = 59 before
                // the remainder.
                tiles[col] = TileKind((row * 7 + col * 13 + row * col) % TILE_KIND_COUNT);
            }
            level.tiles.push_back(std::move(tiles));
            // The whole level is written out again after each row to learn its real size. The
            // 20000 bytes held back must take both the overshoot of the last row and the lists
            // added below.
            if (level_document(level).size() > MAX_LEVEL_FILE_BYTES - 20000) break;
        }
        for (uint16_t i = 0; i < 100; ++i) {
            level.carrots.push_back({i, uint16_t(i * 3)});
            level.enemies.push_back({{i, i}, EnemyKind(i % ENEMY_KIND_COUNT)});
            level.timed_spawns.push_back({i, {{i, 1}, EnemyKind(i % ENEMY_KIND_COUNT)}});
        }
        for (int i = 0; i < 20; ++i) {
            // The quotes and the newline have to be escaped in JSON, so the parsers also meet
            // escape sequences.
            level.start_dialogue.push_back(
                {"Line " + std::to_string(i) + ": \"quoted\"\n", GridPos{1, 2}});
        }
        level.timer = 120;
        std::string bytes = level_document(level);
        // This check must come before the resize, which would otherwise cut off the end of a
        // longer document. Trailing spaces are legal JSON whitespace.
        if (bytes.size() > MAX_LEVEL_FILE_BYTES) std::abort();
        bytes.resize(MAX_LEVEL_FILE_BYTES, ' ');
        return bytes;
    }();
    return document;
}

void read_level_strict(benchmark::State& state) {
    const std::string& bytes = large_document();
    for (auto _ : state) {
        Result<ParsedLevel> level = read_level(bytes);
        if (!level) state.SkipWithError(error_name(level.error()));
        // Keeps the optimiser from dropping the result. The level is destroyed at the end of each
        // pass, so freeing it is timed too.
        benchmark::DoNotOptimize(level);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

// RapidJSON takes its parse flags as a template argument, so they are fixed at compile time here
// as well.
template <unsigned flags>
void rapidjson_dom(benchmark::State& state) {
    const std::string& bytes = large_document();
    for (auto _ : state) {
        rapidjson::Document document;
        document.Parse<flags>(bytes.data(), bytes.size());
        if (document.HasParseError()) state.SkipWithError("parse error");
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

void nlohmann_json(benchmark::State& state) {
    const std::string& bytes = large_document();
    for (auto _ : state) {
        // Malformed input throws here, hence no error branch as in the other benchmarks.
        nlohmann::json document = nlohmann::json::parse(bytes.begin(), bytes.end());
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

BENCHMARK(read_level_strict)->Unit(benchmark::kMillisecond);
BENCHMARK(rapidjson_dom<rapidjson::kParseDefaultFlags>)
    ->Name("rapidjson_dom")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(rapidjson_dom<rapidjson::kParseValidateEncodingFlag>)
    ->Name("rapidjson_dom_validating")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(nlohmann_json)->Unit(benchmark::kMillisecond);

// RapidJSON's event reader with the reader's flags and a handler that ignores every event:
// what the parsing alone costs, without the schema.
struct IgnoringHandler : rapidjson::BaseReaderHandler<rapidjson::UTF8<>, IgnoringHandler> {};

void rapidjson_sax_ignoring(benchmark::State& state) {
    const std::string& bytes = large_document();
    for (auto _ : state) {
        rapidjson::Reader reader;
        IgnoringHandler handler;
        rapidjson::MemoryStream stream(bytes.data(), bytes.size());
        // Iterative parsing keeps nesting on a heap stack instead of recursing, and numbers reach
        // the handler as text, without conversion.
        const rapidjson::ParseResult result =
            reader.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag |
                         rapidjson::kParseNumbersAsStringsFlag>(stream, handler);
        if (result.IsError()) state.SkipWithError("parse error");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(rapidjson_sax_ignoring)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
