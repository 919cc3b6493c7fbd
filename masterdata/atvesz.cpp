#include "masterdata/atvesz.h"

#include <fstream>
#include <map>
#include <set>

#include "masterdata/evszabaly.h"
#include "platform/core/path.h"
#include "platform/table/fields.h"
#include "platform/table/structure.h"
#include "shell/bovito.h"
#include "shell/fields.h"
#include "shell/helpers.h"
#include "shell/rendezjel.h"
#include "shell/rovbovit.h"
#include "shell/ugyfval.h"

namespace vexo::masterdata {

namespace fs = std::filesystem;
using shell::Ikon;
using shell::text::trim;
using table::Cursor;
using table::OpenMode;

namespace {

constexpr const char* kFigyelem =
    "Figyelem! Az aktuális év megjelölt adatai felül lesznek írva az előző év adataival! Ha már dolgozott az aktuális "
    "évben, gondolja végig, hogy mely törzsadatokat szeretné felülírni az előző év adataival. Pl. ha a partner törzsbe "
    "vitt fel új partnereket az aktuális könyvelési évben, és most átveszi a partner törzset, ezek az új partnerek "
    "elvesznek a törzsből! Ez természetesen vonatkozik a többi adatra is!";

const char* const kTavdijOsszegek[] = {"oledora",    "vasarnap",  "ovasarnap", "vaspotlek",
                                       "muszakora",  "muszakpotl", "ejszakora", "ejszakpotl"};

// The day of a date field, or of a date-time one.
Date day_of(const Cursor& c, std::string_view field) {
    auto v = c.get(field);
    if (v && v->type() == ValueType::Date) return v->date();
    if (v && v->type() == ValueType::DateTime) return v->datetime().date();
    return Date();
}

// Sets the fields the table has; those it lacks are left out.
Status set_present(Cursor& c, const table::FieldValues& values) {
    table::FieldValues have;
    for (auto& [f, v] : values)
        if (c.field_index(f) >= 0) have.emplace_back(f, v);
    return c.replace(have);
}

std::string two(int m) { return (m < 10 ? "0" : "") + std::to_string(m); }

}  // namespace

AtveszValasztas AtveszValasztas::mind() {
    AtveszValasztas v;
    v.alkalm = v.tavdij = v.catorzs = v.partner = v.pb = v.nyito = v.szamlak = v.eszkoz = v.osaszal = true;
    return v;
}

int alapszabadsag(int kor) {
    if (kor < 18) return 25;
    if (kor <= 24) return 20;
    if (kor <= 27) return 21;
    if (kor <= 30) return 22;
    if (kor >= 45) return 30;
    // From 31 on, a day more every second year: 31-32 23 days, ..., 43-44 29 days.
    return 23 + (kor - 31) / 2;
}

const std::map<int, int>& afakod2004() {
    static const std::map<int, int> m = {{2, 6}, {3, 5}, {5, 7}, {6, 8}};
    return m;
}

int Atvesz::szabadsag(const Cursor& alkalm) {
    Date born = day_of(alkalm, "szulido");
    if (born.is_empty()) {
        k_.prompter.message(Ikon::Informacio, "Hiányzó adat",
                            "Nincs kitöltve a születési dátum!(" + shell::field_text(alkalm, "nev") + ")");
        return 0;
    }
    return alapszabadsag(k_.g.ev - born.year());
}

Atvesz::Vege Atvesz::atvetel(const AtveszValasztas& v) {
    shell::Prompter& p = k_.prompter;
    if (!p.question(Ikon::Figyelmeztetes, "FIGYELEM!", std::string(kFigyelem) + "\n\nFolytassam?", false)) return Vege::Marad;
    const std::string id = shell::current_client_id(k_.g);
    if (!k_.g.has_books() || !azonosito_szabalyos(id) || !ev_szabalyos(k_.g.kev)) {
        p.message(Ikon::Hiba, "Hiba!", shell::kNincsUgyfel);
        return Vege::Marad;
    }
    const int ev = k_.g.ev;
    const std::string elozo = id + std::to_string(ev - 1);
    if (ev < ma_.year()) {
        atveszvalasz = false;
        if (figyelmeztet2_) atveszvalasz = figyelmeztet2_();
        if (!atveszvalasz) return Vege::Marad;
    }
    const fs::path prev = k_.adatmappa / elozo;
    if (!exists_nocase((prev / "vexo.dbf").string())) {
        p.message(Ikon::Hiba, "Hiba!", "Előző évi könyvelés nem található!");
        return Vege::Bezar;
    }
    auto stored = shell::folder_version(prev);
    if (!stored || stored->empty() || shell::verhasonlit(k_.g.aktprgver, shell::verkonvert(*stored)) > 0) {
        p.message(Ikon::Hiba, "Verzió eltérés",
                  "A forrás adatállomány verziója nem megfelelő! Mielőtt adatokat vesz át belőle, futtassa le ezen a "
                  "könyvelésen is az Állományok rendezését!");
        return Vege::Marad;
    }

    auto s = swap::FileSwap::begin(k_.adatmappa);
    Status st = s ? staging(v, *s, elozo) : Status(s.error());
    if (st.ok()) {
        if (k_.wait) k_.wait("Az átvett adatok a helyükre kerülnek...");
        st = s->commit();
    }
    if (k_.wait) k_.wait("");
    if (!st.ok()) {
        if (st.error().kind != ErrorKind::Cancelled)
            p.message(Ikon::Hiba, "Adatok átvétele",
                      kudarc_szoveg("Az adatok átvétele", st.error(), "Az aktuális év adatai nem változtak."));
        return swap::in_place(st.error()) ? Vege::Bezar : Vege::Marad;
    }
    return Vege::Bezar;
}

Status Atvesz::staging(const AtveszValasztas& v, swap::FileSwap& s, const std::string& elozo) {
    shell::Prompter& p = k_.prompter;
    const shell::Globals& g = k_.g;
    const fs::path data = k_.adatmappa, cur = data / g.ktar, prev = data / elozo;
    const int ev = g.ev;
    auto here = [&](const std::string& global_path) { return (data / global_path).string(); };
    const std::string alkalm = (cur / "alkalm.dbf").string(), tavdij = (cur / "tavdijkorr.dbf").string();

    // Every current-year table the ticks change, all or none.
    std::vector<std::string> tables;
    if (v.alkalm)
        for (const char* f : {"alkalm.dbf", "eltartott.dbf", "szakkepz.dbf"}) tables.push_back((cur / f).string());
    if (v.tavdij) tables.push_back(tavdij);
    if (v.catorzs) tables.push_back((cur / "catorzs.dbf").string());
    if (v.partner) tables.push_back(here(g.hovap));
    if (v.pb || v.nyito) tables.push_back(here(g.hovape));
    if (v.nyito) tables.push_back(here(g.hova));
    if (v.szamlak) tables.push_back(here(g.hovas));
    if (v.eszkoz)
        for (auto* t : {&g.hovat, &g.hovatt, &g.hovate}) tables.push_back(here(*t));
    if (v.osaszal) tables.push_back((cur / "osaszal.dbf").string());
    VEXO_TRY(s.hold(tables));

    // New desks or opening entries leave the cash book's running totals to the re-sort that
    // follows the form. Its mark goes in first of the set, so that a run cut off after the new
    // tables are in place (or before that re-sort ends) leaves books that the entry forms total
    // whole and the menu re-sorts.
    if (v.pb || v.nyito) {
        const std::string jel = shell::rendezjel_fajl(cur.string());
        auto staged = s.staged(jel);
        if (!staged) return staged.error();
        if (!std::ofstream(*staged, std::ios::binary | std::ios::trunc))
            return s.for_user(Error(ErrorKind::Io, "A pénztárkönyv rendezési jele nem írható (" + *staged + ")"));
        VEXO_TRY(s.put_file(jel));
    }

    // A table of the previous year into the work folder under its current-year name; false
    // when the previous year has none (the current table then stays).
    auto copy_in = [&](const std::string& target) -> Result<bool> {
        std::string source = (prev / fs::path(target).filename()).string();
        if (!exists_nocase(source)) return false;
        if (k_.wait) k_.wait(fs::path(target).filename().string() + " átvétele");
        VEXO_TRY(s.stage_copy(source, target));
        return true;
    };
    // The staged table with its dictionary's tags, put in place of the current one.
    auto put_in = [&](const std::string& target) -> Status {
        auto staged = s.staged(target);
        if (!staged) return staged.error();
        VEXO_TRY(szotar_szerint(k_, *staged));
        return s.put_table(target);
    };
    auto open_staged = [&](const std::string& target) -> Result<Cursor> {
        auto staged = s.staged(target);
        if (!staged) return staged.error();
        return Cursor::open(*staged, OpenMode::Exclusive);
    };

    // Employees: leave, code conversions, leavers.
    if (v.alkalm) {
        auto copied = copy_in(alkalm);
        if (!copied) return copied.error();
        for (const char* f : {"eltartott.dbf", "szakkepz.dbf"}) {
            std::string t = (cur / f).string();
            auto other = copy_in(t);
            if (!other) return other.error();
            if (*other) VEXO_TRY(s.put_table(t));
        }
        if (*copied) {
            auto c = open_staged(alkalm);
            if (!c) return c.error();
            if (c->record_count() >= 1 &&
                p.question(Ikon::Kerdes, "Szabadság", "Kiszámítsuk az adott évre járó szabadságok számát?", true)) {
                VEXO_TRY(minden(*c, [&]() -> Status {
                    std::string alkmin = shell::field_text(*c, "alkmin");
                    if (shell::field_bool(*c, "tarsasvall") || alkmin == "41" || alkmin == "96" || alkmin == "60")
                        return set_present(*c, {{"alapszab", Value(Decimal())}, {"fizszab", Value(Decimal())},
                                                {"gyszab", Value(Decimal())}, {"rendszab", Value(Decimal())},
                                                {"tanszab", Value(Decimal())}, {"betegszab", Value(Decimal())}});
                    Decimal alap(szabadsag(*c)), napiora = table::decimal_of(*c, "napiora");
                    Decimal fiz = alap + table::decimal_of(*c, "gyszab") + table::decimal_of(*c, "tanszab");
                    return set_present(*c, {{"alapszab", Value(alap)}, {"rendszab", Value(Decimal())},
                                            {"betegszab", Value(Decimal(15))}, {"fizszab", Value(fiz)},
                                            {"fizszabo", Value(fiz * napiora)},
                                            {"betegszabo", Value(Decimal(15) * napiora)}});
                }));
            }
            // The codes whose meaning changed with the year being opened.
            VEXO_TRY(minden(*c, [&]() -> Status {
                AtvettKodok k;
                k.szjamod = shell::field_int(*c, "szjamod");
                k.szfejtmod = shell::field_int(*c, "szfejtmod");
                k.cskedvkod = shell::field_int(*c, "cskedvkod");
                k.eltszama = shell::field_int(*c, "eltszama");
                k.ehkosszeg = table::decimal_of(*c, "ehkosszeg");
                k.akteltsz = table::decimal_of(*c, "akteltsz");
                k.nyptbatlep = day_of(*c, "nyptbatlep");
                table::FieldValues f = atvett_kodok(ev, k);
                if (allampolgarsag_2012(ev))
                    f.push_back({"allampk2", Value(shell::allamp11to12(shell::field_text(*c, "allampkod"), k_.adatmappa))});
                return f.empty() ? Status() : set_present(*c, f);
            }));
            // Leavers of earlier years.
            std::vector<uint32_t> left;
            VEXO_TRY(minden(*c, [&]() -> Status {
                Date out = day_of(*c, "kilepdat");
                if (!out.is_empty() && out.year() < ev) left.push_back(c->recno());
                return {};
            }));
            if (!left.empty() && p.question(Ikon::Kerdes, "Szabadság", "Töröljem a kilépett emberek adatait?", false))
                for (uint32_t r : left) {
                    VEXO_TRY(c->go_to(r));
                    VEXO_TRY(c->delete_record());
                }
            c->close();
            VEXO_TRY(put_in(alkalm));
        }
    }

    // Absence-fee corrections.
    if (v.tavdij &&
        (v.alkalm || p.question(Ikon::Figyelmeztetes, "Adatok átvétele",
                                "A távolléti díj átvétele előtt egyszer mindenképpen át kell venni az alkalmazott törzset! "
                                "Biztosan szeretné átvenni a távolléti díj korrekcióit?",
                                false))) {
        if (k_.wait) k_.wait("tavdijkorr.dbf átvétele");
        if (s.held(tavdij)) {
            VEXO_TRY(s.stage_copy(tavdij, tavdij));
        } else {
            auto staged = s.staged(tavdij);
            if (!staged) return staged.error();
            VEXO_TRY(shell::create_from_dictionary(data / "struct.dbf", "TAVDIJKORR.DBF", *staged, g.collation));
        }
        auto t = open_staged(tavdij);
        if (!t) return t.error();
        if (t->field_index("sorszam") >= 0) {
            VEXO_TRY(minden(*t, [&]() -> Status {
                return table::decimal_of(*t, "sorszam").is_zero() ? Status() : t->delete_record();
            }));
            VEXO_TRY(table::pack(*t));
        }
        // The previous year's rows by employee and month, counted; the current rows by key.
        struct Rows {
            int count = 0;
            std::map<std::string, std::vector<Value>> months;  // evhonap -> the eight amounts
        };
        std::map<int64_t, Rows> before;
        if (exists_nocase((prev / "tavdijkorr.dbf").string())) {
            auto pt = Cursor::open((prev / "tavdijkorr.dbf").string(), OpenMode::ReadOnly);
            if (!pt) return pt.error();
            VEXO_TRY(minden(*pt, [&]() -> Status {
                Rows& r = before[table::decimal_of(*pt, "sorsz").to_int64().value_or(0)];
                ++r.count;
                std::string key = shell::field_text(*pt, "evhonap");
                if (r.months.count(key)) return {};
                std::vector<Value> amounts;
                for (const char* f : kTavdijOsszegek) amounts.push_back(Value(table::decimal_of(*pt, f)));
                r.months.emplace(key, std::move(amounts));
                return {};
            }));
        }
        std::map<std::pair<int64_t, std::string>, uint32_t> now;
        VEXO_TRY(minden(*t, [&]() -> Status {
            now.emplace(
                std::pair{table::decimal_of(*t, "sorsz").to_int64().value_or(0), shell::field_text(*t, "evhonap")},
                t->recno());
            return {};
        }));
        auto row = [&](int64_t sorsz, const std::string& evhonap) -> Status {
            if (auto it = now.find({sorsz, evhonap}); it != now.end()) return t->go_to(it->second);
            table::FieldValues values{{"sorsz", Value(Decimal(sorsz))}, {"evhonap", Value(evhonap)}};
            for (const char* f : kTavdijOsszegek) values.emplace_back(f, Value(Decimal()));
            VEXO_TRY(t->append(values));
            now.emplace(std::pair{sorsz, evhonap}, t->recno());
            return {};
        };
        if (exists_nocase((prev / "alkalm.dbf").string())) {
            auto emp = Cursor::open((prev / "alkalm.dbf").string(), OpenMode::ReadOnly);
            if (!emp) return emp.error();
            VEXO_TRY(minden(*emp, [&]() -> Status {
                int64_t sorsz = table::decimal_of(*emp, "sorsz").to_int64().value_or(0);
                auto it = before.find(sorsz);
                if (it == before.end() || it->second.count != 18) return {};
                for (int m = 7; m <= 12; ++m) {
                    std::string key = std::to_string(ev - 1) + two(m);
                    VEXO_TRY(row(sorsz, key));
                    if (auto month = it->second.months.find(key); month != it->second.months.end()) {
                        table::FieldValues values;
                        for (size_t i = 0; i < std::size(kTavdijOsszegek); ++i)
                            values.emplace_back(kTavdijOsszegek[i], month->second[i]);
                        VEXO_TRY(set_present(*t, values));
                    }
                }
                for (int m = 1; m <= 12; ++m) VEXO_TRY(row(sorsz, std::to_string(ev) + two(m)));
                return {};
            }));
        }
        t->close();
        VEXO_TRY(put_in(tavdij));
    }

    // Company cars, partners, cash desks and banks.
    for (auto [tick, target] : {std::pair{v.catorzs, (cur / "catorzs.dbf").string()}, std::pair{v.partner, here(g.hovap)},
                                std::pair{v.pb, here(g.hovape)}}) {
        if (!tick) continue;
        auto copied = copy_in(target);
        if (!copied) return copied.error();
        if (*copied) VEXO_TRY(put_in(target));
    }

    // Opening entries: each desk's closing balance of the previous year, in one pass.
    if (v.nyito) {
        if (k_.wait) k_.wait("Nyitó tételek átvétele");
        std::map<std::string, Decimal> balance;
        {
            auto pv = Cursor::open((prev / "vexo.dbf").string(), OpenMode::ReadOnly);
            if (!pv) return pv.error();
            int kod = pv->field_index("penzkod"), bevet = pv->field_index("bevet"), brutto = pv->field_index("bruttossz");
            Value a, b, c;
            if (kod >= 0 && brutto >= 0) VEXO_TRY(minden(*pv, [&]() -> Status {
                table::Record r = pv->record();
                VEXO_TRY(r.get_into(kod, a));
                VEXO_TRY(r.get_into(brutto, c));
                bool in = false;
                if (bevet >= 0) {
                    VEXO_TRY(r.get_into(bevet, b));
                    in = b.type() == ValueType::Logical && b.logical();
                }
                Decimal amount = c.is_numeric() ? c.as_decimal() : Decimal();
                Decimal& sum = balance[a.is_text() ? trim(a.text()) : std::string()];
                sum = in ? sum + amount : sum - amount;
                return {};
            }));
        }
        struct Desk {
            std::string kod, nev;
        };
        std::vector<Desk> desks;
        {
            std::string pb = here(g.hovape);
            auto staged = s.staged(pb);
            auto c = v.pb && staged && exists_nocase(*staged) ? Cursor::open(*staged, OpenMode::ReadOnly) : s.open_held(pb);
            if (!c) return c.error();
            VEXO_TRY(minden(*c, [&]() -> Status {
                desks.push_back({shell::field_text(*c, "penzsz"), shell::field_text(*c, "penznev")});
                return {};
            }));
        }
        std::string vexo = here(g.hova);
        VEXO_TRY(s.stage_copy(vexo, vexo));
        auto c = open_staged(vexo);
        if (!c) return c.error();
        std::map<std::string, uint32_t> posted;  // desk code -> its first opening entry
        VEXO_TRY(minden(*c, [&]() -> Status {
            std::string biz = shell::field_text(*c, "bizszam");
            if (biz.rfind("NY-", 0) != 0) return {};
            for (const Desk& d : desks)
                if (biz.rfind("NY-" + d.kod, 0) == 0) posted.emplace(d.kod, c->recno());
            return {};
        }));
        Date first_day = *Date::from_ymd(ev, 1, 1);
        for (const Desk& d : desks) {
            Decimal amount = balance.count(d.kod) ? balance[d.kod] : Decimal();
            auto entry = [&](uint32_t sorszam) {
                return table::FieldValues{
                    {"sorszam", Value(Decimal(int64_t(sorszam)))}, {"datum", Value(first_day)},
                    {"bizszam", Value("NY-" + d.kod)},           {"szoveg", Value("Nyitó készlet-" + d.nev)},
                    {"afakod1", Value(Decimal(4))},               {"oszlop1", Value(Decimal(2))},
                    {"rovat1", Value("2")},                       {"netto1", Value(amount)},
                    {"nettossz", Value(amount)},                  {"bruttossz", Value(amount)},
                    {"penzkod", Value(d.kod)},                    {"bevet", Value(true)}};
            };
            if (auto it = posted.find(d.kod); it != posted.end()) {
                if (!p.question(Ikon::Kerdes, "Figyelem!",
                                "A nyitó készlet (" + d.nev + ") már le lett könyvelve! Felülírja?", false))
                    continue;
                VEXO_TRY(c->go_to(it->second));
                VEXO_TRY(set_present(*c, entry(c->record_count())));
            } else {
                VEXO_TRY(c->append_blank());
                VEXO_TRY(set_present(*c, entry(c->record_count())));
            }
        }
        c->close();
        VEXO_TRY(put_in(vexo));
    }

    // Unpaid invoices; those taken into 2004 get the codes of the 2004 list, each code once.
    if (v.szamlak) {
        std::string target = here(g.hovas);
        auto copied = copy_in(target);
        if (!copied) return copied.error();
        if (*copied) {
            if (afakod_csere_2004(ev)) {
                auto c = open_staged(target);
                if (!c) return c.error();
                auto n = kodcsere(*c, {"afakod1", "afakod2"}, afakod2004());
                if (!n) return n.error();
            }
            VEXO_TRY(put_in(target));
        }
    }

    // Fixed assets: the year's depreciation joins that of the earlier years.
    if (v.eszkoz) {
        for (auto* t : {&g.hovat, &g.hovatt, &g.hovate}) {
            std::string target = here(*t);
            auto copied = copy_in(target);
            if (!copied) return copied.error();
            if (!*copied) continue;
            if (t == &g.hovat) {
                auto c = open_staged(target);
                if (!c) return c.error();
                if (c->field_index("eddigelsz") >= 0 && c->field_index("idenelsz") >= 0)
                    VEXO_TRY(minden(*c, [&]() -> Status {
                        return c->replace({{"eddigelsz", Value(table::decimal_of(*c, "eddigelsz") +
                                                               table::decimal_of(*c, "idenelsz"))},
                                           {"idenelsz", Value(Decimal())}});
                    }));
            }
            VEXO_TRY(put_in(target));
        }
    }

    // Received online invoices: the unposted ones alone.
    if (v.osaszal) {
        std::string target = (cur / "osaszal.dbf").string();
        auto copied = copy_in(target);
        if (!copied) return copied.error();
        if (*copied) {
            auto c = open_staged(target);
            if (!c) return c.error();
            VEXO_TRY(minden(*c, [&]() -> Status {
                return shell::field_bool(*c, "konyvelt") || shell::field_bool(*c, "nkonyvel") ? c->delete_record() : Status();
            }));
            VEXO_TRY(table::pack(*c));
            c->close();
            VEXO_TRY(put_in(target));
        }
    }
    return {};
}

}  // namespace vexo::masterdata
