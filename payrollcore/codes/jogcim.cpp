/*
 * Builds the descriptions that turn the generic register into the pay-title masters, and keeps the
 * tables behind them usable. jogcim_leiras() makes a description per master name and year and
 * caches it; its hooks then run on the open register, where a change of category first sets
 * dependent values and afterwards the visibility and enabling rules are applied again. Deletion
 * goes through jogcim_hasznalat(), which searches the books of the years the master's table
 * serves. jogcim_frissites() works apart from the register: it first merges the shipped rows into
 * the tables, then carries the users' titles forward, and that order matters.
 */
#include "payrollcore/codes/jogcim.h"

#include <map>
#include <mutex>

#include "payrollcore/codes/berkodkiv.h"
#include "payrollcore/loader/loader.h"
#include "platform/years/evtabla.h"
#include "shell/fields.h"
#include "shell/globals.h"
#include "shell/helpers.h"

namespace vexo::payroll {

using shell::Elemek;
using shell::Ikon;
using shell::Mikor;
using shell::Torzs;
using shell::TorzsLeiras;
using shell::TorzsMezo;
using shell::Vezerlo;
using table::Cursor;
using table::OpenMode;

namespace {

// A value that is not numeric or does not fit reads as 0, which matches no category (1-6) and no
// income basis (1-3), so the rules below treat such a field as not chosen.
int szam(const Torzs& t, std::string_view mezo) {
    Value v = t.get(mezo);
    return v.is_numeric() ? int(v.as_decimal().to_int64().value_or(0)) : 0;
}

Value N(int n) { return Value(Decimal(n)); }

// The old master has neither factory titles nor income-basis fields, so the hooks ask this before
// they touch those.
bool regi(std::string_view urlap) { return urlap == "berjogc"; }

// The years of books a pay-title table serves.
std::pair<int, int> evek(std::string_view urlap) {
    // Both ends are inclusive and go to jogcim_hasznalat() as they are. The names tested here and
    // in tabla_of() must stay in step, otherwise a deletion would be checked against the books of
    // another table; in both, an unlisted name falls through to the newest generation.
    if (urlap == "berjogc") return {0, 2012};
    if (urlap == "berjogc2") return {2013, 2016};
    if (urlap == "berjogc3") return {2017, 2018};
    return {2019, 9999};
}

std::string tabla_of(std::string_view urlap) {
    if (urlap == "berjogc") return "jogcim.dbf";
    if (urlap == "berjogc2") return "jogcim2.dbf";
    if (urlap == "berjogc3") return "jogcim3.dbf";
    return "jogcim4.dbf";
}

// The visibility rules, applied when another title becomes current and when the state changes.
void lathatosag(Torzs& t) {
    // The description of the old master has just the three tax boxes, so the branch returns before
    // the rules for the income basis.
    if (regi(t.leiras().nev)) {
        // The tax boxes of the year: the 25 % tax alone to 2010, the 16 % tax alone in 2011, the
        // 16 % tax with 10 % EHO and the one with 27 % in 2012.
        const years::Ev& ev = years::legkozelebbi(t.g().ev);
        t.mutat("szja25", ev.jogcim_szja25);
        t.mutat("szja16", !ev.jogcim_szja25);
        t.mutat("szja162", ev.jogcim_eho10);
        return;
    }
    // Basis and income type depend on the category, method and multiplier on the basis as well.
    // With category 1 and basis 3 the four fields show; with category 1 and basis 1 the method and
    // multiplier disappear; with category 6 the income type alone remains.
    const int jc = szam(t, "jc"), alap = szam(t, "jovalapja");
    t.mutat("gyari", t.logikai("gyaribeall"));
    const bool rendszeres = jc == 1 || jc == 2;
    t.mutat("jovalapja", rendszeres);
    t.mutat("szammod", rendszeres && (alap == 2 || alap == 3));
    t.mutat("jovszorzo", rendszeres && (alap == 2 || alap == 3));
    t.mutat("jovtip08", rendszeres || jc == 6);
}

// The tax boxes can be changed just for the benefit categories 4 and 5 and while the title is
// being edited; elsewhere they show what kategoria_valasztva() set.
void kezelok(Torzs& t) {
    const bool edit = t.szerkeszt();
    const int jc = szam(t, "jc");
    const bool juttatas = jc == 4 || jc == 5;
    for (const char* f : {"szja25", "szja16", "szja162"}) t.engedelyez(f, edit && juttatas);
    t.engedelyez("gyari", true);
    t.mutat("tavdijszam", false);
}

// Fills the income-type list with the name as the text and the code as the stored value. A table
// that cannot be opened gives an empty list, and a failing step ends the list with the rows read
// so far, so the register still opens.
Elemek jovedelem_tipusok(Torzs& t) {
    Elemek e;
    auto c = Cursor::open((t.env().mappa / "1308jovt.dbf").string(), OpenMode::ReadOnly);
    if (!c) return e;
    (void)c->set_order("kod");
    if (!c->go_top().ok()) return e;
    while (!c->eof()) {
        e.emplace_back(shell::field_text(*c, "megnev"), Value(shell::field_text(*c, "kod")));
        if (!c->skip().ok()) break;
    }
    return e;
}

// The year affects nothing here but the labels of the tax boxes; the rest follows from the
// master's name. Lambdas capture their strings by value because the description outlives this call
// in the cache.
TorzsLeiras make(std::string urlap, int ev) {
    TorzsLeiras l;
    l.nev = urlap;
    l.fejlec = "Kifizetési és levonási jogcímek beállításai";
    l.ablakcim = l.fejlec;
    l.hazon = 5;
    const std::string tabla = tabla_of(urlap);
    l.tabla = [tabla](const shell::Globals&) { return tabla; };
    l.puffer = table::Buffering::RowPessimistic;
    l.sorrendek = {{"jckod", "jckod"}, {"megnev", "megnev"}};
    l.oszlopok = {{"Kód", "jckod", 0, "", 50}, {"Megnevezés", "megnev", 1}};
    l.kod = "jckod";
    l.kod_hiba = "Már létező azonosító, válasszon másikat!";
    l.ujtetatad = "jckod";
    l.szerkesztes_fokusz = "";
    l.mentes_utan = {false, shell::Fokusz::Lista};
    l.megsem_utan = {true, shell::Fokusz::Lista};
    l.torles_utan = {true, shell::Fokusz::Lista};
    if (!regi(urlap)) l.kiemelo_mezo = "gyaribeall";

    TorzsMezo kod("jckod", "&Jogcím kód:", Vezerlo::Szoveg, "!!");
    kod.formatum = "K!";
    // The code can be typed for a new title and is fixed afterwards: employee records and income
    // lines refer to a title by this code, as jogcim_hasznalat() shows.
    kod.mikor = Mikor::UjRekord;
    l.mezok.push_back(kod);
    TorzsMezo nev("megnev", "M&egnevezés:");
    nev.formatum = "K";
    l.mezok.push_back(nev);
    TorzsMezo jc("jc", "", Vezerlo::Opcio);
    // These numbers are the stored categories that lathatosag(), kezelok() and
    // kategoria_valasztva() compare with; renumbering one means changing those too.
    jc.elemek = {{"Rendszeres jövedelem", N(1)},          {"Nem rendszeres jövedelem", N(2)},
                 {"Levonás/Letiltás", N(3)},              {"Béren kívüli pénzbeli juttatás", N(4)},
                 {"Béren kívüli természetbeni juttatás", N(5)}, {"Önálló tevékenység jövedelme", N(6)}};
    l.mezok.push_back(jc);
    if (regi(urlap)) {
        TorzsMezo s25("szja25", "25% SZJA fizetési kötelezettség", Vezerlo::Jelolo);
        TorzsMezo s16("szja16", years::legkozelebbi(ev).jogcim_eho10 ? "16% SZJA + 10% EHO" : "16% SZJA fizetési kötelezettség",
                      Vezerlo::Jelolo);
        TorzsMezo s162("szja162", "16% SZJA + 27% EHO", Vezerlo::Jelolo);
        l.mezok.push_back(s25);
        l.mezok.push_back(s16);
        l.mezok.push_back(s162);
    } else {
        const bool tizenot = years::legkozelebbi(ev).jogcim_szja15;
        l.mezok.push_back(TorzsMezo("szja16", tizenot ? "15% SZJA + 14% EHO" : "16% SZJA + 14% EHO", Vezerlo::Jelolo));
        l.mezok.push_back(TorzsMezo("szja162", tizenot ? "15% SZJA + 27% EHO" : "16% SZJA + 27% EHO", Vezerlo::Jelolo));
        TorzsMezo alap("jovalapja", "Jövedelem alapja:", Vezerlo::Lista);
        // Values 2 and 3 are the ones for which lathatosag() shows the method and the multiplier.
        alap.elemek = {{"Egyösszegű kifizetés", N(1)}, {"Óra/nap", N(2)}, {"Óra", N(3)}};
        l.mezok.push_back(alap);
        TorzsMezo mod("szammod", "Számítás módja:", Vezerlo::Lista);
        mod.elemek = {{"Időbér alapján", N(1)}, {"Távolléti díj alapján", N(2)}, {"174-es osztó alapján", N(3)}};
        l.mezok.push_back(mod);
        // The mask lets three digits through, up to 999; the limit of 300 is applied by the change
        // hook.
        TorzsMezo szorzo("jovszorzo", "Szorzó:", Vezerlo::Szoveg, "999");
        szorzo.tipp = "0 és 300 közötti százalék";
        l.mezok.push_back(szorzo);
        TorzsMezo tip("jovtip08", "Jöv. tip. (xx08):", Vezerlo::Lista);
        tip.elemforras = jovedelem_tipusok;
        l.mezok.push_back(tip);
        TorzsMezo tav("tavdijszam", "Távolléti díj számításába beszámít", Vezerlo::Jelolo);
        tav.mikor = Mikor::Soha;
        l.mezok.push_back(tav);
    }

    auto& h = l.hookok;
    // The start values agree with what kategoria_valasztva() gives category 1: income type "360"
    // and no tax box touched. The old master stops after the category, since its description lacks
    // the other fields.
    h.alapertekek = [u = urlap](Torzs& t) -> Status {
        VEXO_TRY(t.set("jc", N(1)));
        if (regi(u)) return {};
        VEXO_TRY(t.set("tavdijszam", Value(false)));
        VEXO_TRY(t.set("jovalapja", N(1)));
        VEXO_TRY(t.set("jovtip08", Value(std::string("360"))));
        VEXO_TRY(t.set("szammod", N(1)));
        return t.set("jovszorzo", N(100));
    };
    // Ticking one of the two tax boxes clears the other, while clearing a box leaves the other as
    // it is. Visibility and enabling are worked out last, from the values the rules above have
    // just set.
    h.valtozott = [](Torzs& t, std::string_view mezo) {
        if (mezo == "jc") kategoria_valasztva(t);
        else if (mezo == "szja16" && t.logikai("szja16")) (void)t.set("szja162", Value(false));
        else if (mezo == "szja162" && t.logikai("szja162")) (void)t.set("szja16", Value(false));
        else if (mezo == "jovszorzo") {
            // Out-of-range multipliers are pulled to the nearer limit: 450 becomes 300. One that
            // does not read as a number counts as 0 and is left alone.
            int m = szam(t, "jovszorzo");
            if (m < 0 || m > 300) (void)t.set("jovszorzo", N(m < 0 ? 0 : 300));
        }
        lathatosag(t);
        kezelok(t);
    };
    h.allapot = [](Torzs& t) {
        lathatosag(t);
        kezelok(t);
    };
    h.rekord = [](Torzs& t) {
        lathatosag(t);
        kezelok(t);
    };
    h.modosithato = [u = urlap](Torzs& t) {
        if (!regi(u) && t.logikai("gyaribeall")) {
            t.prompter().message(Ikon::Figyelmeztetes, "Nem engedélyezett művelet", "Alap jogcím, nem módosítható!");
            return false;
        }
        return true;
    };
    // The factory lock is tested first because it needs no search. An error from the usage search
    // refuses the deletion too, since the title might then be in use unnoticed.
    h.torolheto = [u = urlap](Torzs& t) {
        if (!regi(u) && t.logikai("gyaribeall")) {
            t.prompter().message(Ikon::Figyelmeztetes, "Nem engedélyezett művelet", "Alap jogcím, nem törölhető!");
            return false;
        }
        // The search is limited to the years of this master's table: the same code in books of
        // other years belongs to a row of another table.
        auto [tol, ig] = evek(u);
        auto hol = jogcim_hasznalat(t.env().mappa, t.szoveg("jckod"), tol, ig);
        if (!hol) {
            t.prompter().message(Ikon::Hiba, "HIBA!", hol.error().message);
            return false;
        }
        if (*hol) {
            t.prompter().message(Ikon::Figyelmeztetes, "Nem engedélyezett művelet",
                                 "A jogcím nem törölhető, mert használatban van: " + **hol + "!");
            return false;
        }
        return true;
    };
    return l;
}

}  // namespace

// The year is part of the key ("berjogc2/2014") because the labels depend on it. Entries are not
// removed, and a std::map keeps its elements in place when others are added, so the returned
// reference stays valid after the lock is released.
const TorzsLeiras& jogcim_leiras(std::string_view urlap) {
    static std::map<std::string, TorzsLeiras> cache;
    static std::mutex m;
    std::lock_guard lock(m);
    const int ev = shell::globals().ev;
    const std::string key = std::string(urlap) + "/" + std::to_string(ev);
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.emplace(key, make(std::string(urlap), ev)).first;
    return it->second;
}

// Category 4 sets the 16 box, clears the 162 box, puts the basis back to 1 and blanks the income
// type; category 6 clears both boxes and sets "366". Categories 1 and 2 keep the chosen basis.
// Method and multiplier keep their values even when the basis change hides them.
void kategoria_valasztva(Torzs& t) {
    const int jc = szam(t, "jc");
    const bool juttatas = jc == 4 || jc == 5;
    // Both the 25 and the 16 box are set, whatever the year; lathatosag() decides which of the two
    // is seen.
    if (regi(t.leiras().nev)) {
        (void)t.set("szja25", Value(juttatas));
        (void)t.set("szja16", Value(juttatas));
        (void)t.set("szja162", Value(false));
        return;
    }
    (void)t.set("szja16", Value(juttatas));
    (void)t.set("szja162", Value(false));
    if (!(jc == 1 || jc == 2)) (void)t.set("jovalapja", N(1));
    const char* tip = jc == 1 || jc == 2 ? "360" : jc == 6 ? "366" : "";
    (void)t.set("jovtip08", Value(std::string(tip)));
}

// Looks through the subfolders of the data folder and stops at the first match, so the text names
// one place even if there are more.
Result<std::optional<std::string>> jogcim_hasznalat(const std::filesystem::path& data_folder, std::string_view kod,
                                                    int tol, int ig) {
    const std::string code = shell::text::trim(kod);
    // A blank code would match the blank title fields of ordinary rows, so it counts as unused.
    if (code.empty()) return std::optional<std::string>();
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(data_folder, ec)) {
        if (!entry.is_directory(ec)) continue;
        const std::string name = entry.path().filename().string();
        // A folder name needs something in front of its year: "Minta2014" is looked at for the
        // years 2013-2016, a plain "2014" is not.
        if (name.size() <= 4) continue;
        // The folder's year: its last four characters.
        const int ev = years::evszam(name.substr(name.size() - 4));
        if (!ev || ev < tol || ev > ig) continue;
        struct Hely {
            const char* tabla;
            std::vector<std::string> mezok;
            const char* mi;
        };
        std::vector<std::string> sorok;
        for (int i = 1; i <= 12; ++i) sorok.push_back(shell::strzero(Decimal(i), 2).insert(0, "jc"));
        const Hely helyek[] = {{"alkalm.dbf", {"levjc1", "levjc2", "otjc1"}, "alkalmazott"},
                               {"berjov.dbf", sorok, "jövedelemsor"}};
        for (const Hely& h : helyek) {
            const auto path = entry.path() / h.tabla;
            auto c = Cursor::open(path.string(), OpenMode::ReadOnly);
            if (!c) {
                // Books without this table cannot refer to the title and are passed over. Other
                // open errors end the search, because an unread table must not count as "unused".
                if (c.error().kind == ErrorKind::NotFound) continue;
                return Error(c.error().kind, "A(z) " + name + " könyvelés " + h.tabla + " táblája nem olvasható: " +
                                                 c.error().message);
            }
            // Columns are resolved once per table, and those a table lacks are left out; a table
            // with none of them is skipped.
            std::vector<int> idx;
            for (auto& f : h.mezok)
                if (int i = c->field_index(f); i >= 0) idx.push_back(i);
            if (idx.empty()) continue;
            auto found = c->locate([&](const table::Record& r) {
                for (int i : idx) {
                    auto v = r.get(i);
                    if (v && v->is_text() && shell::text::trim(v->text()) == code) return true;
                }
                return false;
            });
            if (!found) return found.error();
            if (*found) {
                std::string ki = h.mi;
                // The cursor still stands on the matching row after locate(), so the employee's
                // name can be read from it.
                if (std::string_view(h.tabla) == "alkalm.dbf")
                    if (std::string n = payroll::person_from(&*c).nev; !n.empty()) ki += " (" + n + ")";
                return std::optional<std::string>(name + " könyvelés, " + ki);
            }
        }
    }
    return std::optional<std::string>();
}

