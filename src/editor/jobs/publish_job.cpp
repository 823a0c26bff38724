/*
 * Publishes the level through a small state machine that update_publish drives once a frame.
 * Typing a name and a title leads to start_publishing, which takes a copy of the level; then one
 * request at a time goes out, and take_answer hands its answer to the function for the current
 * step, which starts the next request or ends the job. The author's token and the ids of published
 * levels live in the community record, read anew from its place for each use, so a change has to
 * be saved before a later step can see it. Failures end in finish, with the reason as the status.
 */
#include "editor/jobs/publish_job.h"

#include <filesystem>
#include <utility>

#include "author/script_play.h"
#include "community/community_store.h"
#include "community/published_key.h"
#include "community/service_api.h"
#include "community/service_request.h"
#include "editor/ops/editor_keys.h"
#include "editor/ops/play_here.h"
#include "game/replay_script.h"
#include "level/level_file.h"
#include "level/write_level.h"
#include "net/http_url.h"

namespace {

// Each request has one success code: 201 for a new author, 202 for an upload, 200 for a look at
// its progress. Other codes end the job as refused, except a 404 to an update, which leads to a
// fresh upload.
constexpr int HTTP_CREATED = 201;
constexpr int HTTP_ACCEPTED = 202;
constexpr int HTTP_OK = 200;
constexpr int HTTP_NOT_FOUND = 404;

// Ends the job as failed. A verdict from the service, good or bad, ends in watch instead and
// leaves `failed` unset.
void finish(PublishJob& job, std::string status) {
    job.status = std::move(status);
    job.step = PublishStep::done;
    job.failed = true;
}

// The default title: the file's name without its extension.
std::string file_title(const std::string& path) {
    // Going through char8_t makes the path read as UTF-8 on every platform, where a plain char
    // string would be read in the local code page on Windows. "levels/cave.txt" gives "cave".
    const std::u8string stem =
        std::filesystem::path(std::u8string(path.begin(), path.end())).stem().u8string();
    return std::string(stem.begin(), stem.end());
}

std::string level_line(const PublishJob& job, std::string_view status) {
    return "level " + std::to_string(job.id) + ": " + std::string(status);
}

// "level 3: proven", "level 3: unproven: REASON".
std::string state_line(const PublishJob& job, const UploadState& state) {
    if (state.reason.empty()) return level_line(job, state.status);
    return level_line(job, state.status + ": " + state.reason);
}

Result<CommunityRecord> load_record(const PublishJob& job) {
    return load_community_record(job.record_place);
}

// An account without a token counts as none, since nothing can be uploaded with it. Callers keep
// the record alive for as long as they use the pointer.
const ServerAccount* account_in(const CommunityRecord& record, const PublishJob& job) {
    const ServerAccount* account = find_account(record, job.server);
    return account && !account->token.empty() ? account : nullptr;
}

// Uploads the copy of the level held in the job, not the level as it is now, so edits made while
// the author is being created are not sent. It runs after the title is typed, after a new author
// is saved, and again when an update turns out to be deleted.
void send_level(PublishJob& job) {
    const Result<CommunityRecord> record = load_record(job);
    if (!record)
        return finish(
            job, "cannot read the community record: " + std::string(error_name(record.error())));
    const ServerAccount* account = account_in(*record, job);
    if (!account) return finish(job, "no author for " + job.server);
    // An id kept for this file makes the upload a new version: id 7 gives a PUT to /api/levels/7.
    // Without one it is a POST to /api/levels, and the id stays 0 until the answer brings it.
    const std::optional<int64_t> earlier = published_id(*account, job.level_key);
    job.update = earlier.has_value();
    job.id = earlier.value_or(0);
    std::string body = upload_request_json(job.title, job.level_text, job.replay);
    job.call = start_call(job.update ? service_request(NetMethod::Put, job.server,
                                                       "/api/levels/" + std::to_string(job.id),
                                                       account->token, std::move(body))
                                     : service_request(NetMethod::Post, job.server, "/api/levels",
                                                       account->token, std::move(body)));
    job.step = PublishStep::sending;
}

// Changes the record as `change` says and keeps it; the line that says why not otherwise.
template <typename Change>
std::optional<std::string> change_record(const PublishJob& job, Change change) {
    Result<CommunityRecord> record = load_record(job);
    if (!record)
        return "cannot read the community record: " + std::string(error_name(record.error()));
    // The record is loaded just before the change and saved right after it, so that the change is
    // made to what is stored now and not to an older copy.
    change(account_for(*record, job.server));
    if (Result<void> saved = save_community_record(job.record_place, *record); !saved) {
        return "cannot keep the community record: " + std::string(error_name(saved.error()));
    }
    return std::nullopt;
}

void take_author(PublishJob& job, const NetResponse& response) {
    const std::optional<NewAuthor> author =
        response.status == HTTP_CREATED ? new_author_from_json(response.body) : std::nullopt;
    if (!author) return finish(job, "refused: " + refusal_line(response));
    // The token has to be saved before send_level runs, because send_level reads it back from the
    // record and not from the job.
    const std::optional<std::string> kept = change_record(job, [&](ServerAccount& account) {
        account.author = author->author;
        account.name = author->name;
        account.token = author->token;
    });
    if (kept) return finish(job, *kept);
    send_level(job);
}

void watch(PublishJob& job, const UploadState& state) {
    job.status = state_line(job, state);
    // While the service is still at work the countdown starts anew with each answer; otherwise the
    // state is final and its line stays in the box.
    if (upload_in_progress(state)) {
        job.step = PublishStep::watching;
        job.frames_to_next_look = PUBLISH_LOOK_FRAMES;
    } else {
        job.step = PublishStep::done;
    }
}

void take_upload(PublishJob& job, const NetResponse& response) {
    if (job.update && response.status == HTTP_NOT_FOUND) {
        // Deleted on the service since: published afresh.
        const std::optional<std::string> kept = change_record(
            job, [&](ServerAccount& account) { forget_published(account, job.level_key); });
        // Without the saved change send_level would find the old id and get the same 404 again.
        // With the id forgotten it posts a new level and sets `update` to false, so another 404 is
        // a refusal and not a second retry.
        if (kept) return finish(job, *kept);
        return send_level(job);
    }
    const std::optional<UploadState> state =
        response.status == HTTP_ACCEPTED ? upload_state_from_json(response.body) : std::nullopt;
    if (!state) return finish(job, "refused: " + refusal_line(response));
    job.id = state->id;
    // An update already has its id in the record; only a first upload has one to keep.
    if (!job.update) {
        const std::optional<std::string> kept = change_record(job, [&](ServerAccount& account) {
            remember_published(account, job.level_key, job.id);
        });
        // The upload itself was accepted, so the line gives its id and status as well as why the
        // record could not be kept. The job ends here without watching.
        if (kept) return finish(job, level_line(job, state->status) + "; " + *kept);
    }
    watch(job, *state);
}

void take_progress(PublishJob& job, const NetResponse& response) {
    // One answer that is not a readable 200 ends the watching; there is no retry.
    const std::optional<UploadState> state =
        response.status == HTTP_OK ? upload_progress_from_json(response.body) : std::nullopt;
    if (!state) return finish(job, level_line(job, "refused: " + refusal_line(response)));
    watch(job, *state);
}

void look_again(PublishJob& job) {
    const Result<CommunityRecord> record = load_record(job);
    // A record that cannot be read does not end the watching: the status is then asked for without
    // a token. The step stays `watching`, so the answer goes to take_progress.
    const ServerAccount* account = record ? account_in(*record, job) : nullptr;
    job.call = start_call(service_request(NetMethod::Get, job.server,
                                          "/api/levels/" + std::to_string(job.id),
                                          account ? std::string_view(account->token) : ""));
}

void take_answer(PublishJob& job, const Result<NetResponse>& answer) {
    // A network failure ends the job at whichever step it happens, watching included.
    if (!answer) return finish(job, network_line(job.server, answer.error()));
    switch (job.step) {
        case PublishStep::joining:
            return take_author(job, *answer);
        case PublishStep::sending:
            return take_upload(job, *answer);
        case PublishStep::watching:
            return take_progress(job, *answer);
        default:
            return;
    }
}

// The level as Enter would save it, and the author's win with it.
void start_publishing(PublishJob& job, const EditorState& state) {
    // The text, replay and key are taken together here, so that they belong to the same level
    // however long the requests take. The size is checked first, before the replay is played
    // through or anything is sent.
    job.level_text = level_document(state.level);
    if (job.level_text.size() > MAX_LEVEL_FILE_BYTES) {
        return finish(job, "refused: " + std::string(error_name(Error::FileTooBig)));
    }
    job.replay = own_win_replay(state);
    job.level_key = published_file_key(state.path);
    job.status.clear();
    job.failed = false;
    // A name is set only if this opening of the box asked for one, that is, when the record had no
    // token for the server. The author is then created first, and take_author goes on to
    // send_level.
    if (!job.name.empty()) {
        job.step = PublishStep::joining;
        job.call = start_call(service_request(NetMethod::Post, job.server, "/api/authors", {},
                                              author_request_json(job.name)));
        return;
    }
    send_level(job);
}

void open_box(PublishJob& job, const EditorState& state) {
    // Checked before anything is typed, because the requests that follow carry the token.
    if (!token_may_go_to(job.server)) {
        return finish(job, "an author's token goes only over https or to this machine");
    }
    const Result<CommunityRecord> record = load_record(job);
    if (!record)
        return finish(
            job, "cannot read the community record: " + std::string(error_name(record.error())));
    // Drops a name left from an earlier try, which would otherwise make start_publishing create an
    // author again.
    job.name.clear();
    if (account_in(*record, job)) {
        job.step = PublishStep::titling;
        const std::string title = job.title.empty() ? file_title(state.path) : job.title;
        job.field = {title, title.size()};
    } else {
        job.step = PublishStep::naming;
        job.field = {};
    }
}

// Typing into the field; Enter goes on, Escape gives up.
void type_into_field(PublishJob& job, const EditorState& state, const EditorInput& input) {
    if (is_pressed(input, PUBLISH_CANCEL_KEY)) {
        job.step = PublishStep::idle;
        return;
    }
    CaretText& field = job.field;
    for (uint8_t i = 0; i < input.typed_count; ++i) {
        // Tested before each character, so once the field holds 120 bytes the rest of the typing
        // is dropped.
        if (field.text.size() < PUBLISH_FIELD_MAX) field = insert_at_caret(field, input.typed[i]);
    }
    if (is_pressed(input, ERASE_BEFORE_KEY)) field = erase_before_caret(field);
    if (is_pressed(input, ERASE_AFTER_KEY)) field = erase_after_caret(field);
    if (is_pressed(input, CARET_LEFT_KEY)) field.caret = caret_left(field.text, field.caret);
    if (is_pressed(input, CARET_RIGHT_KEY)) field.caret = caret_right(field.text, field.caret);
    if (is_pressed(input, CARET_HOME_KEY)) field.caret = 0;
    if (is_pressed(input, CARET_END_KEY)) field.caret = field.text.size();
    // Enter on an empty field does nothing, so neither the name nor the title can be empty.
    if (!is_pressed(input, PUBLISH_ANSWER_KEY) || field.text.empty()) return;
    if (job.step == PublishStep::naming) {
        job.name = field.text;
        // The name is only held in the job for now; the author is created once the title is
        // entered too.
        job.step = PublishStep::titling;
        const std::string title = job.title.empty() ? file_title(state.path) : job.title;
        job.field = {title, title.size()};
        return;
    }
    job.title = field.text;
    start_publishing(job, state);
}

bool under_way(const PublishJob& job) {
    return job.step == PublishStep::joining || job.step == PublishStep::sending ||
           job.step == PublishStep::watching;
}

}  // namespace

