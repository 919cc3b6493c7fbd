#pragma once
// The annual income certificate `m30_2004` ("21M30"): the employer's certificate of one person's
// year, opened by the print list's `m30` in the list's workspace (`alkalm` on the employee,
// `ber`, `berjov`, the summary `ber1`, `vallalk`, `conf`).
//
// Built of the tax-form engine's pieces: the dictionary rows of "M30/2004" (prefix match) make
// the one-record form record `m302004` in the data folder (a unique file of this opening, its
// name in `tempf2`, erased at closing); Bind zeroes its numbers; the fill ("Feltölt") zeroes
// them again (nullaz), lets the user merge the person's legal relationships, and for each one
// rebuilds the list's summary by the certificate's own rules, runs the dictionary rules adding
// to the numbers (Kitolto with halmoz), then the own steps (m30kitolt.h). The form's own tables:
// `bevstr`, `adatlap` and `eltartott` of the books, `jogcim` (jogcim4.dbf of the data folder,
// read once into a map by code). The list's tables are only read, through cursors of the form's
// own; only the summary is rewritten, as the list expects.
//
// Prints: layout `m30` (page 1) then `m302` (page 2). In a group print (`bercsopnyom`) the form,
// filled at its opening, prints both straight to the printer, waits 0.3 seconds after the first
// page of the run's first certificate (`elsooldal`, then off) and is done.
//
// Exports (m30export.h): "21M30 exp." and "21SZJA exp." ask for the file, write it whole or
// name the failure, and only after a written file ask whether to hand it to the form program.
//
// Everything the form shows or asks comes through Kornyezet, so it runs headless in tests.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "payrollcore/employees/alknykij.h"
#include "payrollcore/loader/osszesito.h"
#include "platform/report/print.h"
#include "platform/table/cursor.h"
#include "shell/abevexport.h"
#include "shell/filedialog.h"
#include "shell/globals.h"
#include "shell/prompter.h"
#include "shell/workspace.h"
#include "taxforms/bevstr.h"
#include "taxforms/igazolas.h"
#include "taxforms/kitoltes.h"
#include "taxforms/kotes.h"
#include "taxforms/m30export.h"
#include "taxforms/m30kitolt.h"

namespace vexo::taxforms {

class M30 {
public:
    struct Kornyezet {
        shell::Globals& g;
        shell::Prompter& prompter;
        std::filesystem::path mappa;  // the data folder (the books lie in g.ktar below it)
        Date ma;                      // the date of signing of the tax return
        // The relationship picker over the person's rows, the current one ticked in `kij`: true
        // when the user accepted the ticks, false on "Mégsem".
        std::function<bool(const std::vector<payroll::AlkSor>& sorok, payroll::Kijeloles& kij)> jogviszonykiv{};
        // The group print's pause.
        std::function<void(int ms)> varj{};
    };

    // Build and Bind: the dictionary, the form record, the form's tables. The fill is not run
    // (the window and the group print run it). A failure is a message for the user.
    static Result<std::unique_ptr<M30>> nyit(shell::Workspace& hivo, Kornyezet env);
    ~M30();
    M30(const M30&) = delete;
    M30& operator=(const M30&) = delete;

    static constexpr const char* kTipus = "M30/2004";
    static constexpr const char* kAlias = "m302004";
    static constexpr const char* kFelirat = "21M30";

    // "Feltölt": the whole fill; typed corrections are lost.
    Status feltolt();
    // Layout `m30`, then `m302`, of the record as it stands.
    Status nyomtat(const report::PrintJob& job, const std::filesystem::path& elrendezesek);
    // The group print: both layouts with the first-document pause.
    Status csoportos(const report::PrintJob& job, const std::filesystem::path& elrendezesek);
    // "21M30 exp." and "21SZJA exp.": Cancelled when the user stopped it, an error (already
    // shown) when a file could not be written; the hand-over's own failures are the launcher's.
    Status export_m30(shell::FileDialog& dialog, const shell::AbevBeallitas& abev);
    Status export_szja(shell::FileDialog& dialog, const shell::AbevBeallitas& abev);
    // Why the last fill left income out: the income lines whose titles the pay-title table
    // lacks (or the table missing or empty); empty when the fill booked every line. While it is not empty the
    // certificate neither prints nor exports (the reason is told), so nothing incomplete leaves
    // the form looking whole.
    const std::string& hianyos() const { return hianyos_; }
    // The check on leaving `fkmszj`: a value other than "I" or "N" is told and becomes "N";
    // false then.
    bool fkmszj_ellenoriz();

