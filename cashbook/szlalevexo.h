#pragma once
// `szlalevexo`, "Számlák automatikus lekönyvelése": the invoices an invoicing program exported
// into "KSZAMLAK.DBF" posted as income entries of the cash book. The file of the chosen folder
// is copied into the session folder (the user's own) and appended by field name into the
// form's private work table `szlkonyv` (its name in `tempf1`); fields the file lacks stay
// empty, fields it has beyond them are ignored, its deleted records are left out. A file
// without a code-page mark is read as code page 1250, the code page of the invoicing programs
// of Hungarian Windows. Its values are read strictly (table::strict_value): an amount that is
// not a whole number, a text that is no number in a number field, a date that is none refuses
// the file, naming the record and the field; nothing is loaded then.
//
// The review grid ticks every invoice; the user may untick one and correct its date, number
// and text. Posting takes the ticked invoices dated within the range and within the
// bookkeeping year, each as one income entry under the form's ledger column code (beginning
// with "1", its column the code's own) and optional collector: line 1 always, lines 2-4
// where their net or VAT is not 0, the totals from all four lines, a provisional `sorszam`,
// no running totals (the re-sort mark is set first). The count is told, then the form's tables
// are closed and the re-sort runs. A posting that fails half-way takes back what it appended.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/date.h"
#include "platform/core/result.h"
#include "platform/table/cursor.h"
#include "shell/formregistry.h"
#include "shell/globals.h"
#include "shell/prompter.h"

namespace vexo::cashbook {

// The fields of the work table, in their order (the invoicing program's export).
const std::vector<table::FieldDef>& szlkonyv_mezok();

inline constexpr const char* kKszamlak = "KSZAMLAK.DBF";
inline constexpr const char* kNincsKszamlak =
    "A keresett állomány (KSZAMLAK.DBF) nem található a megadott könyvtárban!";
inline constexpr const char* kArbevetelNev = "Értékesítés árbevétele";
inline constexpr const char* kArbevetelOszlop = "A rovatszámnak az Értékesítés árbevétele oszlopra kell hivatkoznia!";

// Where the view is to put the focus after a rule ran.
enum class SzlFokusz { Nincs, Rovat, Gyujto };

// The columns of the review grid.
enum class SzlOszlop { Konyvelheto, Datum, Bizszam, Szoveg, Netto, Afa, Brutto };

class Szlalevexo {
public:
    // The folder picker: a folder, nothing when cancelled.
    using Mappavalaszto = std::function<std::optional<std::filesystem::path>()>;

    static Result<std::unique_ptr<Szlalevexo>> open(shell::Globals& g, shell::Prompter& p,
                                                    const shell::FormRegistry& forms, Mappavalaszto mappa);
    // Closes the tables; the work table and the copy of the file are erased.
    ~Szlalevexo();
    Szlalevexo(const Szlalevexo&) = delete;
    Szlalevexo& operator=(const Szlalevexo&) = delete;

    // ---- the file ----
    // "Kiválaszt": the folder, the file loaded into the work table. False when the form is to
    // close (the folder picker cancelled: then it ended as a posting of nothing does).
    bool kivalaszt();
    const std::string& utvonal() const { return utvonal_; }
    bool betoltve() const { return betoltve_; }

    // ---- the range, the code and the collector ----
    const Date& tol() const { return tol_; }
    const Date& ig() const { return ig_; }
    void tol_beir(const Date& d) { tol_ = d; }
    void ig_beir(const Date& d) { ig_ = d; }
    const std::string& rovat() const { return rovat_; }
    const std::string& rovatnev() const { return rovatnev_; }
    int oszlop() const { return oszlop_; }
    // The user left the code box (`typed`) or the program or the picker placed a code.
    bool rovat_beir(const std::string& kod, bool typed);
    void rovat_valaszt();
    const std::string& gyujto() const { return gyujto_; }
    const std::string& gyujtonev() const { return gyujtonev_; }
    bool gyujto_beir(const std::string& kod, bool typed);
    void gyujto_valaszt();

    // ---- the review grid ----
    int sorok();
    Value cella(int sor, SzlOszlop o);
    Status cella_beir(int sor, SzlOszlop o, const Value& v);

    // ---- posting ----
    // "Számlák könyvelése": the entries, the count, the re-sort; true when the form is to
    // close (false when the code does not allow posting, or a write failed).
    bool konyvel();
    // The entries the last posting appended, and how many invoices it left out for a date
    // outside the bookkeeping year.
    int konyvelt() const { return konyvelt_; }
    int kihagyott() const { return kihagyott_; }

    SzlFokusz fokusz();
    table::Cursor& munka() { return *munka_; }

private:
    Szlalevexo(shell::Globals& g, shell::Prompter& p, const shell::FormRegistry& f, Mappavalaszto m)
        : g_(g), p_(p), forms_(f), mappa_(std::move(m)) {}
    Status betolt(const std::filesystem::path& fajl);
    void rovat_vissza();
    // The picker `urlap` opened; the code it gives taken through `beir`, the focus on `hova`.
    void valaszt(const char* urlap, bool (Szlalevexo::*beir)(const std::string&, bool), SzlFokusz hova);
    void vege();

    shell::Globals& g_;
    shell::Prompter& p_;
    const shell::FormRegistry& forms_;
    Mappavalaszto mappa_;
    std::unique_ptr<table::Cursor> munka_, rovatok_, gyujtok_;
    std::filesystem::path masolat_;
    std::string utvonal_;
    bool betoltve_ = false;
    Date tol_, ig_;
    std::string rovat_, rovatnev_;
    int oszlop_ = 0;
    std::string gyujto_, gyujtonev_;
    int konyvelt_ = 0, kihagyott_ = 0;
    SzlFokusz fokusz_ = SzlFokusz::Nincs;
};

}  // namespace vexo::cashbook
