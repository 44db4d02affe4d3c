/*
 * Renames or removes pupils in the score history by building the new text in memory and swapping
 * it in for the old file. The old file is opened, locked and checked first, then its lines are
 * gone through one by one. Nothing is written to disk until every line has been understood and at
 * least one record is to change. A backup comes next, then a temporary file in the same folder and
 * a rename that puts it in place. Early returns leave their reason in the result, which the last
 * function turns into a sentence for the user.
 */
#include "HistoryRewrite.h"

#include "FileDescriptor.h"
#include "platform/Clock.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

namespace tallaroo {

namespace {

// Makes a rename in the folder last through a crash. EINVAL counts as success because some file
// systems cannot sync a folder at all.
bool sync_folder(const std::string& folder) {
    const FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return fd.get() >= 0 && (::fsync(fd.get()) == 0 || errno == EINVAL);
}

// A new file in the folder of `like`, with its owner's mode, holding bytes and synced to the
// disk; its name in `temp`. False with errno set when any step failed (nothing is left).
bool write_temporary(const std::string& like, const struct stat& info, std::string_view bytes,
                     bool sync, std::string& temp) {
    const std::string folder = folder_of(like);
    const auto slash = like.find_last_of('/');
    const std::string base = slash == std::string::npos ? like : like.substr(slash + 1);
    // The temporary file must lie in the history's own folder: rename and link work only within
    // one file system. mkostemp overwrites the X's in place, so pattern then holds the real name.
    std::string pattern = folder + "/." + base + ".new-XXXXXX";
    const FileDescriptor fd(::mkostemp(pattern.data(), O_CLOEXEC));
    if (fd.get() < 0) {
        return false;
    }
    // Pupils who share the folder must still be able to write the history.
    const bool ok = ::fchmod(fd.get(), info.st_mode & 07777) == 0 && write_all(fd.get(), bytes) &&
                    (!sync || ::fsync(fd.get()) == 0 || errno == EINVAL);
    if (!ok) {
        // unlink may set errno itself, so the error of the failed step is kept aside for the
        // caller.
        const int error = errno;
        ::unlink(pattern.c_str());
        errno = error;
        return false;
    }
    // Keep the group of a shared folder's history; only its owner or root may, so a failure
    // leaves the folder's own group.
    [[maybe_unused]] const int ignored = ::fchown(fd.get(), static_cast<uid_t>(-1), info.st_gid);
    temp = pattern;
    return true;
}

// The copy of the old file under a name no other file has: a hard link never replaces one.
bool keep_backup(const std::string& file, const struct stat& info, std::string_view bytes,
                 const Date& today, bool sync, std::string& backup) {
    // The copy is written whole under a temporary name before it is linked, so a backup name never
    // stands for a half-written file.
    std::string temp;
    if (!write_temporary(file, info, bytes, sync, temp)) {
        return false;
    }
    char day[16];
    std::snprintf(day, sizeof day, "%04d%02d%02d", today.year % 10000, today.month % 100,
                  today.day % 100);
    // Month 3 and day 5 give 0305 after the year. The first backup of a day has the bare stem, the
    // second ends in -2, and the last one tried in -999.
    const std::string stem = file + ".bak-" + day;
    for (int n = 1; n < 1000; ++n) {
        const std::string name = n == 1 ? stem : stem + "-" + std::to_string(n);
        if (::link(temp.c_str(), name.c_str()) == 0) {
            ::unlink(temp.c_str());
            backup = name;
            return true;
        }
        // Only a taken name is worth another number; a different error would meet the next name
        // too. When all the names are taken, EEXIST is what the caller gets.
        if (errno != EEXIST) {
            break;
        }
    }
    const int error = errno;
    ::unlink(temp.c_str());
    errno = error;
    return false;
}

} // namespace

RewriteResult rewrite_history(const std::string& file_name,
                              const std::function<NameChange(std::string_view name)>& change,
                              const Date& today, const HistoryAccess& access) {
    RewriteResult result;
    // A teacher's link to a class folder is kept: the file it leads to is rewritten, when the
    // link is one the append would trust.
    char resolved[PATH_MAX];
    if (::realpath(file_name.c_str(), resolved) == nullptr) {
        result.status = RewriteStatus::CannotRead;
        result.read_status =
            errno == ENOENT || errno == ENOTDIR ? FileStatus::Missing : FileStatus::Unreadable;
        result.error = errno;
        return result;
    }
    const std::string file = resolved;

    // This descriptor lives until the function returns, and the lock taken through it is needed up
    // to the final rename.
    FileDescriptor fd;
    bool settled = false;
    // Another rewrite may give the name to a new file between the open and the lock. The lock
    // would then be on the replaced file, so each round opens the name afresh and checks it again
    // once the lock is held.
    for (int attempt = 0; attempt < reopen_attempts && !settled; ++attempt) {
        // Without blocking, should a pipe stand in the file's place.
        fd.reset(::open(file_name.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
        if (fd.get() < 0) {
            result.status = RewriteStatus::CannotRead;
            result.error = errno;
            result.read_status = errno == ENOENT   ? FileStatus::Missing
                                 : errno == EISDIR ? FileStatus::NotRegular
                                                   : FileStatus::Unreadable;
            return result;
        }
        struct stat info {};
        // Tested before locking and reading, so a pipe or device that the open let through is
        // turned away here.
        if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
            result.status = RewriteStatus::CannotRead;
            result.read_status = FileStatus::NotRegular;
            return result;
        }
        switch (lock_history(fd.get(), true, access.lock_timeout)) {
        case LockOutcome::Held:
            break;
        case LockOutcome::NotSupported:
            result.status = RewriteStatus::NoLocks;
            return result;
        case LockOutcome::TimedOut:
            result.status = RewriteStatus::Locked;
            return result;
        }
        // Both names must lead to the locked file: the one given, which may be a link, and the
        // resolved one, which the rename will replace.
        settled = still_named(fd.get(), file_name) && still_named(fd.get(), file);
    }
    if (!settled) {
        result.status = RewriteStatus::Locked;
        return result;
    }
    if (!opened_through_trusted_name(fd.get(), file_name)) {
        result.status = RewriteStatus::Untrusted;
        return result;
    }
    // Taken anew under the lock; its mode and group are passed on to the backup and the new file.
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        result.status = RewriteStatus::CannotRead;
        result.read_status = FileStatus::Unreadable;
        result.error = errno;
        return result;
    }
    // The rename moves only one name to the new file, so any other name would go on showing the
    // old records.
    if (info.st_nlink > 1) {
        result.status = RewriteStatus::HardLinked;
        return result;
    }
    const FileBytes old = read_open_file(fd.get(), history_size_limit);
    if (!old.ok()) {
        result.status = RewriteStatus::CannotRead;
        result.read_status = old.status();
        return result;
    }

    // Line by line with the reader's own rule; only the name of a renamed record changes.
    const std::string_view bytes = old.bytes();
    std::string rewritten;
    rewritten.reserve(bytes.size());
    // The keys are views into the old file's bytes, which outlive the map.
    std::unordered_map<std::string_view, NameChange> changes;
    std::string last_line;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const auto newline = bytes.find('\n', start);
        const std::size_t end = newline == std::string_view::npos ? bytes.size() : newline + 1;
        const std::string_view line = bytes.substr(start, end - start);
        start = end;
        std::string_view parsed_line = line;
        // Only the last line can lack its newline. The parser gets a copy with one added, while
        // the output is built from the original line, so the file's ending stays as it was.
        if (line.back() != '\n') {
            last_line.assign(line);
            last_line += '\n';
            parsed_line = last_line;
        }
        HistoryRecord record;
        if (!parse_record_line(parsed_line, record)) {
            const bool empty = line == "\n" || line == "\r\n" || line == "\r" || line.empty();
            if (!empty) {
                ++result.unread_count;
            }
            rewritten += line;
            continue;
        }
        if (!record_is_usable(record)) {
            ++result.set_apart_count;
        }
        const std::size_t name_at =
            static_cast<std::size_t>(record.name.data() - parsed_line.data());
        // Taken from line and not from the record, whose name may point into last_line instead of
        // the file's bytes.
        const std::string_view name = line.substr(name_at, record.name.size());
        // The callback is asked once per distinct name, so a pupil with 30 records gets one answer
        // for all of them.
        auto found = changes.find(name);
        if (found == changes.end()) {
            found = changes.emplace(name, change(name)).first;
            if (found->second.kind == NameChange::Kind::Rename &&
                (found->second.new_name.empty() || !name_is_storable(found->second.new_name))) {
                result.status = RewriteStatus::NameRefused;
                return result;
            }
        }
        const NameChange& what = found->second;
        if (what.kind == NameChange::Kind::Remove) {
            ++result.changed;
            continue;
        }
        // A rename to the same name is not counted as a change and falls through to the plain copy
        // below.
        if (what.kind == NameChange::Kind::Rename && what.new_name != name) {
            ++result.changed;
            // With the name at offset 5 and 3 bytes long, bytes 0 to 4 are copied, then the new
            // name, then everything from byte 8 on.
            rewritten += line.substr(0, name_at);
            rewritten += what.new_name;
            rewritten += line.substr(name_at + name.size());
            continue;
        }
        rewritten += line;
    }
    // One line that was not understood stops the whole rewrite, even if it has nothing to do with
    // the pupil being changed.
    if (result.unread_count > 0 || result.set_apart_count > 0) {
        result.status = RewriteStatus::Unreadable;
        return result;
    }
    if (result.changed == 0) {
        result.status = RewriteStatus::NothingToChange;
        return result;
    }
    // The backup must be complete before the new file is begun; if it fails, the history has not
    // been touched.
    if (!keep_backup(file, info, bytes, today, access.sync, result.backup_file)) {
        result.status = RewriteStatus::BackupFailed;
        result.error = errno;
        return result;
    }
    std::string temp;
    if (!write_temporary(file, info, rewritten, access.sync, temp)) {
        result.status = RewriteStatus::WriteFailed;
        result.error = errno;
        return result;
    }
    // The lock on the old file is held until the new one has its name: an append waiting for
    // it then finds the name moved on and opens the new file.
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        result.status = RewriteStatus::WriteFailed;
        result.error = errno;
        ::unlink(temp.c_str());
        return result;
    }
    // Syncing the new file saved its contents; the name it now has is part of the folder, which
    // needs a sync of its own.
    if (access.sync) {
        sync_folder(folder_of(file));
    }
    return result;
}

