/*
 * Builds the description from which the generic register shows and maintains the employee status
 * table, and opens it. run_berstat() picks the settings table for the year, reads it and passes
 * the values to berstat_leiras(), which lists the flags of the form with read-only rate boxes
 * beside them and hangs the rules on the register's hooks. Those hooks outlive the function that
 * makes them, so they hold their own copies or shared data and no references to its locals.
 */
#include "payroll/reference/berstat.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "payrollcore/loader/tables.h"
#include "platform/core/path.h"
#include "platform/core/text.h"
#include "platform/table/cursor.h"
#include "shell/dialogelemek.h"
#include "shell/picture.h"
#include "shell/torzs_view.h"
#include "platform/years/evtabla.h"

namespace vexo::payroll {

namespace {

using shell::Mikor;
using shell::TorzsMezo;
using shell::Vezerlo;

TorzsMezo flag(const char* field, const char* caption) {
    TorzsMezo m;
    m.mezo = field;
    m.felirat = caption;
    m.vezerlo = Vezerlo::Jelolo;
    return m;
}

// A read-only box beside the flag before it, showing a value of the year's settings.
TorzsMezo value(const std::string& name, Value v, const char* mask) {
    TorzsMezo m;
    // The underscore keeps the box apart from a table field: `mvj` is both a flag and a rate, so
    // the rate's box is `_mvj`.
    m.mezo = "_" + name;
    m.vezerlo = Vezerlo::Szoveg;
    m.maszk = mask;
    m.uj_sor = false;
    m.mikor = Mikor::Soha;
    m.szelesseg = 80;
    // The value is captured by copy, so the box does not depend on the YearSettings still being
    // there.
    m.forras = [v](shell::Torzs&) { return std::make_shared<shell::ValueSource>(v); };
    return m;
}

TorzsMezo rate(const YearSettings& s, const char* field, const char* mask) {
    return value(field, Value(s.number(field)), mask);
}

// A flag of the form and the settings' rates shown beside it (field and mask).
struct Flag {
    const char* field;
    const char* caption;
    std::vector<std::pair<const char*, const char*>> rates = {};
};

// The flags with their rates; `with_rates` false shows the flags alone.
void add_flags(std::vector<TorzsMezo>& m, const YearSettings& s, std::initializer_list<Flag> flags, bool with_rates = true) {
    for (const Flag& f : flags) {
        // The flag goes in first and its rates directly after it, because a rate box joins the row
        // of whatever precedes it.
        m.push_back(flag(f.field, f.caption));
        if (with_rates)
            for (auto [field, mask] : f.rates) m.push_back(rate(s, field, mask));
    }
}

// Flags and values of the form before 2010.
void flags_before_2010(std::vector<TorzsMezo>& m, int year, const YearSettings& s) {
    add_flags(m, s,
              {{"adojov", "Adójóváírás"},
               {"nyugjar", "Nyugdíjjárulék", {{"nyj1", "99.9%"}, {"nyj2", "99.9%"}}},
               {"ebjar", "Egyéni e.bizt. jár. term.", {{"nyj3", "99.9%"}}},
               {"ebjarp", "Egyéni e.bizt. jár. pénzbeni", {{"nyj3p", "99.9%"}}},
               {"mvj", "Munkavállalói járulék", {{"mvj", "99.9%"}}},
               {"tbjar", "TB járulék", {{"tbszaz", "99%"}}},
               {"baleseti", "Baleseti járulék", {{"bj", "99.9%"}}},
               {"eho", "Tételes EHO", {{"ehonap", "999"}}},
               {"ehosz", "Százalékos EHO", {{"ehoszaz", "99%"}}},
               {"madoijar", "Munkaadói járulék", {{"madoi", "99.9%"}}},
               {"szakkep", "Szakképzési hozzájár."}});
    // The entrepreneur's contribution rate stands beside both of its flags.
    m.push_back(flag("ktgvallj", "Befizetendő vállalkozói jár."));
    // value() is called directly here: rate() would name both boxes `_valljar`, and the two need
    // names of their own.
    m.push_back(value("valljar1", Value(s.number("valljar")), "99.9%"));
    m.push_back(flag("levvallj", "Levonandó vállalkozói jár."));
    m.push_back(value("valljar2", Value(s.number("valljar")), "99.9%"));
    m.push_back(flag("euszolgj", "Egészségügyi szolg. jár."));
    // Before 2008 the percentage, from 2008 the amount a day.
    m.push_back(!years::legkozelebbi(year).eu_szolg_napi ? value("euszolg", Value(s.number("euszolgjar")), "99%")
                                                          : value("euszolg", Value(s.number("euszjnapi")), "9 999"));
    add_flags(m, s, {{"kkbjar", "Korkedvezmény-bizt. jár.", {{"kkbjarsz", "99.99%"}}}});
}

// Flags and values of the forms of 2010 to 2019 and from 2020 (as 2019's): a year whose settings
// table is not in the data folder shows the flags alone.
void flags_2010_2019(std::vector<TorzsMezo>& m, int year, const YearSettings& s) {
    const years::Ev& e = years::legkozelebbi(year);
    // run_berstat() passes an empty YearSettings when the berstat20 table is missing; without this
    // test the form would show rates of a record that was never read.
    const bool rates = !s.numbers.empty();
    add_flags(m, s,
              {{"nyugjar", "Nyugdíjjárulék", {{"nyj1", "99.9%"}, {"nyj2", "9.9%"}}},
               {"ebjar", "Egyéni e.bizt. jár. term.", {{"nyj3", "9.9%"}}},
               {"ebjarp", "Egyéni e.bizt. jár. pénzbeni", {{"nyj3p", "9.9%"}}},
               {"mepjarulek", "Munkaerőpiaci járulék", {{"mepijsz", "9.9%"}}}},
              rates);
    // From 2019 the social contribution tax without its rate.
    add_flags(m, s, {{"tbjar", e.szocho ? "Szoc. hozzájárulási adó" : "TB járulék", {{"tbszaz", "99.9%"}}}},
              rates && !e.eho_szazalek_nelkul);
    add_flags(m, s,
              {{"ehosz", "Százalékos EHO", {{"ehoszaz", "99.9%"}}},
               {"szakkep", "Szakképzési hozzájár."},
               {"euszolgj", "Egészségügyi szolg. jár.", {{"euszjnapi", "999"}}},
               {"kkbjar", "Korkedvezmény-bizt. jár.", {{"kkbjarsz", "99.99%"}}}},
              rates);
    if (e.adojovairas) m.push_back(flag("adojov", "Adójóváírás"));
    if (e.kata)
        add_flags(m, s, {{"kata1", "KATA teljes", {{"katao1", "99 999"}}}, {"kata2", "KATA részmunkaidős", {{"katao2", "99 999"}}}},
                  rates);
    if (e.kata_emelt) add_flags(m, s, {{"kata3", "KATA emelt", {{"katao3", "99 999"}}}}, rates);
}

}  // namespace

// Answers with the partners to clear and changes nothing itself. A form name other than `berstat`
// falls through to the KATA rules, so berstat10 and berstat20 share them. Before 2010 the pairs
// work both ways: `eho` clears `ehosz` and `ehosz` clears `eho`.
std::vector<std::string> cleared_by(std::string_view form, std::string_view f) {
    if (form == "berstat") {
        if (f == "baleseti") return {"tbjar"};
        if (f == "tbjar") return {"baleseti"};
        if (f == "eho") return {"ehosz"};
        if (f == "ehosz") return {"eho"};
        if (f == "ktgvallj") return {"levvallj"};
        if (f == "levvallj") return {"ktgvallj"};
        return {};
    }
    if (f == "kata1") return {"kata2"};
    if (f == "kata2") return {"kata1"};
    if (f == "kata3") return {"kata1"};
    return {};
}

// Walks the folders directly under data_folder and stops at the first whose alkalm.dbf has an
// employee with the code; the folder's name is the answer. A folder without that table, with one
// that does not open or with no `alkstat` column is passed over, so nullopt means that no table it
// could read has the code.
std::optional<std::string> status_in_use(const std::filesystem::path& data_folder, std::string_view skod) {
    // Both sides of the comparison are trimmed, so a stored code padded with blanks, "A ", still
    // matches "A".
    std::string code = trim(std::string(skod));
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(data_folder, ec)) {
        if (!e.is_directory(ec)) continue;
        std::string path = resolve_nocase((e.path() / "alkalm.dbf").string());
        if (!exists_nocase(path)) continue;
        auto c = table::Cursor::open(path, table::OpenMode::ReadOnly);
        if (!c) continue;
        int field = c->field_index("alkstat");
        if (field < 0) continue;
        auto hit = c->locate([&](const table::Record& r) {
            auto v = r.get(field);
            return v && v->is_text() && trim(v->text()) == code;
        });
        if (hit && *hit) return e.path().filename().string();
    }
    return std::nullopt;
}

