#pragma once
// Where the community record (community_record.h) is kept: on the desktop a private file
// (private_file.h), by default community.json in the user's data folder; in the browser the
// page's storage, under one key.

#include <string>

#include "community/community_record.h"
#include "files/error.h"

// The default place: the file's path on the desktop, the storage key in the browser.
// FileNotFound when the desktop has no user data folder.
Result<std::string> default_community_place();

// The record kept at `place`; an empty one when nothing is kept there yet. The reader's
// errors for a record that does not read, the file's for one that cannot be read.
Result<CommunityRecord> load_community_record(const std::string& place);

// Keeps the record at `place`, replacing what was there; on the desktop the file is
// private to the user, and a new default place's folder is made private too.
Result<void> save_community_record(const std::string& place, const CommunityRecord& record);