// Two passes over the table generations: shipped rows first, users' titles second. A generation
// whose table or shipped copy cannot be opened is passed over without an error, while read and
// write failures end the refresh.
Status jogcim_frissites(const std::filesystem::path& data_folder) {
    static const char* const kMezok[] = {"jckod",     "megnev",   "jc",      "szja25",    "szja54",
                                         "szja16",    "szja162",  "gyaribeall", "jovalapja", "szammod",
                                         "jovszorzo", "tavdijszam", "jovtip08", "szja163"};
    for (const char* t : {"jogcim2", "jogcim3", "jogcim4"}) {
        auto dbf = Cursor::open((data_folder / (std::string(t) + ".dbf")).string());
        auto ebf = Cursor::open((data_folder / (std::string(t) + ".ebf")).string(), OpenMode::ReadOnly);
        if (!dbf || !ebf) continue;
        Status lepes = ebf->go_top();
        for (; lepes.ok() && !ebf->eof(); lepes = ebf->skip()) {
            const std::string code = shell::field_text(*ebf, "jckod");
            if (code.empty()) continue;
            table::FieldValues values;
            for (const char* f : kMezok) {
                // This column is copied for jogcim4 alone, even if an earlier table should have
                // it; the next line drops columns missing on either side.
                if (std::string_view(f) == "szja163" && std::string_view(t) != "jogcim4") continue;
                if (ebf->field_index(f) < 0 || dbf->field_index(f) < 0) continue;
                values.emplace_back(f, *ebf->get(f));
            }
            // Rows are matched by the trimmed code alone, so the shipped values replace those of
            // the row bearing that code, however it is marked.
            auto found = dbf->locate([&](const table::Record& r) {
                auto v = r.get("jckod");
                return v && v->is_text() && shell::text::trim(v->text()) == code;
            });
            if (!found) return found.error();
            if (!*found) {
                VEXO_TRY(dbf->append(values));
                continue;
            }
            bool same = true;
            // locate() left the cursor on the matching row, so both the comparison and replace()
            // work on it.
            for (auto& [f, v] : values) same = same && *dbf->get(f) == v;
            if (!same) VEXO_TRY(dbf->replace(values));
        }
        if (!lepes.ok()) return lepes.error();
    }
    // The users' own titles follow into the next generation's table while it has none of its own.
    const std::pair<const char*, const char*> lepes[] = {{"jogcim2", "jogcim3"}, {"jogcim3", "jogcim4"}};
    // The order lets titles travel two generations in one run: those just copied from jogcim2 to
    // jogcim3 go on to jogcim4. The factory rows are already in place, so a user's title cannot
    // take a shipped code.
    for (auto [from, to] : lepes) {
        auto a = Cursor::open((data_folder / (std::string(from) + ".dbf")).string(), OpenMode::ReadOnly);
        auto b = Cursor::open((data_folder / (std::string(to) + ".dbf")).string());
        if (!a || !b) continue;
        // A title counts as the user's unless its factory mark is a logical true; a missing or
        // non-logical mark makes it the user's as well.
        auto user = [](const table::Record& r) {
            auto v = r.get("gyaribeall");
            return !(v && v->type() == ValueType::Logical && v->logical());
        };
        auto sajat = b->locate(user);
        if (!sajat) return sajat.error();
        // One title of its own is enough to leave the target alone, so a title deleted there does
        // not return while another remains.
        if (*sajat) continue;
        // Within the loop body this name hides the array of table pairs; the range loop already
        // holds the array, so the walk over the pairs is unaffected.
        Status lepes = a->go_top();
        for (; lepes.ok() && !a->eof(); lepes = a->skip()) {
            if (!user(a->record())) continue;
            const std::string code = shell::field_text(*a, "jckod");
            auto has = b->locate([&](const table::Record& r) {
                auto v = r.get("jckod");
                return v && v->is_text() && shell::text::trim(v->text()) == code;
            });
            if (!has) return has.error();
            // A code the target already holds keeps the target's row.
            if (*has) continue;
            table::FieldValues values;
            // Columns are carried over by name, and those the target lacks are dropped; the
            // factory mark goes along unchanged where both have it.
            for (int i = 0; i < a->schema().field_count(); ++i) {
                const std::string& f = a->schema().field(i).name;
                if (b->field_index(f) >= 0) values.emplace_back(f, *a->get(i));
            }
            VEXO_TRY(b->append(values));
        }
        if (!lepes.ok()) return lepes.error();
    }
    return {};
}

}  // namespace vexo::payroll