PublishJob publish_job_for(std::string_view server, std::string record_place) {
    PublishJob job;
    // An address that cannot be normalised leaves the server empty, which update_publish takes as
    // publishing turned off.
    if (Result<std::string> normal = normal_server_url(server)) job.server = std::move(*normal);
    job.record_place = std::move(record_place);
    return job;
}

bool publish_has_keyboard(const PublishJob& job) {
    return job.step == PublishStep::naming || job.step == PublishStep::titling;
}

void update_publish(PublishJob& job, const EditorState& state, const EditorInput& input) {
    if (job.server.empty()) return;
    if (publish_has_keyboard(job)) {
        // Being in the other branch, the key press that opens the box is not also typed into it.
        type_into_field(job, state, input);
    } else if (control_held(input) && is_pressed(input, PUBLISH_KEY) && !state.panel.open &&
               !under_way(job)) {
        open_box(job, state);
    }
    if (call_pending(job.call)) {
        if (std::optional<Result<NetResponse>> answer = poll_call(job.call)) {
            take_answer(job, *answer);
        }
    } else if (job.step == PublishStep::watching && --job.frames_to_next_look <= 0) {
        look_again(job);
    }
}

std::vector<std::string> publish_lines(const PublishJob& job) {
    const auto field = [&] {
        std::string text = job.field.text;
        // The caret is an offset in bytes and must not exceed the text's size, or insert throws.
        // "cave" with the caret at 2 shows as "ca|ve".
        text.insert(job.field.caret, "|");
        return text;
    };
    switch (job.step) {
        case PublishStep::idle:
            return {};
        case PublishStep::naming:
            return {"publish: your author name", field()};
        case PublishStep::titling:
            return {"publish: the level's title", field()};
        case PublishStep::joining:
            return {"publish: joining as " + job.name};
        case PublishStep::sending:
            return {"\"" + job.title + "\"", job.update ? "sending a new version" : "sending"};
        case PublishStep::watching:
        case PublishStep::done:
            return {"\"" + job.title + "\"", job.status};
    }
    return {};
}

std::optional<std::string> own_win_replay(const EditorState& state) {
    // A win from before the last edit, or from a version since undone, says nothing about the
    // level as it stands.
    if (!state.own_win || state.own_win->level_version != current_version(state.history)) {
        return std::nullopt;
    }
    // Equal neighbouring frames are joined into runs: held values 4, 4, 0 become two frames of 4
    // and one of 0.
    std::vector<ScriptRun> script;
    for (const uint16_t held : state.own_win->held) {
        if (!script.empty() && script.back().held == held) {
            ++script.back().frames;
        } else {
            script.push_back({1, held});
        }
    }
    // A frame sampled from the devices may hold what a script cannot say (a key pressed
    // and let go within one frame, the window's focus lost): such a win is not sent.
    const Result<bool> wins = script_wins(level_to_play_here(state, {}), 0, script);
    // A replay that fails to run counts the same as one that does not win: the level is sent
    // without a replay.
    if (!wins || !*wins) return std::nullopt;
    return format_replay_script(script);
}
