// The shipped rows tables of the VAT return of every generation against what the computation, the
// export and the row picker need of them: numbers that are found (left-aligned, once, in the width
// of their column), names and identifiers that fit their columns in code page 1250, further rows
// that name rows, every row that the rate split derives from a row a ledger code may name, and
// the rows the member's own rules name (the negated row, the closing rows, the EVA row; up to 1999
// the exempt row and the ledger-code ranges).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "cashbook/tests/konyvfixture.h"
#include "platform/core/codepage.h"
#include "shell/fields.h"
#include "shell/helpers.h"
#include "vat/afabevkeret.h"

namespace vexo::vat {
namespace {

namespace fs = std::filesystem;
using table::test::must;

struct SorAdat {
    std::string sorszam;  // as stored, trailing blanks removed
    std::string sornev, rovsornev, esorszam;
    std::array<std::string, 3> sorbameg;
    std::string expalap, expafa;
    bool rovsorba = false, kivalaszt = false;
    std::array<std::string, 4> tartomany;  // rovattol1, rovatig1, rovattol2, rovatig2 as stored
};

// The rows of a rows table of any of the generations' layouts; a field the layout lacks is empty.
std::vector<SorAdat> olvas(const fs::path& p) {
    auto c = must(table::Cursor::open(p.string(), table::OpenMode::ReadOnly));
    auto szoveg = [&](const char* f) { return c.field_index(f) >= 0 ? shell::field_text(c, f) : std::string(); };
    auto jelolo = [&](const char* f) { return c.field_index(f) >= 0 && shell::field_bool(c, f); };
    std::vector<SorAdat> r;
    for (must(c.go_top()); !c.eof(); must(c.skip())) {
        SorAdat s;
        s.sorszam = must(c.get("sorszam")).text();
        s.sorszam.erase(s.sorszam.find_last_not_of(' ') + 1);
        s.sornev = szoveg("sornev");
        s.rovsornev = szoveg("rovsornev");
        s.esorszam = szoveg("esorszam");
        s.sorbameg = {szoveg("sorbameg1"), szoveg("sorbameg2"), szoveg("sorbameg3")};
        s.expalap = szoveg("expalap");
        s.expafa = szoveg("expafa");
        s.rovsorba = jelolo("rovsorba");
        s.tartomany = {szoveg("rovattol1"), szoveg("rovatig1"), szoveg("rovattol2"), szoveg("rovatig2")};
        s.kivalaszt = jelolo("kivalaszt");
        r.push_back(std::move(s));
    }
    return r;
}

// A text of the table in code page 1250 no longer than the column: "" or what is wrong.
std::string illik(const std::string& mit, const std::string& szoveg, size_t szelesseg) {
    auto b = from_utf8(szoveg, CodePage::Cp1250);
    if (!b) return mit + " \"" + szoveg + "\" has a letter outside code page 1250";
    if (b->size() > szelesseg) return mit + " \"" + szoveg + "\" is longer than " + std::to_string(szelesseg);
    return "";
}

// What is wrong with the form of a rows table: numbers, names and identifiers.
std::vector<std::string> alaki_hibak(const std::vector<SorAdat>& sorok) {
    std::vector<std::string> h;
    std::set<std::string> szamok, azonositok;
    auto add = [&](std::string s) {
        if (!s.empty()) h.push_back(std::move(s));
    };
    for (const SorAdat& s : sorok) {
        if (s.sorszam.empty()) add("a row without a number");
        else if (s.sorszam.front() == ' ') add("row \"" + s.sorszam + "\" is not left-aligned");
        add(illik("row", s.sorszam, 3));
        if (!szamok.insert(s.sorszam).second) add("row " + s.sorszam + " twice");
        add(illik("the name of row " + s.sorszam, s.sornev, 100));
        add(illik("the register's name of row " + s.sorszam, s.rovsornev, 100));
        add(illik("the previous row of row " + s.sorszam, s.esorszam, 3));
        if (!s.sorszam.empty() && s.sornev.empty()) add("row " + s.sorszam + " has no name");
        for (const std::string& t : s.tartomany) add(illik("a ledger-code bound of row " + s.sorszam, t, 4));
        for (const std::string* a : {&s.expalap, &s.expafa}) {
            if (a->empty()) continue;
            add(illik("identifier", *a, 20));
            if (!azonositok.insert(*a).second) add("identifier " + *a + " twice");
        }
    }
    return h;
}

// What the member's computation cannot find in books of the year `kev`: `kodsorok` the rows a
// VAT-bearing ledger code may name, `kulcsok` the VAT-rate codes.
std::vector<std::string> hibak(const std::vector<SorAdat>& sorok, const AfabevEv& ev, const std::string& kev,
                               const std::vector<std::string>& kodsorok, const std::vector<int>& kulcsok) {
    std::vector<std::string> h = alaki_hibak(sorok);
    std::set<std::string> van;
    for (const SorAdat& s : sorok) van.insert(shell::text::trim(s.sorszam));
    auto kell = [&](const std::string& sor, const std::string& miert) {
        if (!sor.empty() && !van.contains(sor)) h.push_back("no row " + sor + " (" + miert + ")");
    };
    auto elotaggal = [&](const std::string& e, const std::string& miert) {
        if (!e.empty() && std::none_of(van.begin(), van.end(), [&](const std::string& s) { return s.starts_with(e); }))
            h.push_back("no row beginning with " + e + " (" + miert + ")");
    };
    // The return up to 1999 does not split: a row takes the lines of its ranges as they are.
    auto hasitva = [&](const std::string& sor, const std::string& miert) {
        if (ev.tartomanyos) return kell(sor, miert);
        for (int k : kulcsok) kell(afabev_hasit(ev, sor, k, years::evszam(kev)), miert + ", rate code " + std::to_string(k));
    };
    for (const std::string& r : kodsorok) hasitva(r, "split of row " + r);
    for (const SorAdat& s : sorok)
        for (const std::string& m : s.sorbameg)
            if (!shell::text::trim(m).empty()) hasitva(shell::text::trim(m), "further row of row " + s.sorszam);
    kell(ev.negalt_sor, "the negated row");
    kell(ev.mentes_sor, "the exempt row");
    const AfabevZaras& z = ev.zaras;
    // 2012-2014 find the closing rows by the start of their number, the older members whole.
    for (const std::string* e : {&z.fizetendo, &z.levonhato, &z.egyenleg, &z.befizetendo, &z.visszaigenyelheto,
                                 &z.ki_nem_fizetett, &z.elhatarolt}) {
        if (ev.zaras_elotag)
            elotaggal(*e, "a closing row");
        else
            kell(*e, "a closing row");
    }
    kell(ev.eva_sor, "the EVA row");
    return h;
}

std::vector<std::string> register_sorai(const std::vector<SorAdat>& sorok) {
    std::vector<std::string> r;
    for (const SorAdat& s : sorok)
        if (s.rovsorba) r.push_back(shell::text::trim(s.sorszam));
    return r;
}

std::vector<int> afakodok() {
    std::vector<int> k;
    auto c = must(table::Cursor::open((cashbook::testing::sablon() / "afak04.dbf").string(), table::OpenMode::ReadOnly));
    for (must(c.go_top()); !c.eof(); must(c.skip())) k.push_back(int(*must(c.get("afakod")).as_decimal().to_int64()));
    return k;
}

std::string egyben(const std::vector<std::string>& h) {
    std::string s;
    for (const std::string& e : h) s += "\n  " + e;
    return s;
}

// A rows table is shipped empty (the form then says that the return's rows are not installed) or
// whole: one the computation, the export and the picker can work with.
TEST(ShippedVatRows, EachShippedTableIsEmptyOrComplete) {
    const fs::path dir = cashbook::testing::sablon();
    const std::vector<int> kulcsok = afakodok();
    ASSERT_FALSE(kulcsok.empty());
    struct Eset {
        const char* kev;             // the books' year
        const char* register_tabla;  // the rows the ledger register offers for the year; "" none
    };
    const Eset esetek[] = {{"2014", "afab2015.dbf"}, {"2013", "afab2012.dbf"}, {"2012", "afab2012.dbf"},
                           {"2011", "afab2011.dbf"}, {"2010", "afab2010.dbf"}, {"2009", "afab2009.dbf"},
                           {"2003", "afab2000.dbf"}, {"2004", "afab2000.dbf"}, {"1999", ""}};
    for (const Eset e : esetek) {
        const AfabevEv& ev = *afabev_ev(years::evszam(e.kev));
        const auto sorok = olvas(dir / ev.sortabla);
        if (sorok.empty()) continue;
        // The return up to 1999 shares its table with the row picker: its rows are shipped once
        // a row names a range of ledger codes.
        if (ev.tartomanyos && std::none_of(sorok.begin(), sorok.end(), [](const SorAdat& s) {
                return std::any_of(s.tartomany.begin(), s.tartomany.end(), [](const std::string& t) { return !t.empty(); });
            }))
            continue;
        const auto kodsorok = *e.register_tabla ? register_sorai(olvas(dir / e.register_tabla)) : std::vector<std::string>{};
        const auto h = hibak(sorok, ev, e.kev, kodsorok, kulcsok);
        EXPECT_TRUE(h.empty()) << ev.sortabla << " for " << e.kev << ":" << egyben(h);
        if (ev.nyomtatvany.empty()) continue;
        EXPECT_TRUE(std::any_of(sorok.begin(), sorok.end(), [](const SorAdat& s) { return !s.expalap.empty() || !s.expafa.empty(); }))
            << ev.sortabla << ": rows without any identifier of the form program";
    }
    // The picker's rows are rows of a return of 2012-2014.
    const auto picker = olvas(dir / "afabeval.dbf");
    EXPECT_TRUE(alaki_hibak(picker).empty()) << "afabeval.dbf:" << egyben(alaki_hibak(picker));
    std::set<std::string> bevallas;
    for (const char* t : {"afab2014.dbf", "afab2012.dbf"})
        for (const SorAdat& s : olvas(dir / t)) bevallas.insert(s.sorszam);
    for (const SorAdat& s : picker)
        if (s.kivalaszt) { EXPECT_TRUE(bevallas.contains(s.sorszam)) << "afabeval.dbf offers row " << s.sorszam; }
    // The register's rows of every generation fit their table.
    for (const char* t : {"afab2000.dbf", "afab2009.dbf", "afab2010.dbf", "afab2011.dbf", "afab2012.dbf", "afab2015.dbf"}) {
        auto h = alaki_hibak(olvas(dir / t));
        std::erase_if(h, [](const std::string& s) { return s.ends_with("has no name"); });  // these name rows by rovsornev
        EXPECT_TRUE(h.empty()) << t << ":" << egyben(h);
    }
}

// The checks find each fault of a small table that the rules of 2014 would compute into.
TEST(ShippedVatRows, TheChecksFindEachFault) {
    auto jo = [] {
        std::vector<SorAdat> s;
        for (const char* n : {"04", "05", "06", "07", "35", "31", "36", "63", "64", "65", "66", "75", "76", "80", "83", "84", "85"}) {
            SorAdat r;
            r.sorszam = n;
            r.sornev = std::string("Sor ") + n;
            r.expafa = std::string("F") + n;
            s.push_back(r);
        }
        s[1].sorbameg[0] = "36";
        s[8].sorbameg[0] = "76";
        return s;
    };
    auto sor = [](std::vector<SorAdat>& s, const char* n) -> SorAdat& {
        return *std::find_if(s.begin(), s.end(), [&](const SorAdat& r) { return r.sorszam == n; });
    };
    auto nelkul = [](std::vector<SorAdat>& s, const char* n) { std::erase_if(s, [&](const SorAdat& r) { return r.sorszam == n; }); };
    struct Eset {
        const char* mi;
        std::function<void(std::vector<SorAdat>&)> ront;
        const char* hiba;  // "" none
    };
    const Eset esetek[] = {
        {"the good table", [](auto&) {}, ""},
        {"closing row missing", [&](auto& s) { nelkul(s, "85"); }, "no row beginning with 85"},
        {"negated row missing", [&](auto& s) { nelkul(s, "31"); }, "no row 31 (the negated row)"},
        {"EVA row missing", [&](auto& s) { nelkul(s, "80"); }, "no row 80 (the EVA row)"},
        {"a row of the rate split missing", [&](auto& s) { nelkul(s, "06"); }, "no row 06 (split of row 04, rate code 10)"},
        {"a further row that is no row", [&](auto& s) { sor(s, "07").sorbameg[2] = "99"; }, "no row 99 (further row of row 07"},
        {"a further row split into no row", [&](auto& s) { sor(s, "36").sorbameg[0] = "23"; }, "no row 24 (further row of row 36, rate code 3)"},
        {"a number twice", [&](auto& s) { sor(s, "35").sorszam = "05"; }, "row 05 twice"},
        {"a number not left-aligned", [&](auto& s) { sor(s, "35").sorszam = " 35"; }, "is not left-aligned"},
        {"a number too wide", [&](auto& s) { sor(s, "35").sorszam = "0035"; }, "is longer than 3"},
        {"a name outside code page 1250", [&](auto& s) { sor(s, "05").sornev = "Адó"; }, "outside code page 1250"},
        {"a name too long", [&](auto& s) { sor(s, "05").sornev = std::string(101, 'a'); }, "is longer than 100"},
        {"a row without a name", [&](auto& s) { sor(s, "05").sornev.clear(); }, "row 05 has no name"},
        {"one identifier for two amounts", [&](auto& s) { sor(s, "05").expalap = "F07"; }, "identifier F07 twice"},
    };
    const std::vector<int> kulcsok = afakodok();
    for (const Eset& e : esetek) {
        auto s = jo();
        e.ront(s);
        const auto h = hibak(s, *afabev_ev(2014), "2014", {"04", "63", "31"}, kulcsok);
        if (std::string(e.hiba).empty()) {
            EXPECT_TRUE(h.empty()) << e.mi << ":" << egyben(h);
            continue;
        }
        EXPECT_TRUE(std::any_of(h.begin(), h.end(), [&](const std::string& x) { return x.find(e.hiba) != std::string::npos; }))
            << e.mi << ": expected \"" << e.hiba << "\" among:" << egyben(h);
    }
}

// The checks of the older members: rows are found by their whole number, the 2009 split reaches
// three-digit rows, 2000-2008 has two splits, and up to 1999 the ranges fit their columns.
TEST(ShippedVatRows, TheChecksOfTheOlderMembersFindEachFault) {
    // Every row a member's rules name.
    auto jo = [](const AfabevEv& ev) {
        std::set<std::string> n;
        for (const auto* t : {&ev.hasitas, &ev.hasitas_elotte})
            for (const SorHasitas& h : *t) {
                n.insert(h.sor);
                for (const auto& [k, c] : h.kulcsok) n.insert(c);
            }
        const AfabevZaras& z = ev.zaras;
        for (const std::string* r : {&z.fizetendo, &z.levonhato, &z.egyenleg, &z.befizetendo, &z.visszaigenyelheto,
                                     &z.ki_nem_fizetett, &z.elhatarolt, &ev.negalt_sor, &ev.eva_sor, &ev.mentes_sor})
            n.insert(*r);
        n.erase("");
        std::vector<SorAdat> s;
        for (const std::string& r : n) {
            SorAdat a;
            a.sorszam = r;
            a.sornev = "Sor " + r;
            s.push_back(a);
        }
        return s;
    };
    auto nelkul = [](std::vector<SorAdat> s, const char* n) {
        std::erase_if(s, [&](const SorAdat& r) { return r.sorszam == n; });
        return s;
    };
    struct Eset {
        const char* mi;
        const char* kev;
        std::function<std::vector<SorAdat>(std::vector<SorAdat>)> ront;
        std::vector<std::string> kodsorok;
        const char* hiba;  // "" none
    };
    const Eset esetek[] = {
        {"2009 whole", "2009", [](auto s) { return s; }, {"04", "10", "52", "60"}, ""},
        {"2009 without row 100", "2009", [&](auto s) { return nelkul(s, "100"); }, {"52"}, "no row 100 (split of row 52, rate code 10)"},
        {"2009 a closing row by its start", "2009",
         [&](auto s) {
             s = nelkul(s, "73");
             s.push_back({"730", "Sor 730"});
             return s;
         },
         {}, "no row 73 (a closing row)"},
        {"2010 without the deferred row", "2010", [&](auto s) { return nelkul(s, "83"); }, {}, "no row 83 (a closing row)"},
        {"2011 without the EVA row", "2011", [&](auto s) { return nelkul(s, "80"); }, {}, "no row 80 (the EVA row)"},
        {"2003 books without row 05", "2003", [&](auto s) { return nelkul(s, "05"); }, {"03"}, "no row 05 (split of row 03, rate code 2)"},
        {"2004 books without row 05", "2004", [&](auto s) { return nelkul(s, "05"); }, {"03"}, ""},
        {"2004 books split 04", "2004", [&](auto s) { return nelkul(s, "06"); }, {"04"}, "no row 06 (split of row 04, rate code 6)"},
        {"1999 whole", "1999", [](auto s) { return s; }, {}, ""},
        {"1999 without row 07", "1999", [&](auto s) { return nelkul(s, "07"); }, {}, "no row 07 (the exempt row)"},
        {"1999 without row 28", "1999", [&](auto s) { return nelkul(s, "28"); }, {}, "no row 28 (a closing row)"},
        {"1999 a bound too wide", "1999",
         [](auto s) {
             s[0].tartomany[1] = "10000";
             return s;
         },
         {}, "a ledger-code bound of row"},
        {"1999 a further row that is no row", "1999",
         [](auto s) {
             s[0].sorbameg[0] = "99";
             return s;
         },
         {}, "no row 99 (further row of row"},
    };
    const std::vector<int> kulcsok = afakodok();
    for (const Eset& e : esetek) {
        const AfabevEv& ev = *afabev_ev(years::evszam(e.kev));
        const auto h = hibak(e.ront(jo(ev)), ev, e.kev, e.kodsorok, kulcsok);
        if (std::string(e.hiba).empty()) {
            EXPECT_TRUE(h.empty()) << e.mi << ":" << egyben(h);
            continue;
        }
        EXPECT_TRUE(std::any_of(h.begin(), h.end(), [&](const std::string& x) { return x.find(e.hiba) != std::string::npos; }))
            << e.mi << ": expected \"" << e.hiba << "\" among:" << egyben(h);
    }
}

}  // namespace
}  // namespace vexo::vat
