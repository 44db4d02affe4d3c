/*
 * Turns the chosen pupils' figures into CSV text and puts bytes on disk. The two halves are
 * independent: class_report_csv builds the whole text in memory, and save_file writes whatever
 * bytes it is given, reporting trouble as a sentence for the user.
 */
#include "ReportCsv.h"

#include "ReportTexts.h"
#include "platform/Cp1252.h"
#include "scores/FileDescriptor.h"
#include "state/GameState.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tallaroo {

std::string csv_field(std::string_view utf8) {
    if (utf8.find_first_of(",\"\r\n") == std::string_view::npos) {
        return std::string(utf8);
    }
    // Inner quotes are doubled: Jo "J" becomes "Jo ""J""".
    std::string quoted = "\"";
    for (const char c : utf8) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + "\"";
}

std::string spreadsheet_text(std::string_view utf8) {
    if (!utf8.empty() &&
        std::string_view("=+-@\t\r").find(utf8.front()) != std::string_view::npos) {
        // Appended, not concatenated: GCC 12 warns falsely about "'" + std::string.
        std::string text(1, '\'');
        text.append(utf8);
        return text;
    }
    return std::string(utf8);
}

std::string class_report_csv(const ClassReport& report, const std::vector<std::size_t>& chosen) {
    std::string csv = std::string(report_csv_header) + "\r\n";
    for (const std::size_t i : chosen) {
        const PupilReport& pupil = report.pupils[i];
        // The apostrophe goes in before the quoting. The other way round, a name such as =A,B
        // would already begin with a double quote and no longer be recognised as a formula.
        const std::string name = csv_field(spreadsheet_text(cp1252_to_utf8(pupil.name)));
        for (const LevelFigures& f : pupil.by_subject) {
            csv += name;
            csv += ',';
            csv += level_code(f.level);
            csv += ',';
            csv += csv_field(cp1252_to_utf8(subject_name_of(f.subject)));
            csv += ',';
            csv += std::to_string(f.games);
            csv += ',';
            csv += iso_date(f.first_played);
            csv += ',';
            csv += iso_date(f.last_played);
            csv += ',';
            csv += std::to_string(f.best);
            csv += ',';
            csv += std::to_string(f.average_last_10);
            csv += ',';
            csv += csv_field(cp1252_to_utf8(f.rank_name));
            csv += "\r\n";
        }
    }
    return csv;
}

std::string save_file(const std::string& path, std::string_view bytes) {
    const auto slash = path.find_last_of('/');
    const std::string folder = folder_of(path);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    // The temporary file shares the target's folder because rename cannot cross file systems.
    // mkostemp fills in the X's in place, so temp then holds the real name.
    std::string temp = folder + "/." + base + ".part-XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        return "The file " + path + " could not be written: " + std::strerror(errno) + ".";
    }
    // As any new file of the user's: the umask decides.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // mkostemp creates the file for its owner alone; with a umask of 022 this opens it to 0644.
    bool ok = ::fchmod(fd, 0666 & ~mask) == 0 && write_all(fd, bytes);
    // The bytes must reach the disk before the rename, or a crash could leave the new name on an
    // incomplete file.
    ok = ok && ::fsync(fd) == 0;
    // Kept now, since close may overwrite errno.
    const int error = errno;
    ::close(fd);
    if (!ok || ::rename(temp.c_str(), path.c_str()) != 0) {
        // When ok holds, it was the rename that failed and errno is its own; it is read before
        // unlink can change it.
        const int why = ok ? errno : error;
        ::unlink(temp.c_str());
        return "The file " + path + " could not be written: " + std::strerror(why) + ".";
    }
    return {};
}

} // namespace tallaroo