// Keeps the year within the span that the form's first row in the year table gives, then names
// that year's settings table. With an upper limit of 2009, for example, 2012 becomes 2009; a year
// already inside keeps its own table, and a limit of 0 means none.
std::string status_settings_table(std::string_view form, int ev) {
    auto t = year_tables(ev);
    if (!t) return "berbea09";
    // The years a form reads are those its first row names.
    for (const years::Ev& e : years::tabla()) {
        if (e.berstat != form) continue;
        int y = t->year;
        if (e.berstat_ev_tol && y < e.berstat_ev_tol) y = e.berstat_ev_tol;
        if (e.berstat_ev_ig && y > e.berstat_ev_ig) y = e.berstat_ev_ig;
        if (y != t->year) return year_tables(y)->berbeall;
        break;
    }
    return t->berbeall;
}

shell::TorzsLeiras berstat_leiras(std::string_view form, int year, const YearSettings& settings) {
    shell::TorzsLeiras l;
    l.nev = std::string(form);
    l.ablakcim = "Alkalmazotti státusz beállításai";
    l.bezaro_gomb = true;
    l.hazon = 0;
    l.tabla = [](const shell::Globals&) { return std::string("berstat.dbf"); };
    l.puffer = table::Buffering::RowPessimistic;
    // The first order is the one rendez(0) below goes back to, so the code has to stay at index 0.
    l.sorrendek = {{"skod", "skod"}, {"megnev", "megnev"}};
    l.oszlopok = {{"Kód", "skod", 0}, {"Megnevezés", "megnev", 1}};
    l.kereso = false;
    l.kod = "skod";
    l.kod_hiba = "Már létező azonosító, válasszon másikat!";
    TorzsMezo kod;
    kod.mezo = "skod";
    kod.felirat = "Státusz &kód:";
    kod.maszk = "!!";
    kod.formatum = "!";
    // Employee records refer to a status by this code in `alkstat`; a code changed later would
    // leave them without their status, so it is entered for a new record only.
    kod.mikor = Mikor::UjRekord;
    kod.szelesseg = 40;
    TorzsMezo nev;
    nev.mezo = "megnev";
    nev.felirat = "M&egnevezés:";
    l.mezok = {kod, nev};
    if (form == "berstat") flags_before_2010(l.mezok, year, settings);
    else flags_2010_2019(l.mezok, year, settings);
    l.tippek = {};
    l.tippek.uj = l.tippek.modositas = l.tippek.torles = "";
    l.tippek.mentes = "Adatok mentése";
    l.tippek.megsem = "Vissza mentés nélkül";
    l.tippek.kilepes = "Vissza a főmenübe";
    l.mentes_utan = {false, shell::Fokusz::Lista};
    l.megsem_utan = {true, shell::Fokusz::Lista};
    l.torles_utan = {true, shell::Fokusz::Lista};

    std::string name(form);
    // One flag shared by three hooks: set when a new record gets its defaults, read after a save,
    // cleared after a save or a cancel. A plain captured bool would give each hook a copy of its
    // own.
    auto new_record = std::make_shared<bool>(false);
    l.hookok.alapertekek = [new_record](shell::Torzs& t) {
        *new_record = true;
        return Status();
    };
    l.hookok.valtozott = [name](shell::Torzs& t, std::string_view mezo) {
        // If set() raises this hook again for the partner, its false value ends the chain here
        // instead of bouncing between the two.
        if (!t.logikai(mezo)) return;  // clearing a box changes nothing else
        for (const auto& other : cleared_by(name, mezo)) (void)t.set(other, Value(false));
    };
    l.hookok.mentes_utan = [new_record](shell::Torzs& t, bool ok) {
        // After a new status the list is in code order, on the saved status.
        if (ok && *new_record && t.sorrend() != 0) {
            // Taken before the reorder, because the record number is what finds the same status
            // again in the new order.
            uint32_t recno = t.cursor().recno();
            (void)t.rendez(0);
            (void)t.ugrik(recno);
        }
        *new_record = false;
    };
    l.hookok.megsem_utan = [new_record](shell::Torzs&) { *new_record = false; };
    l.hookok.torolheto = [](shell::Torzs& t) {
        std::string code = t.szoveg("skod");
        if (code == "NA") {
            t.prompter().message(shell::Ikon::Figyelmeztetes, "Törlés", "A normál alkalmazott nem törölhető!");
            return false;
        }
        if (auto books = status_in_use(t.env().mappa, code)) {
            t.prompter().message(shell::Ikon::Figyelmeztetes, "Törlés",
                                 "A(z) \"" + code + "\" státuszt a(z) " + *books +
                                     " könyvelés alkalmazottja viseli, ezért nem törölhető!");
            return false;
        }
        return true;
    };
    return l;
}

