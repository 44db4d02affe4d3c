#pragma once

#include "ScoreHistory.h"
#include "platform/FileText.h"

#include <functional>
#include <string>
#include <string_view>

namespace tallaroo {

struct Date;

// What a rewrite does with the records of one stored name.
struct NameChange {
    enum class Kind { Keep, Rename, Remove };
    Kind kind = Kind::Keep;
    std::string new_name; // CP-1252, for Rename

    static NameChange keep() { return {}; }
    static NameChange rename_to(std::string name) { return {Kind::Rename, std::move(name)}; }
    static NameChange remove() { return {Kind::Remove, {}}; }
};

enum class RewriteStatus {
    Rewritten,
    NothingToChange, // no record has a name the change touches; the file is left alone
    NameRefused,     // the new name cannot be stored in the file
    CannotRead,      // missing, not a file, too large, or an error of the device
    Unreadable,      // lines that hold no record, or records of a level or subject the game
                     // does not have: a file not understood whole is not rewritten
    Locked,          // a pupil's game held the file too long
    NoLocks,         // the file system cannot lock, so a game saved meanwhile could be lost
    Untrusted,       // a link that another user put in the file's place
    HardLinked,      // the file has other names, which would keep the old records
    BackupFailed,    // nothing changed
    WriteFailed,     // nothing changed
};

struct RewriteResult {
    RewriteStatus status = RewriteStatus::Rewritten;
    FileStatus read_status = FileStatus::Ok; // why, for CannotRead
    int error = 0;                           // errno of the failed call, 0 when none
    std::size_t unread_count = 0;            // for Unreadable: lines that hold no record,
    std::size_t set_apart_count = 0;         // and records the game cannot use
    std::size_t changed = 0;                 // records renamed or removed
    std::string backup_file;                 // the copy of the file as it was, when rewritten
    bool rewritten() const { return status == RewriteStatus::Rewritten; }
};

// Rewrites the history with the records of some names renamed or removed; every other line
// stays byte for byte. It holds the lock that appends take for the whole of it, keeps a copy
// of the file as it was (file_name + ".bak-YYYYMMDD", or "-2", "-3"... when today's is taken),
// writes the new history to a temporary file in the same folder, syncs it, renames it over
// the old one and syncs the folder, so a crash leaves either the old file or the new one.
// A history reached through a symbolic link is rewritten where the link leads, when the link
// belongs to the player or to the folder's owner, as for an append.
RewriteResult rewrite_history(const std::string& file_name,
                              const std::function<NameChange(std::string_view name)>& change,
                              const Date& today, const HistoryAccess& access = {});

// What went wrong, for the teacher (UTF-8); empty when the history was rewritten.
std::string rewrite_failure_message(const RewriteResult& result, const std::string& file_name);

} // namespace tallaroo
