#include "zip/uzorvzip.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "zip/fileio.h"
#include "zip/masks.h"

namespace zorvzip {

namespace {

constexpr const char* kUsage =
    "Használati utasítás\r\r\r"
    "Betömörítés : zorvzip.exe -a [útvonal\\]zipfájl [útvonal\\]fájlmaszk[;fájlmaszk;fájlmaszk] [-floppy]\r"
    "Kitömörítés : zorvzip.exe -e [útvonal\\]zipfájl [útvonal\\]fájlmaszk[;fájlmaszk;fájlmaszk] [útvonal] [-floppy]\r";

std::string lower(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

std::string current_folder()
{
    char buf[4096];
    return ::getcwd(buf, sizeof buf) ? std::string(buf) : std::string(".");
}

// A path as typed, with "\" or "/" between folders; a relative one is taken under the current folder.
std::string under_current_folder(const std::string& typed)
{
    std::string s = forward_slashes(typed);
    return !s.empty() && s[0] == '/' ? s : current_folder() + "/" + s;
}

// The archive argument: its folder ("dir", ending in "/") and its file name.
struct ArchiveArg {
    std::string dir;
    std::string name;
    std::string path() const { return dir + name; }
};

ArchiveArg split_archive(const std::string& zip_path)
{
    std::string s = forward_slashes(zip_path);
    size_t slash = s.rfind('/');
    if (slash == std::string::npos)
        return {with_trailing_slash(current_folder()), s};
    return {under_current_folder(s.substr(0, slash + 1)), s.substr(slash + 1)};
}

int unhandled(Ui& ui, const Error& e)
{
    ui.error_report(error_class_name(e.cls), e.message);
    return kExitFailed;
}

// Holds the archive through one add (alone) or extract (shared with other extracts): another
// run's add on it waits until this one is done, and one that waited for an add takes the archive
// that add put in place, so that no add writes its copy of the old archive over what another
// added and no extract reads the directory of one archive and the data of the next.
class ArchiveHold {
public:
    ArchiveHold() = default;
    ArchiveHold(const ArchiveHold&) = delete;
    ArchiveHold& operator=(const ArchiveHold&) = delete;
    ~ArchiveHold() { release(); }

    // Waits for the file now at the path; false when there is none.
    bool take(const std::string& path, bool shared = false)
    {
        for (;;) {
            release();
            fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
            if (fd_ < 0)
                return false;
            int rc;
            while ((rc = ::flock(fd_, shared ? LOCK_SH : LOCK_EX)) != 0 && errno == EINTR) {
            }
            struct stat held, now;
            if (rc == 0 && ::fstat(fd_, &held) == 0 && ::stat(path.c_str(), &now) == 0 && held.st_dev == now.st_dev &&
                held.st_ino == now.st_ino)
                return true;
            if (rc != 0)
                return false;
            // The run held before put another file in its place: that one is taken.
        }
    }

private:
    void release()
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }
    int fd_ = -1;
};

int RunAdd(const TParams& params, Ui& ui, Media& media)
{
    ArchiveArg a = split_archive(params.ZipPath);
    const std::string path = a.path();
    auto failed = [&](const std::string& why = {}) {
        ui.plain_message("A(z) " + a.name + " fájl létrehozása sikertelen" + (why.empty() ? "" : "\r" + why));
        return kExitFailed;
    };
    TZip zip(ui, media);
    zip.OnZEDBeginFileEvent = [](TZip& z, const std::string& file, int64_t, int64_t, int64_t) { z.CheckFileNotInUse(file); };
    const bool existed = file_exists(path);
    // The directory is read while the archive is held; a missing archive is made first.
    ArchiveHold hold;
    for (int tries = 0;; ++tries) {
        if (file_exists(path) && hold.take(path)) {
            if (!zip.OpenArchive(path))
                return failed();
            break;
        }
        if (tries == 3 || !zip.OpenArchive(path))
            return failed();
    }
    zip.AddOptions = params.Recurse ? (kAddRecurse | kAddFolderEntries) : kAddFolderEntries;
    SplitMasks(params.Masks, zip.FileSpecs);
    auto added = zip.AddFiles();
    if (!added || zip.Cancelled) {
        if (!existed)
            ::unlink(path.c_str());
        return zip.Cancelled ? failed(zip.stop_reason) : unhandled(ui, added.error());
    }
    // Files left out were named; with nothing packed, an archive the run made is not kept.
    if (zip.incomplete && *added == 0) {
        if (!existed)
            ::unlink(path.c_str());
        return kExitFailed;
    }
    if (params.Floppy) {
        auto spanned = zip.SpanToFloppy(media.floppy_root() + a.name, kFloppyVolumeBytes, kFloppyKeepFree);
        if (!spanned)
            return unhandled(ui, spanned.error());
        if (!*spanned) {
            ui.plain_message("A " + a.name + " fájl floppyra archiválása nem sikerült");
            return kExitFailed;
        }
        ui.plain_message("Archiválás kész, vegye ki a floppy lemezt\r\r"
                        "A lemezbekérés sorrendjében címkézze meg a lemezeket,\r"
                        "mivel visszaállításhoz is ugyanez a sorrend szükséges.\r");
        ::unlink(path.c_str());
    }
    return zip.incomplete ? kExitFailed : kExitOk;
}

int RunExtract(const TParams& params, Ui& ui, Media& media)
{
    ArchiveArg a = split_archive(params.ZipPath);
    std::string folder = params.TargetFolder.size() > 1 ? params.TargetFolder.substr(0, params.TargetFolder.size() - 1) : "";
    folder = folder.empty() ? current_folder() : under_current_folder(folder);
    if (!params.Floppy && !file_exists(a.path())) {
        ui.plain_message("A(z) " + a.path() + " fájl olvasása sikertelen vagy nem létezik");
        return kExitFailed;
    }
    TZip zip(ui, media);
    std::string source = a.path();
    struct Removed {
        std::string path;
        ~Removed()
        {
            if (!path.empty())
                ::unlink(path.c_str());
        }
    } merged;
    if (params.Floppy) {
        // The set is read from the floppies; nothing is created on them.
        const std::string floppy = media.floppy_root() + a.name;
        if (!file_exists(floppy) || !zip.OpenArchive(floppy, false)) {
            ui.plain_message("A(z) " + floppy + " fájl olvasása sikertelen vagy nem létezik");
            return kExitFailed;
        }
        auto not_restored = [&] {
            ui.plain_message("A " + a.name + " fájl visszaállítása floppyról nem sikerült");
            return kExitFailed;
        };
        if (zip.EndRecord.EndRecordPosition < 0)
            return not_restored();  // the prompt for the last disk was cancelled
        if (zip.EndRecord.this_disk > 0) {
            // A set is merged into a private temporary file, removed on every path.
            auto temp = NewTempFileName();
            if (!temp)
                return unhandled(ui, temp.error());
            merged.path = source = *temp;
            auto done = zip.MergeFromFloppy(source);
            if (!done)
                return unhandled(ui, done.error());
            if (!*done)
                return not_restored();
        } else {
            source = floppy;  // copied whole onto one disk: read in place
        }
    }
    // An archive that cannot be held cannot be opened either: the opening says why.
    ArchiveHold hold;
    if (!params.Floppy)
        hold.take(source, true);
    if (auto opened = zip.OpenArchive(source, false); !opened)
        return unhandled(ui, opened.error());
    auto cancelled = [&] {
        ui.plain_message("A(z) " + a.name + " fájl visszaállítása sikertelen");
        return kExitFailed;
    };
    // A disk prompt of the directory reader was cancelled: nothing can be extracted.
    if (zip.EndRecord.EndRecordPosition < 0 || zip.Entries.size() != zip.EndRecord.total_entries64)
        return cancelled();
    zip.ExtractFolder = folder;
    zip.ExtractOptions = kExtractFolderNames;
    SplitMasks(params.Masks, zip.FileSpecs);
    auto extracted = zip.Extract();
    if (!extracted)
        return unhandled(ui, extracted.error());
    if (zip.Cancelled)
        return cancelled();
    return zip.incomplete ? kExitFailed : kExitOk;
}

}  // namespace

TParams ParseParams(const std::vector<std::string>& args)
{
    auto arg = [&](size_t i) { return i < args.size() ? args[i] : std::string(); };
    TParams p;
    p.Operation = lower(arg(1)).substr(0, 2);
    p.ZipPath = arg(2);
    if (p.Operation == "-a") {
        p.Masks = arg(3);
        for (size_t i = 4; i < args.size(); ++i) {
            std::string s = lower(args[i]);
            p.Recurse = p.Recurse || s == "-r";
            p.Floppy = p.Floppy || s == "-floppy";
        }
    } else if (p.Operation == "-e") {
        p.Masks = arg(3);
        if (lower(arg(4)) == "-floppy") {
            p.Floppy = true;
        } else {
            p.TargetFolder = arg(4) + "\\";
            p.Floppy = lower(arg(5)) == "-floppy";
        }
    }
    return p;
}

std::string CheckParams(const TParams& p)
{
    if (p.Operation != "-a" && p.Operation != "-e")
        return kUsage;
    if (p.ZipPath.empty())
        return "Adja meg a zip fájl nevét";
    if (p.Masks.empty())
        return p.Operation == "-a" ? "Adja meg az útvonalat és/vagy fájlmaszkot +\r+(pl.: *.*, *.dbf;*.fpt vagy mappa\\*.dbf;*.fpt)"
                                   : "Adja meg az a fájlmaszkot +\r+(pl.: *.*, *.dbf;*.fpt vagy mappa\\*.dbf;*.fpt)";
    return {};
}

void SplitMasks(const std::string& text, std::vector<std::string>& specs)
{
    std::string rest = text + ";";
    while (!rest.empty()) {
        size_t semi = rest.find(';');
        specs.push_back(rest.substr(0, semi));
        rest.erase(0, semi + 1);
    }
}

int zorvzip_main(const std::vector<std::string>& args, Ui& ui, Media& media)
{
    TParams params = ParseParams(args);
    if (std::string message = CheckParams(params); !message.empty()) {
        ui.plain_message(message);
        return kExitUsage;
    }
    return params.Operation == "-a" ? RunAdd(params, ui, media) : RunExtract(params, ui, media);
}

}  // namespace zorvzip
