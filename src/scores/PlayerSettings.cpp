#include "PlayerSettings.h"

#include "FileDescriptor.h"
#include "ScoreHistory.h"

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace tallaroo {

namespace {

struct SettingLine {
    std::string_view caption;
    std::string_view name;
};

std::vector<std::string_view> lines_of(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        lines.push_back(line);
        if (end == std::string_view::npos) {
            break;
        }
        text.remove_prefix(end + 1);
    }
    return lines;
}

bool parse_line(std::string_view line, SettingLine& parsed) {
    const auto tab = line.find('\t');
    if (tab == std::string_view::npos) {
        return false;
    }
    parsed.caption = line.substr(0, tab);
    parsed.name = line.substr(tab + 1);
    return true;
}

} // namespace

MoreTime more_time_in(std::string_view file_text, const std::string& player_name) {
    SettingLine parsed;
    for (const std::string_view line : lines_of(file_text)) {
        if (parse_line(line, parsed) && parsed.name == player_name) {
            return more_time_from_caption(std::string(parsed.caption));
        }
    }
    return MoreTime::Off;
}

std::string with_more_time(std::string_view file_text, const std::string& player_name,
                           MoreTime setting) {
    std::string text;
    bool placed = false;
    const std::string own_line =
        std::string(more_time_caption(setting)) + '\t' + player_name + "\r\n";
    SettingLine parsed;
    for (const std::string_view line : lines_of(file_text)) {
        if (!parse_line(line, parsed)) {
            continue; // a damaged line is dropped
        }
        if (parsed.name == player_name) {
            if (!placed) {
                text += own_line;
                placed = true;
            }
            continue;
        }
        text += line;
        text += "\r\n";
    }
    if (!placed) {
        text += own_line;
    }
    return text;
}

MoreTime read_more_time(const std::string& player_name, const std::string& file_name) {
    const FileBytes file = read_whole_file(file_name, player_settings_size_limit);
    return file.ok() ? more_time_in(file.bytes(), player_name) : MoreTime::Off;
}

namespace {

// Holds the settings file's lock while it is read, changed and replaced, so that two players
// saving at once in a shared folder each keep their change. The lock is on the file the name
// leads to; one who waited while another replaced it locks the new file instead. Where the
// file cannot be opened or locked (a link another pupil put there, no locks on the share)
// the change is made unlocked, as before.
class SettingsLock {
public:
    explicit SettingsLock(const std::string& file_name) {
        for (int attempt = 0; attempt < reopen_attempts; ++attempt) {
            file_.reset(::open(file_name.c_str(),
                               O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666));
            if (file_.get() < 0 ||
                lock_history(file_.get(), true, std::chrono::seconds(2)) != LockOutcome::Held ||
                still_named(file_.get(), file_name)) {
                return;
            }
        }
        file_.reset();
    }

private:
    FileDescriptor file_;
};

} // namespace

bool write_more_time(const std::string& player_name, MoreTime setting,
                     const std::string& file_name) {
    const SettingsLock lock(file_name);
    const FileBytes file = read_whole_file(file_name, player_settings_size_limit);
    const std::string text =
        with_more_time(file.ok() ? file.bytes() : std::string_view{}, player_name, setting);
    // A name of this process's own, so that two players saving at once in a shared folder
    // never write into one another's new file. Its mode is what the umask allows, as for the
    // history, so that a class sharing a folder can all read it.
    const std::string fresh = file_name + "." + std::to_string(::getpid()) + ".new";
    ::unlink(fresh.c_str());
    const int fd =
        ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        return false;
    }
    const bool written = write_all(fd, text) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || std::rename(fresh.c_str(), file_name.c_str()) != 0) {
        ::unlink(fresh.c_str());
        return false;
    }
    return true;
}

} // namespace tallaroo
