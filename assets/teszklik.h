#pragma once
// The asset lists: `teszklik`, "Eszközök listája" (the assets with their values, in the order
// of a clicked header, narrowed by the filter, their sums, the inventory list `leltar` and the
// asset list `eszkozok` printed or exported), `teliny2`, the filter dialog over the list's
// filter state `felttomb`, and `teszklir`, the card of one asset with its accessory page.
//
// The filter is a predicate in code built from the state: typed text is compared as data,
// never read as an expression. The list's values (gross value, earlier and the year's
// depreciation, net value, written-off date), its sums, prints and exports are each asset's as
// its lines give it (sorai_szerint, tablak.h), read with the rows: a price changed in the
// register since the last re-roll is not shown as a value the asset has. The views are
// teszklik_view.h.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "assets/ecs.h"
#include "platform/core/date.h"
#include "platform/core/decimal.h"
#include "platform/core/result.h"
#include "platform/report/print.h"
#include "platform/table/cursor.h"
#include "shell/filedialog.h"
#include "shell/globals.h"
#include "shell/kodkiv.h"
#include "shell/prompter.h"

namespace vexo::assets {

// The filter state: what the dialog shows and edits, kept while the list is open.
struct Felttomb {
    std::string lelt_tol, lelt_ig;  // inventory number from, to (up to 10 characters)
    Date besz_tol, besz_ig;         // purchase date
    Date uzem_tol, uzem_ig;         // commissioning date
    Date null_tol, null_ig;         // expected end of write-off
    Date ut_tol, ut_ig;             // written off to zero
    Decimal partkod;                // 0: any partner
    bool tipus1 = true, tipus2 = true, tipus3 = true;
};
inline constexpr int kLeltHatar = 10;  // the bounds' boxes take ten characters

// The filter of the state: the conjunction of its given conditions. The number bounds are
// trimmed and compared with the asset's number cut to the bound's length; an empty date in the
// table is earlier than every date.
table::Predicate szuro(const Felttomb& f);

class Teszklik {
public:
    static Result<std::unique_ptr<Teszklik>> open(const std::filesystem::path& mappa, const std::filesystem::path& mintak,
                                                  shell::Globals& g, shell::Prompter& prompter);

    shell::Globals& g() { return g_; }
    shell::Kodlista& lista() { return *lista_; }
    table::Cursor& cursor() { return *cursor_; }
    Felttomb& felttomb() { return felttomb_; }
    // The orders of the three headers: number, name, purchase date.
    static constexpr const char* kSorrendek[] = {"leltszam", "megnev", "beszdat"};
    int sorrend() const { return sorrend_; }
    Status rendez(int sorrend);
    // The dialog's result: a filter, or nullopt to list every asset again.
    Status szur(std::optional<table::Predicate> p);
    Status ujraolvas();
    // A field of a listed row as the list shows it: the values the re-roll sets as the asset's
    // lines give them, the other fields as the table holds them.
    Value ertek(int sor, std::string_view mezo) const;
    // Whether the list shows the field as the lines give it.
    static bool sorokbol(std::string_view mezo);

    struct Osszegek {
        Decimal brutto, eddigelsz, idenelsz, netto;
    };
    Osszegek osszesen();
    // "Összesen"'s message: four lines, each a label, a tab, the sum and " Ft".
    static std::string osszesen_szoveg(const Osszegek& o);

    // The prints of the listed assets in the list's order (`leltar`, `eszkozok`) and their
    // exports.
    Result<table::Cursor> masolat(const std::vector<std::string>& mezok);
    Status nyomtat(std::string_view layout, const report::PrintJob& job);
    Status leltar_export(shell::FileDialog& dialog, Date ma);
    Status eszkoz_export(shell::FileDialog& dialog, Date ma);

private:
    Teszklik(std::filesystem::path mappa, std::filesystem::path mintak, shell::Globals& g, shell::Prompter& p)
        : mappa_(std::move(mappa)), mintak_(std::move(mintak)), g_(g), prompter_(p) {}
    Status export_(const std::vector<std::string>& mezok, std::string_view nev, shell::FileDialog& dialog, Date ma);
    // The listed assets as their lines give them, read again with the rows.
    Status ertekek_olvas();

    std::filesystem::path mappa_, mintak_;
    shell::Globals& g_;
    shell::Prompter& prompter_;
    std::unique_ptr<table::Cursor> cursor_, teertek_;
    std::unordered_map<uint32_t, Eszkoz> ertekek_;  // by record
    std::unique_ptr<shell::Kodlista> lista_;
    Felttomb felttomb_;
    std::optional<table::Predicate> szuro_;
    int sorrend_ = 0;
};

// The inventory list's export fields, in their order.
const std::vector<std::string>& leltar_mezok();

}  // namespace vexo::assets
