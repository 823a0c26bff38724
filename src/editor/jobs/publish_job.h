#pragma once
// Ctrl+U, publishing the level as it stands to the community service the game was started
// with: the bytes Enter would save, under a title typed in the publish box, with the
// author's own F5 win as its replay when there is one since the last edit. The first
// publish to a server asks for an author name and keeps the token it is given in the
// user's community record; a level published from the same file before is updated. Every
// request runs beside the frames (net_call.h); the box follows the upload's status until
// the service is done with it. Nothing here changes the level or its file.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "editor/ops/editor_input.h"
#include "editor/ops/editor_state.h"
#include "editor/ops/text_caret.h"
#include "net/net_call.h"

enum class PublishStep : uint8_t {
    idle,      // nothing asked yet
    naming,    // the box has the keyboard: the author's name is typed
    titling,   // the box has the keyboard: the level's title is typed
    joining,   // the author is being created
    sending,   // the level is being uploaded
    watching,  // the upload's status is asked for again and again until it is known
    done,      // the box shows how it ended: proven, unproven, impossible, refused, failed
};

struct PublishJob {
    std::string server;        // a normal_server_url; empty: Ctrl+U does nothing
    std::string record_place;  // where the community record is kept (community_store.h)
    PublishStep step = PublishStep::idle;
    CaretText field;    // the name or the title as typed
    std::string title;  // the last title sent, offered again
    std::string name;   // the author's name being created
    std::string level_key;
    std::string level_text;
    std::optional<std::string> replay;
    bool update = false;  // the level was published from this file before: a new version
    int64_t id = 0;
    std::string status;  // what the box says of the upload
    // Done without the service's word on the level: refused, not reached, not kept.
    bool failed = false;
    NetCall call;
    int frames_to_next_look = 0;
};

// How often the status is asked for while the service works on the upload: twice a second.
constexpr int PUBLISH_LOOK_FRAMES = 30;
// The longest name and title taken, in bytes.
constexpr size_t PUBLISH_FIELD_MAX = 120;

// A job for `server` (any spelling of its address; none when it is not one) keeping the
// record at `record_place`.
PublishJob publish_job_for(std::string_view server, std::string record_place);

// While the name or the title is typed, the publish box has the keyboard: the editor's
// own keys (Enter, Tab, Escape, the brushes) wait until it is done.
bool publish_has_keyboard(const PublishJob& job);
inline bool publish_shown(const PublishJob& job) {
    return job.step != PublishStep::idle;
}

// After the frame's edits: Ctrl+U opens the box (not while the properties panel has the
// keyboard, nor while an upload is under way); typing, Enter (go on) and Escape (give up)
// while it has the keyboard; then the answers of the requests under way.
void update_publish(PublishJob& job, const EditorState& state, const EditorInput& input);

// What the box shows, line by line: the field being typed with a caret mark, or the
// upload's status.
std::vector<std::string> publish_lines(const PublishJob& job);

// The replay of the author's own F5 win, when it was won from the start since the last
// edit and its frames win the level as it stands again; none otherwise.
std::optional<std::string> own_win_replay(const EditorState& state);
