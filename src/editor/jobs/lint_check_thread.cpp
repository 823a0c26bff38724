// The desktop's lint check: a thread that lints a copy of the level, one at a time, at the
// lowest priority, in slices between which it waits while a frame draws.

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <new>
#include <thread>
#include <utility>

#include "editor/jobs/lint_check.h"
#include "editor/ops/edit_history.h"
#include "platform/background_thread.h"

struct LintCheck {
    CountDialogueLines count_lines;
    std::optional<uint64_t> asked;  // the version last handed over; the frame's thread only

    std::mutex mutex;  // guards everything below
    std::condition_variable wake;
    std::optional<Level> level;  // waiting to be linted, with its version
    uint64_t level_version = 0;
    bool working = false;
    std::optional<LintReport> done;
    bool stopping = false;
    std::atomic<bool> stop_now{false};  // set with `stopping`, read without the lock

    std::thread thread;  // last: started once the rest is in place
};

namespace {

// Cells between two looks at the frame loop: about half a millisecond of lint.
constexpr size_t SLICE_CELLS = 50'000;

// The report on `level`; none when the check is stopped part way.
std::optional<LintReport> lint_report(const Level& level, uint64_t version,
                                      const CountDialogueLines& count_lines,
                                      const std::atomic<bool>& stop) {
    Result<LintSearch> search = begin_lint(level);
    if (!search) return LintReport{version, {}, error_name(search.error())};
    for (;;) {
        wait_while_frame_draws(stop);
        if (stop.load(std::memory_order_relaxed)) return std::nullopt;
        const Result<bool> ended = advance_lint(*search, level, SLICE_CELLS);
        if (!ended) return LintReport{version, {}, error_name(ended.error())};
        if (*ended) break;
    }
    Result<std::vector<LintWarning>> warnings = finish_lint(level, *search, count_lines);
    if (!warnings) return LintReport{version, {}, error_name(warnings.error())};
    return LintReport{version, std::move(*warnings), nullptr};
}

void lint_until_stopped(LintCheck& check) {
    lower_this_thread_priority();
    std::unique_lock lock(check.mutex);
    for (;;) {
        check.wake.wait(lock, [&] { return check.stopping || check.level; });
        if (check.stopping) return;
        const Level level = std::move(*check.level);
        check.level.reset();
        const uint64_t version = check.level_version;
        check.working = true;
        lock.unlock();
        background_work_started();
        std::optional<LintReport> report =
            lint_report(level, version, check.count_lines, check.stop_now);
        background_work_ended();
        lock.lock();
        if (report) check.done = std::move(*report);
        check.working = false;
    }
}

}  // namespace

void LintCheckStop::operator()(LintCheck* check) const {
    {
        const std::lock_guard lock(check->mutex);
        check->stopping = true;
        check->stop_now = true;
    }
    check->wake.notify_one();
    check->thread.join();
    delete check;
}

LintCheckHandle start_lint_check(CountDialogueLines count_lines) {
    LintCheckHandle check(new LintCheck{});
    check->count_lines = std::move(count_lines);
    check->thread = std::thread(lint_until_stopped, std::ref(*check));
    return check;
}

void ask_lint(LintCheck& check, const EditorState& state) {
    const uint64_t version = current_version(state.history);
    if (check.asked == version) return;
    {
        const std::lock_guard lock(check.mutex);
        if (check.working || check.level) return;  // asked again next frame
    }
    // Only this thread hands over levels, so the check stays idle while the copy is made.
    try {
        Level copy = state.level;
        const std::lock_guard lock(check.mutex);
        check.level = std::move(copy);
        check.level_version = version;
    } catch (const std::bad_alloc&) {
        return;  // no memory for a copy now: the editor itself goes on
    }
    check.asked = version;
    check.wake.notify_one();
}

bool take_lint(LintCheck& check, LintReport& report) {
    const std::lock_guard lock(check.mutex);
    if (!check.done) return false;
    report = std::move(*check.done);
    check.done.reset();
    return true;
}
