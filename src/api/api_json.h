#pragma once
// The service's records as JSON, both ways. Readers accept what the writers give and
// ignore fields they do not know, so a newer service's answers still read.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "api/api_records.h"

std::string level_summary_json(const LevelSummary& summary);
std::string level_detail_json(const LevelDetail& detail);
std::string level_page_json(const LevelPage& page);
std::string clears_json(const std::vector<ClearRecord>& clears);

// A JSON string literal holding the text, quotes included.
std::string json_string(std::string_view text);

std::optional<LevelSummary> level_summary_from_json(std::string_view json);
std::optional<LevelDetail> level_detail_from_json(std::string_view json);
std::optional<LevelPage> level_page_from_json(std::string_view json);
std::optional<std::vector<ClearRecord>> clears_from_json(std::string_view json);
// A JSON array of lint warnings, as lint writes them.
std::optional<std::vector<LintWarningRecord>> lint_warnings_from_json(std::string_view json);
