#pragma once
// `alkmvigazol`, the income certificate or payslip of one simplified employee: the certificate
// day table `napilista` its caller made (one row per worked day, ticked rows printed), and from
// 2017 the yearly split of the income into a tax-free and a taxable part by the day's
// qualification flag. It works in its caller's workspace: `napilista`, `alkalm` on the employee,
// `vallalk` on the client; it opens no table of its own. `alkmvigval`, the certificate from 2017,
// makes the day table as the hub does and opens this form.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "benefits/casual/alkmv.h"
#include "shell/workspace.h"

namespace vexo::benefits::casual {

// ---- the yearly split ----

// The daily tax-free amounts of a year by flag, from `berszabaly` (EFMENTN "N", EFMENTI "I").
struct Mentesek {
    Decimal n, i;
};
// None before 2017; the amounts of 2022 serve later years. A missing row is an error naming it.
Result<std::optional<Mentesek>> mentesek_betolt(const std::filesystem::path& data_folder, int ev);

struct EvesMegosztas {
    int anap = 0, knap = 0, onap = 0;
    Decimal amentes, aado, kmentes, kado, omentes, oado;
};
// Over every row, ticked or not; rows without a flag count nowhere; type 7 (film extras) keeps
// the day counts and every amount 0.
EvesMegosztas eves_osszesito(const std::vector<IgazolasSor>& sorok, const Mentesek& m, int alkmvtip);

// What "Igazolás nyomtatvány" hands to `alkmvig2015`, over the ticked rows (every row when `mind`).
struct Nyomtatvany {
    Decimal ambevetel, amkteher;
    int amnap3 = 0, amnap4 = 0;
    Date amdattol, amdatig;  // empty when no row counts
};
Nyomtatvany nyomtatvany_adatok(const std::vector<IgazolasSor>& sorok, bool mind);

// `alkmvig2015`, the certificate of the days handed over: it prints its layout of that name once,
// with the employer, the employee, the days' period, count and sums and, from 2017, the yearly
// split, and a place for the date and the signature. These are the variables it hands the
// layout, as "Igazolás nyomtatvány" left them in its workspace (absent ones empty).
inline constexpr const char* kNyomtatvanyElrendezes = "alkmvig2015";
std::vector<std::pair<std::string, Value>> nyomtatvany_valtozok(const shell::Workspace& ws);

// The type shown above the grid, "1 - Háztartási munka"; in the layouts two digits,
// "01 - Háztartási munka". Empty for a code without a text.
std::string tipus_felirat(int alkmvtip, bool ket_jegy);
// "Keltezés:" at opening: the town, ", " and the date as year.month.day.
std::string keltezes(const std::string& varos, const Date& nap);

inline constexpr const char* kCimIgazolas = "Egyszerűsített foglalkoztatás igazolása";
inline constexpr const char* kCimJegyzek = "Egyszerűsített foglalkoztatás kifizetési jegyzék";
inline constexpr const char* kNincsCim = "Nem adott címet a nyomtatványnak!";
inline constexpr const char* kOsszesitoKerdes =
    "Szeretné a nyomtatványon szerepeltetni az éves összesítőt?\n\n"
    "FIGYELEM! Amennyiben az igazolás nem tartalmazza az összes ledolgozott napot, illetve még várható a "
    "jövőben foglalkoztatás, az összesítő adatai megtévesztőek lehetnek az SZJA bevallás készítésekor!";
inline constexpr const char* kNincsNap = "A kiválasztott munkavállalónak nincs rögzítve egyetlen nap sem!";
// The certificate asked for with no worker chosen (the list empty).
inline constexpr const char* kNincsMunkavallalo = "Nincs kiválasztott munkavállaló: az igazoláshoz válasszon munkavállalót a listából!";

// ---- the certificate day table ----

// The fields of `napilista`.
std::vector<table::FieldDef> napilista_mezok();
// A new `napilista` with the rows, in `folder` under a generated name (erased with its cursor).
Result<table::Cursor> napilista_keszit(const std::filesystem::path& folder, const std::vector<IgazolasSor>& sorok);

// ---- the form ----

class Alkmvigazol {
public:
    struct Kornyezet {
        shell::Workspace* ws = nullptr;  // the caller's: `napilista`, `alkalm`, `vallalk`
        std::filesystem::path adat;      // data folder (the rule table)
        int ev = 0;
        Date ma;
    };
    // Reads the day table and the employee; the yearly split from 2017. A missing `napilista`
    // or a missing rule row is an error for the user.
    static Result<std::unique_ptr<Alkmvigazol>> open(const Kornyezet& k);

    int ev() const { return k_.ev; }
    bool osszesitovel() const { return eves_megosztas(k_.ev); }  // the two extra columns, the summary
    const std::string& nev() const { return nev_; }
    int alkmvtip() const { return tip_; }
    const std::string& kelt() const { return kelt_; }
    const std::optional<EvesMegosztas>& osszesito() const { return osszesito_; }

    const std::vector<IgazolasSor>& sorok() const { return sorok_; }
    // Ticks or unticks a row; "Mindet kijelöli" / "Mindet törli". Written to the day table.
    Status pipa(size_t i, bool be);
    Status mind(bool be);
    // An edited cell: the row as it stands now, written to the day table (the summary stays).
    Status modosit(size_t i, const IgazolasSor& s);

    // The rows a print or an export takes: the ticked ones, every row when `mind`; in a new
    // temporary table in `folder` with every field of `napilista`, on its first row.
    Result<table::Cursor> kijelolt(const std::filesystem::path& folder, bool mind) const;
    // The variables of the layouts and of `alkmvig2015`: the nine summary values (empty before
    // 2017), and with `cim`/`kelt` the title, the place and date and the two-digit type text.
    std::vector<std::pair<std::string, Value>> valtozok(const std::string& cim, const std::string& kelt) const;
    // "Igazolás nyomtatvány": the summary variables and the sums of the ticked rows (every row when
    // `mind`) set on `ws` (a workspace over the caller's), `napilista` on its first row.
    Status nyomtatvany(shell::Workspace& ws, bool mind);
    // The name the spreadsheet export offers: "<név>_am_foglalkoztatás_" (the date follows).
    std::string export_nev() const { return nev_ + "_am_foglalkoztatás_"; }

private:
    explicit Alkmvigazol(const Kornyezet& k) : k_(k) {}
    Status ir(size_t i);

    Kornyezet k_;
    table::Cursor* napilista_ = nullptr;
    std::vector<IgazolasSor> sorok_;
    std::vector<uint32_t> recnok_;
    std::string nev_, kelt_;
    int tip_ = 0;
    std::optional<EvesMegosztas> osszesito_;
};

}  // namespace vexo::benefits::casual
