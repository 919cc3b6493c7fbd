#pragma once
// The code pickers: small forms that let the user pick a code from a shipped code table
// (occupations, countries, citizenships, absence and suspension codes, income rows of the
// monthly declaration, activity and trade codes) instead of typing it.
//
// Each list picker is described here as data (its table by the bookkeeping year, its code
// and name columns, its order and its search); one form (kodkiv_view.h) shows them all.
// `feorkiv08` is the grid picker that works on the caller's open `feor` table.
//
// A picker sets `n1` to four blanks when it opens, puts the chosen code into it and returns
// it as its result: four blanks (the close box) or an empty text ("Mégsem" of
// `feorkiv08`) mean that nothing was chosen. A caller must not store such a result into its
// field, or a cancel would erase the code the user had. It opens the picker through
//
//     kodkiv_kapcsol(orszag_box, "okodkiv", orszag_gomb);   // kodkiv_view.h: F2 or ">"
//     kodkiv_mezobe("okodkiv", *orszag_source);             // into a control source
//
// or, holding the result itself, keeps its field with kodkiv_valasztott():
//
//     Value r = *forms().open("teaorkiv08");
//     if (kodkiv_valasztott(r)) teaor = r.text();

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/result.h"
#include "platform/core/value.h"
#include "platform/table/cursor.h"
#include "shell/controlsource.h"
#include "shell/formregistry.h"
#include "shell/kodlista.h"

namespace vexo::shell {

// What a picker gives back.
enum class Visszateres {
    N1,      // `n1`: four blanks when it opens, the chosen code on a choice (the code pickers,
             // cash desks, currencies)
    Rekord,  // the code of the record the table stands on when it closes: the chosen one, or
             // blanks of the code's width after a cancel, which leaves the table past its end
};

// A button of a picker that opens a form by name (the register) and reads the list again
// when it closes; with `ujtetatad` the row of the code the register left in `ujtetatad` is
// highlighted, else the focus goes to the list.
struct KodkivGomb {
    std::string felirat;  // "&" before the hot key
    std::string tipp;
    std::string urlap;
    bool ujtetatad = false;
    // The register opens with a new record begun ("Új rovatszám": the button adds one), told by
    // the argument kUjTetel.
    bool uj_tetel = false;
};
// The argument a register's form takes to open with a new record begun, as "Új tétel" begins it.
inline constexpr const char* kUjTetel = "uj_tetel";
// Whether a form's arguments ask for that.
bool uj_tetellel(const std::vector<Value>& args);

// One list picker.
struct KodkivLeiras {
    std::string nev;      // the form's name
    std::string felirat;  // caption
    std::function<std::string(int ev)> tabla;  // table of the data folder for the year
    std::string kod, megnev;     // code and name columns
    std::string sorrend;         // tag when it opens; "" for record order
    std::string masik_sorrend;   // "Sorrend" switches to this tag and back; "" no such button
    Kereses kereses = Kereses::Index;
    bool nagybetus_kereses = false;  // the typed text is upper-cased before comparing
    // The search box itself: letters forced to capitals, at most `max_hossz` characters
    // (0: any), its content selected on entry.
    bool nagybetus_doboz = false;
    int max_hossz = 0;

