#pragma once
// The main menu as data: six pads of bars, each with its prompt and hot key, message-line
// text, shortcut key, disabling condition and action. The view (mainmenu_view.h) turns it
// into the window's menu bar; the rules (which form a bar opens for the bookkeeping year,
// when it is disabled) live here and are tested without a screen.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/years/evtabla.h"
#include "shell/globals.h"

namespace vexo::shell {

// Bars whose form depends on the bookkeeping year.
enum class YearBar {
    Partnerossz,     // "Partnerenkénti összesítő"
    AfaBevallas,     // "ÁFA bevallás"
    Osszesito,       // "Összesítő nyilatkozat"
    Beradatok,       // "Béradatok"
    Cegtelefon,      // "Cégtelefon magáncélú használata"
    Reprezentacio,   // "Reprezentáció"
    Alkalmazott,     // "Alkalmazott törzs kezelése"
    Statuszok,       // "Alkalmazotti státuszok"
    Jogcimek,        // "Jogcímek"
    Berbeallitas,    // "Bérszámfejtés beállításai"
    EgyszAdatok,     // "Adatok rögzítése" (simplified employment)
    EgyszEves,       // "Éves összesítő" (simplified employment)
    CegautoSzamf,    // "Cégautó járulékok számfejtése"
    CegautoLista,    // "Cégautó járulékok havi lista"
    CegautoExport,   // "Cégautó adatok exportálása xx01 nyomtatványba"
    NypAlkalmazott,  // "Alkalmazottaknak (0100, 0110)"
    NypEgyeni,       // "Egyéni vállalkozóknak (0300)"
    Nyenyi,          // "NYENYI adatszolgáltatás"
    BerosszIdoszak,  // "Bérösszesítő adott időszakra"
    BerosszHavi,     // "Bérösszesítő havi bontásban"
};

// The form a year bar opens in the year of the row `ev` (the year table's, platform/years): the menu
// finds the row of the books' year once and reads every per-year choice from it.
std::string year_form(YearBar bar, const years::Ev& ev);

// The year's declaration list ("beraszol1408", the producers' "beraszol1408ost"); "" in a year without one.
std::string monthly_declaration_form(const years::Ev& ev, bool producers);

// What a bar does.
enum class ActionKind {
    None,           // a separator or a pad
    Form,           // open the named form with the arguments
    YearForm,       // open the form of the year (year_bar)
    Submenu,        // open the sub-menu (children)
    ClientChange,   // "Ügyfél választása"
    YearChange,     // "Könyvelési év váltása"
    PrinterSetup,   // "Nyomtató..."
    Quit,           // "Kilépés a programból"
    Update,         // "Program frissítése"
    CashBookList,   // "Pénztárkönyv": the listing, then the re-sort when it changed the books
    UnpaidInvoices, // "Kiegyenlítetlen számlák kezelése": the list, then the re-sort when needed
    ReceiptBooks,   // "Nyugtatömb könyvelése": the posting, then always the re-sort
    PayrollLists,   // "Bérlisták": 2009 goes through the month dialog
    EmployeeRegister, // "Alkalmazott törzs kezelése": clears aktalknev, then the form of the year
    MonthlyDecl,    // "xx08"
    ProducerDecl,   // "xx08 Őstermelőknek"
    NyExport,       // "NY"
    HelpPrint,      // "Segítség nyomtatása"
    EditUndo, EditRedo, EditCopy, EditCut, EditPaste, EditClear, ArrangeAll,
};

// What a bar needs besides its own condition: a client in force (the year change), or the
// books of a client and year (every function that works on them). Without it the bar is
// disabled, so that nothing runs on a client that is not in force.
enum class Needs { Nothing, Client, Books };

struct MenuItem {
    std::string prompt;      // as shown, without the hot-key mark
    std::string hot;         // the hot-key letter (UTF-8), empty for none
    std::string message;     // message-line text while highlighted
    std::string key;         // shortcut key in Qt's portable form ("Ctrl+K"), empty for none
    bool key_elsewhere = false;  // the key is shown beside the prompt, but another bar receives it
    std::function<bool(const Globals&)> disabled;  // empty: never disabled
    ActionKind action = ActionKind::None;
    std::string form;        // ActionKind::Form
    std::vector<Value> args; // ActionKind::Form
    YearBar year_bar{};      // ActionKind::YearForm / EmployeeRegister
    std::vector<MenuItem> children;  // a pad's bars or a sub-menu's
    bool separator = false;
    Needs needs = Needs::Nothing;

    bool is_disabled(const Globals& g) const {
        if (needs == Needs::Client && !g.has_client()) return true;
        if (needs == Needs::Books && !g.has_books()) return true;
        return disabled && disabled(g);
    }
    // The prompt with "&" before the hot-key letter, for the toolkit.
    std::string mnemonic_prompt() const;
};

// The six pads in order.
const std::vector<MenuItem>& main_menu();

// Whether the item is disabled, by its own condition or by that of a pad or sub-menu above
// it: a bar of a disabled pad does not run, not even through its shortcut key.
bool menu_item_disabled(const MenuItem& item, const Globals& g);

// Why pads stand greyed for the client and year in force, for the window's status line: no client,
// no books, a year past the payroll's last (the Alkalmazottak pad); "" when nothing is.
std::string menu_notice(const Globals& g);
// The part of that notice for the year: the Alkalmazottak pad after the payroll's last year.
std::string alkalmazottak_notice(int ev);

// The form a bar opens by name in the year of the row `ev` ("" for a bar that opens none by name,
// or one whose year names none).
std::string bar_form(const MenuItem& item, const years::Ev& ev);

// The item of a pad or sub-menu by its prompt path, e.g. {"Könyvelés", "ÁFA nyilvántartások",
// "PTGSZLAH"}; null when there is none.
const MenuItem* find_menu_item(const std::vector<std::string>& path);

}  // namespace vexo::shell