// An empty text means the rewrite succeeded and there is nothing to tell.
std::string rewrite_failure_message(const RewriteResult& result, const std::string& file_name) {
    std::string why;
    switch (result.status) {
    case RewriteStatus::Rewritten:
        return {};
    case RewriteStatus::NothingToChange:
        why = "no game in it is under that name any more (another teacher may have changed it)";
        break;
    case RewriteStatus::NameRefused:
        why = "the new name is empty or holds a double quote (\") or a special symbol that the "
              "score history cannot store";
        break;
    case RewriteStatus::CannotRead:
        why = describe(result.read_status);
        break;
    case RewriteStatus::Unreadable:
        // With 1 unread line and 2 records set apart this gives "1 line of it could not be read
        // and 2 records in it have a level or subject the game does not have".
        if (result.unread_count > 0) {
            why = std::to_string(result.unread_count) +
                  (result.unread_count == 1 ? " line" : " lines") + " of it could not be read";
        }
        if (result.set_apart_count > 0) {
            why += why.empty() ? "" : " and ";
            why += std::to_string(result.set_apart_count) +
                   (result.set_apart_count == 1 ? " record in it has" : " records in it have") +
                   " a level or subject the game does not have";
        }
        why += ", and Tallaroo never rewrites a file it cannot read whole. Mend or remove those "
               "lines in a text editor first";
        break;
    case RewriteStatus::Locked:
        why = "a pupil's game kept it busy too long; try again in a moment";
        break;
    case RewriteStatus::NoLocks:
        why = "the folder's file system cannot lock files, so a game saved meanwhile could be "
              "lost";
        break;
    case RewriteStatus::Untrusted:
        why = "it is reached through a link that another user put in its place";
        break;
    case RewriteStatus::HardLinked:
        why = "the file has other names (hard links), which would keep the old records";
        break;
    case RewriteStatus::BackupFailed:
        why = "its backup copy could not be written";
        break;
    case RewriteStatus::WriteFailed:
        why = "the new file could not be written";
        break;
    }
    // The system's own words are added only where an error was recorded. CannotRead is left out
    // because describe has already given its reason.
    if (result.error != 0 && result.status != RewriteStatus::CannotRead) {
        why += " (";
        why += std::strerror(result.error);
        why += ")";
    }
    return "Tallaroo did not change the score history " + file_name + ": " + why +
           ".\n\nThe file is as it was.";
}

} // namespace tallaroo