    // The window and its controls.
    std::string fejlec;           // a heading inside the window ("" none)
    bool cim = true;              // the caption stands in the title bar
    bool bezaro_gomb = true;      // the window has a close box
    bool kereso = true;           // a search box serves the list
    bool kereso_alul = false;     // the search box stands below the list
    bool megsem_gomb = false;     // a cancel button (Esc)
    std::string kivalaszt_tipp = "Visszatérés az aktuális munkaszámmal";
    std::string sorrend_tipp = "Sorrend váltása munkaszám/megnevezés között";
    std::vector<KodkivGomb> gombok;
    Visszateres visszateres = Visszateres::N1;
    bool bezaras_valaszt = false;  // the close box returns the highlighted code, as "Kiválaszt"
    std::string kod_fejlec = "Kód", megnev_fejlec = "Megnevezés";
    // Rows the list leaves out (a category filter of the caller's).
    table::Predicate szuro;
    // A start value that no code begins with is looked for among the names (in capitals): the
    // postcode picker opens on a typed postcode or on a typed town.
    bool kezdo_megnev = false;
};

// The list pickers, and one of them by name (nullptr when there is none).
const std::vector<KodkivLeiras>& kodkivok();
const KodkivLeiras* kodkiv_leiras(std::string_view nev);

// What a picker gives back when nothing was chosen.
inline constexpr const char* kNincsKod = "    ";

// Whether a picker's result is a chosen code (not four blanks, not an empty text).
bool kodkiv_valasztott(const Value& result);
// Opens the picker `nev` and, when a code was chosen, writes it into `field` (the source of
// the caller's code field, which checks it as it checks a typed code). A cancel leaves the
// field unchanged. True when the field took a chosen code, false when nothing was chosen;
// the error of a field that refused the code.
Result<bool> kodkiv_mezobe(std::string_view nev, ControlSource& field, const FormRegistry& registry = forms(),
                           const std::vector<Value>& args = {});

// A list picker's own table: opened from the data folder for the year `ev`, in the picker's
// first order. The error tells why it cannot be shown.
//
// Or a picker on its caller's open table (`rovatkiv`, `gyujtoki`, `penzkiv`): it orders the
// caller's cursor by the picker's first order and leaves it on the record it returns.
class Kodkiv {
public:
    static Result<Kodkiv> open(const KodkivLeiras& leiras, const std::filesystem::path& data_folder,
                               int ev);
    static Result<Kodkiv> on(const KodkivLeiras& leiras, table::Cursor& cursor);
    Kodkiv(Kodkiv&&) noexcept = default;

    const KodkivLeiras& leiras() const { return *leiras_; }
    Kodlista& lista() { return *lista_; }
    table::Cursor& cursor() { return lista_->cursor(); }
    const std::string& tabla() const { return tabla_; }
    // "Sorrend": the other order; the search then compares the name.
    Status sorrend_valtas();
    bool masik_sorrendben() const;

    // The start value: the row of the first record in the first order whose code, in
    // capitals, begins with the value stripped of blanks; nullopt when none does. With
    // `kezdo_megnev`, failing that, the first row whose name in capitals begins with it.
    Result<std::optional<int>> kezdoertek(std::string_view start);
    // Whether the last start value was found among the names.
    bool kezdo_nevbol() const { return kezdo_nevbol_; }
    // After a register opened from a button closed: the rows read again; the row of the code
    // in `ujtetatad` (nullopt when it is not listed).
    Result<std::optional<int>> ujra(std::string_view ujtetatad = {});
    // The row of the table's current record; -1 when it stands on none.
    int aktualis() const;

    // The result of a choice of `sor` (-1: none highlighted); the table stands on that row.
    std::string valaszt(int sor);
    // The result of a cancel: for Rekord pickers blanks of the code's width, the table past
    // its end; for N1 pickers four blanks.
    std::string megsem();

private:
    Kodkiv(const KodkivLeiras& leiras, std::unique_ptr<table::Cursor> own, table::Cursor& cursor, std::string tabla);
    Status first_order();

    const KodkivLeiras* leiras_;
    std::unique_ptr<table::Cursor> cursor_;  // its own table; null on a caller's
    std::unique_ptr<Kodlista> lista_;
    std::string tabla_;
    bool kezdo_nevbol_ = false;
};

// The grid of `feorkiv08`: its three columns and the tags their headers order by.
struct Feor08Oszlop {
    const char* fejlec;
    const char* mezo;
    const char* tag;
};
inline constexpr Feor08Oszlop kFeor08Oszlopok[] = {
    {"FEOR-08", "feor08", "feor08"},
    {"FEOR-93", "feor", "feor"},
    {"Megnevezés (08)", "munkakor08", "munkakor08"},
};

}  // namespace vexo::shell
