#pragma once
// The community service's records, as the service sends them and its clients (the page,
// the editor, the game, the level tool) read them. Plain data; JSON in api/api_json.h.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Where an uploaded version of a level stands.
enum class UploadStatus : uint8_t { queued, proving, proven, unproven, impossible };
constexpr int UPLOAD_STATUS_COUNT = int(UploadStatus::impossible) + 1;

// The listing's orders.
enum class LevelSort : uint8_t { newest, top, plays, easy, hard };
constexpr int LEVEL_SORT_COUNT = int(LevelSort::hard) + 1;

constexpr int LEVELS_PER_PAGE = 20;
// The longest search (the listing's q) the service takes, in bytes.
constexpr size_t LEVEL_SEARCH_MAX_BYTES = 100;

const char* upload_status_name(UploadStatus status);
std::optional<UploadStatus> upload_status_from_name(std::string_view name);
const char* level_sort_name(LevelSort sort);  // "new", "top", "plays", "easy", "hard"
std::optional<LevelSort> level_sort_from_name(std::string_view name);

struct ProofFiguresRecord {
    int64_t route_frames = 0;
    int64_t health_lost = 0;
    int64_t frames_searched = 0;
    double seconds = 0;
    friend bool operator==(const ProofFiguresRecord&, const ProofFiguresRecord&) = default;
};

struct LintWarningRecord {
    int64_t row = 0;
    int64_t col = 0;
    std::string reason;
    friend bool operator==(const LintWarningRecord&, const LintWarningRecord&) = default;
};

struct LevelSummary {
    int64_t id = 0;
    std::string title;
    std::string author;
    UploadStatus status = UploadStatus::queued;
    int64_t version = 0;
    std::string created;  // ISO 8601, UTC
    std::string updated;
    int64_t rows = 0;
    int64_t cols = 0;
    std::string character;   // "nibly" or "kitty"
    int64_t difficulty = 0;  // 1..5 once proven, 0 before
    int64_t plays = 0;
    int64_t clears = 0;
    int64_t likes = 0;
    int64_t dislikes = 0;
    friend bool operator==(const LevelSummary&, const LevelSummary&) = default;
};

// A newer version than the listed one, still being proven; shown to its author only.
struct PendingVersion {
    int64_t version = 0;
    UploadStatus status = UploadStatus::queued;
    std::string reason;
    friend bool operator==(const PendingVersion&, const PendingVersion&) = default;
};

struct LevelDetail {
    LevelSummary summary;
    ProofFiguresRecord proof;
    std::vector<LintWarningRecord> lint;
    std::string reason;  // why unproven or impossible, for the author
    std::optional<PendingVersion> pending;
    friend bool operator==(const LevelDetail&, const LevelDetail&) = default;
};

struct LevelPage {
    std::vector<LevelSummary> levels;
    std::optional<int64_t> next;  // the next page's number, when there is one
    friend bool operator==(const LevelPage&, const LevelPage&) = default;
};

struct ClearRecord {
    std::optional<std::string> player;
    int64_t frames = 0;
    std::string created;
    friend bool operator==(const ClearRecord&, const ClearRecord&) = default;
};
