#pragma once
// The rules of the settings form `beallit` (the form is beallit_view.h): the one record of
// `conf` edited in an optimistic row buffer, so that nothing reaches the table before
// "Mentés"; the preview and printer-dialog boxes that keep each other off; the VAT-deferral
// field of the bookkeeping year; the pickers and the search of the form programs' folders;
// the save that copies the settings into the globals only once the record is written.

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/result.h"
#include "platform/table/cursor.h"
#include "shell/abevexport.h"
#include "shell/fieldsource.h"
#include "shell/globals.h"
#include "shell/prompter.h"

namespace vexo::shell {

// The rows per page of the printed cash book when `sorpero1` holds none (a new data folder
// stores 0; the form takes 1 to 99).
inline constexpr int kSorpero1Alap = 50;

// The message of a write-back that met another user's change.
inline constexpr const char* kModositasiHiba =
    "Nem sikerült végrehajtani a módosítást, valószínűleg időközben valaki módosította az adatokat!";

// Where the ÁNYK installation file is looked for: the environment variables `windir` and
// `userprofile` (on other systems the home folder stands in for the profile).
struct AnykKornyezet {
    std::string windir;
    std::string userprofile;
    static AnykKornyezet from_environment();
};

// The ÁNYK folder named by the first bytes of abevjavapath.cfg: its first line from the 16th
// character on, without blanks around it; on Windows with "/" turned into "\" and in capitals.
std::string anyk_cfg_mappa(std::string_view cfg, Platform platform);

// The ÁNYK start script that the installation file names (abevjavapath.cfg in the Windows
// folder, else in .abevjava of the user's profile) and the launcher accepts; NotFound when
// there is no installation file or it names no start script, and the launcher's refusal,
// naming it, of a start script there that may not be started.
Result<std::string> anyk_kereses(const AnykKornyezet& env, const AbevBeallitas& b);

// The form programs' places that a new data folder starts with on this system: the
// Windows defaults where the program runs on Windows; elsewhere the ÁNYK installation the
// search finds (or empty) in place of the Windows start batch, and an empty backup folder
// in place of "C:\". Sets `abevj_kt` and `ment_kt` of the record `conf` stands on.
Status uj_adatmappa_utvonalai(table::Cursor& conf, const AnykKornyezet& env, Platform platform = kPlatform);

// The namespace of the NYENYI XML file that a new data folder starts with (`conf.nyenyins`):
// the target namespace of the program's own schema of that file
// (pension/tests/data/ENyenyiImportSchema.xsd), not the authority's.
inline constexpr const char* kNyenyiNevterAlap = "http://nyenyi.example/ENyenyiImportSchema";

// An address the program opens in the browser: https, with a host.
bool https_cim(std::string_view cim);
// A NYENYI namespace: an absolute address whose path is /ENyenyiImportSchema.
bool nyenyi_nevter(std::string_view cim);

class Beallitasok {
public:
    // Opens `conf` of the data folder shared, with optimistic row buffering, on its record.
    // `hatterkep` switches the main window's background picture (called when the box is
    // ticked or cleared); `ev` (the year) chooses the VAT-deferral field.
    static Result<std::unique_ptr<Beallitasok>> open(const std::filesystem::path& data_folder, int ev,
                                                     std::function<void(bool)> hatterkep = {},
                                                     Platform platform = kPlatform);
    Beallitasok(const Beallitasok&) = delete;
    Beallitasok& operator=(const Beallitasok&) = delete;

    // The source of a field of the record for the form's controls: `b2` and `b3` clear each
    // other when ticked; `hatterkep` switches the picture at once; the deferral days take 0
    // to what the field holds; a path typed into a form program's box must name the program
    // (or a folder holding it), or be empty; the addresses of the invoice-database search and of
    // the online-invoice help take an https address or none, the NYENYI namespace an address
    // whose path is /ENyenyiImportSchema or none.
    Result<SourcePtr> field(std::string_view name);
    Value get(std::string_view name) const;
    // The deferral days the form shows: the field the year's row names (`abnap08` from 2008, else `abnap`).
    static const char* halasztas_mezo(int ev);
    const char* halasztas_mezo() const { return halasztas_mezo(ev_); }

    // "..." of "ABEV2006 könyvtára:" and of "ABEVJAVA könyvtára:" with the folder the user
    // picked (empty: the picker was cancelled, nothing changes).
    void abev_mappa(const std::string& folder, Prompter& prompter);
    void abevj_mappa(const std::string& folder, Prompter& prompter);
    // "ABEVJAVA könyvtárának keresése".
    void abevj_kereses(const AnykKornyezet& env, Prompter& prompter);

    // "Mentés": writes the record back and then copies the settings into `g`. A write-back
    // that fails changes no global and keeps the form open (false): another user's save
    // meanwhile reverts the edits, so that the form shows the stored record, after the
    // standard message; any other failure keeps the edits for another try.
    bool mentes(Globals& g, Prompter& prompter);
    // "Mégsem": drops the edits.
    void megsem();
    // Something typed and not yet saved.
    bool valtozott() const { return conf_.has_changes(); }

    Beallitasok(table::Cursor cursor, std::filesystem::path data_folder, int ev,
                std::function<void(bool)> hatterkep, Platform platform);

private:
    Status set(std::string_view name, const Value& v);
    // A path typed into the box of ABEV2006 or ÁNYK (`anyk`): empty for none, else the
    // program file that it or the folder it names holds; the picker's message when none.
    Result<std::string> program_path(bool anyk, const std::string& typed) const;
    // Stores a program's path into its field; false (after the message) when it does not fit.
    bool set_path(const char* field, const std::string& path, Prompter& prompter);
    AbevBeallitas abev() const;

    table::Cursor conf_;
    CursorFields fields_;
    std::map<std::string, SourcePtr, std::less<>> sources_;
    std::filesystem::path data_folder_;
    int ev_;
    std::function<void(bool)> hatterkep_;
    Platform platform_;
};

}  // namespace vexo::shell