void run_berstat(std::string_view form, QWidget* parent) {
    auto env = shell::torzs_kornyezet();
    const int ev = env.g.ev;
    std::string table = status_settings_table(form, ev);
    auto settings = load_settings_record(env.mappa, table);
    // Only a missing table, and only for berstat20, is replaced by empty settings, which gives the
    // flags alone. Other read errors, and a missing table for the other forms, are reported below
    // and the form does not open.
    if (!settings && form == "berstat20" && settings.error().kind == ErrorKind::NotFound) settings = YearSettings{};
    if (!shell::sikerult(settings, env.prompter)) return;
    auto year = year_tables(ev);
    // The fallback year 2009 goes with the `berbea09` that status_settings_table() gives for a
    // year without tables.
    shell::TorzsLeiras l = berstat_leiras(form, year ? year->year : 2009, *settings);
    shell::TorzsNezet nezet;
    nezet.szelesseg = 820;
    nezet.magassag = 640;
    if (form == "berstat") {
        // The notes beside the two entrepreneur's contributions.
        nezet.epit = [](shell::torzskez& f) {
            for (auto [field, note] : {std::pair{"ktgvallj", "(Költségként elszámolható, nem a bérből levont >>> Egyéni vállalkozó)"},
                                       std::pair{"levvallj", "(Jövedelemből levonandó >>> Társas vállalkozás tagja)"}}) {
                // The row is looked up in the finished grid, since it depends on the flags listed
                // above it. A field with no control, or one outside this grid (indexOf gives -1),
                // gets no note.
                QWidget* w = f.vezerlo(field);
                if (!w) continue;
                QGridLayout* g = f.racs(0);
                int i = g->indexOf(w);
                if (i < 0) continue;
                int row, col, rs, cs;
                g->getItemPosition(i, &row, &col, &rs, &cs);
                g->addWidget(new QLabel(QString::fromUtf8(note), f.lap(0)), row, 4);
            }
        };
    }
    shell::torzskez::run(l, nezet, env, parent);
    env.g.hazon = 1;
}

}  // namespace vexo::payroll