    const std::vector<Mezo>& mezok() const { return mezok_; }
    // Bind's plan: every row on its page, numbers zeroed, amount fields select on a click.
    std::vector<Kotes> kotesi_terv() const;
    table::Cursor& rekord() { return *rekord_; }
    shell::Workspace& ws() { return ws_; }
    Kornyezet& env() { return env_; }
    // The relationships of the last fill (`jvtomb`, at most 20) and what it summed beside.
    const std::vector<int64_t>& jvtomb() const { return jvtomb_; }
    const M30Osszegek& osszegek() const { return osszegek_; }
    // The certificate's values as they stand (the screen's corrections included).
    M30Lap lap() const;
    M30Szemely szemely() const;

private:
    M30(shell::Workspace& hivo, Kornyezet env);
    Status megnyit();
    // Chooses the relationships into jvtomb_; false when the picker was cancelled.
    Result<bool> jvkivalaszt();
    Result<M30Jogviszony> jogviszony(int64_t sorsz);
    Status ir(const M30Mezok& m);
    M30Mezok olvas() const;
    std::string szoveg(std::string_view mezo) const;
    Status hiba(const Error& e);
    Status export_kesz(const std::string& path, const shell::ImpFajl& f, const shell::AbevBeallitas& abev);

    shell::Workspace& hivo_;
    shell::Workspace ws_;
    Kornyezet env_;
    std::vector<Mezo> mezok_;
    table::Cursor* rekord_ = nullptr;
    std::string tempf2_;
    std::unique_ptr<Kitolto> kitolto_;
    std::unique_ptr<payroll::printlist::Osszesito> osszesito_;
    std::optional<payroll::printlist::Kulcsos> jov_, adatlap_;
    std::unordered_map<std::string, std::string> jovtipusok_;
    bool jogcim_hianyzik_ = false;
    std::string hianyos_;
    Status teljes();  // the reason told and returned as an error while the fill is incomplete
    std::vector<int64_t> jvtomb_;
    M30Osszegek osszegek_;
    std::vector<std::pair<int, std::string>> szam_oszlopok_;  // the record's number fields
    int fkmszj_ = -1;
};

// The two pages of the form's window, as the tax-form screens are described.
const Kepernyo& m30_kepernyo();

inline constexpr size_t kJvTomb = 20;

inline constexpr const char* kM30Osszevonas =
    "A munkavállalónak több jogviszonya is van. Szeretné ezek adatait összevontan szerepeltetni a nyomtatványban?";
inline constexpr const char* kM30InHiba = "A mező csak I vagy N betűt tartalmazhat!";
inline constexpr const char* kM30NincsJogcim =
    "Hiányzik a jogcim4.dbf tábla a program mappájából: a jövedelemsorok a jogcímek nélkül nem könyvelhetők a "
    "nyomtatványra.";
// The fill found income lines whose pay titles the table lacks (the codes joined) / an empty table.
std::string m30_hianyzo_jogcimek(const std::vector<std::string>& kodok, bool ures_tabla);
inline constexpr const char* kM30Hianyos = "A 21M30 hiányos, ezért nem nyomtatható és nem exportálható.\n\n";
inline constexpr const char* kM30NincsAlkalm = "A nyomtatvány a dolgozó nyomtatványainak listájából nyitható meg.";
inline constexpr const char* kJvTobb = "Legfeljebb 20 jogviszony vonható össze egy igazolásba!";

}  // namespace vexo::taxforms
