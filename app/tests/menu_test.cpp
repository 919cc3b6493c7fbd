// The main menu and the year table against the forms the program registers: the bars that say "Ez
// a funkció ebben a változatban nem érhető el." in some year are exactly those README lists under
// "What it does not do", with their years, each for a form the year table lists as not in this
// version; every form a year's record names or a per-year dispatch opens is registered or stands
// in that list, which README gives with the years, so README stays true as forms come.
#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/urlapok.h"
#include "benefits/casual/alkmv.h"
#include "payrollcore/employees/alkszabaly.h"
#include "payroll/entry/adatlap.h"
#include "payroll/entry/szabaly.h"
#include "payroll/month/berb_profile.h"
#include "payrollcore/computation/rules.h"
#include "payrollcore/settings/core.h"
#include "platform/core/date.h"
#include "platform/years/evtabla.h"
#include "shell/globals.h"
#include "shell/mainmenu.h"
#include "shell/menuactions.h"
#include "shell/prompter.h"
#include "shell/tests/widgettest.h"
#include "taxforms/bev08ev.h"
#include "taxforms/valasztas.h"

using namespace vexo;

namespace {

constexpr int kElso = 1995, kUtolso = 2030;  // the years tried; the last stands for every later one

// "2015-2022", "from 2021", "2009", "every year"; ranges joined by ", ".
std::string evek(const std::set<int>& e) {
    if (e.size() == size_t(kUtolso - kElso + 1)) return "every year";
    std::string s;
    for (auto it = e.begin(); it != e.end();) {
        int tol = *it, ig = tol;
        while (++it != e.end() && *it == ig + 1) ig = *it;
        if (!s.empty()) s += ", ";
        if (ig == kUtolso) s += "from " + std::to_string(tol);
        else if (ig == tol) s += std::to_string(tol);
        else s += std::to_string(tol) + "-" + std::to_string(ig);
    }
    return s;
}

// Every bar of the menu with the years in which it says the notice: the bar run against a
// registry of the program's forms by name that open nothing.
// The forms the bars that say the notice try, with the years they say it in; and those bars whose
// form is not listed as not in this version.
std::map<std::string, std::set<int>> bar_urlapok;
std::string nem_listazott_barok;
// The bars whose greying (their form not in this version) and notice disagree, with the year.
std::string szurke_elteres;

std::vector<std::string> nem_elerheto_sorok_bejarva() {
    shell::FormRegistry valodi;
    app::register_all_forms(valodi);
    shell::FormRegistry csonk;
    for (const std::string& nev : valodi.names()) csonk.add(nev, [](const std::vector<Value>&) { return Value(); });

    std::map<std::string, std::set<int>> sorok;
    std::vector<std::string> sorrend;  // every bar once, in the menu's order
    // Each year with the default settings and with every setting that shows a bar of its own
    // (the partner checks, the coronavirus allowances), so that a bar only those show is met.
    for (int ev = kElso; ev <= kUtolso; ++ev) {
        for (bool mind : {false, true}) {
            shell::Globals g;
            g.aktazon = "TESZ";
            g.set_company_year("TESZ", ev);
            g.set_year(ev);
            g.engbelvo = mind;
            g.koronakedv = g.koronakedv2 = mind;
            shell::ScriptedPrompter p;
            shell::MenuEnv env{g, csonk, p, *Date::from_ymd(ev, 3, 31), {}};
            // What the program itself does for these bars (shell/program.cpp, the menu's view).
            for (auto k : {shell::ActionKind::ClientChange, shell::ActionKind::YearChange, shell::ActionKind::PrinterSetup,
                           shell::ActionKind::Quit, shell::ActionKind::HelpPrint, shell::ActionKind::NyExport,
                           shell::ActionKind::Update, shell::ActionKind::EditUndo, shell::ActionKind::EditRedo,
                           shell::ActionKind::EditCopy, shell::ActionKind::EditCut, shell::ActionKind::EditPaste,
                           shell::ActionKind::EditClear, shell::ActionKind::ArrangeAll})
                env.specials[k] = [] {};
            std::function<void(const std::vector<shell::MenuItem>&, const std::string&)> bejar =
                [&](const std::vector<shell::MenuItem>& szint, const std::string& ut) {
                    for (const shell::MenuItem& m : szint) {
                        if (m.separator) continue;
                        const std::string nev = ut.empty() ? m.prompt : ut + " › " + m.prompt;
                        if (!m.children.empty()) {
                            bejar(m.children, nev);
                            continue;
                        }
                        if (std::find(sorrend.begin(), sorrend.end(), nev) == sorrend.end()) sorrend.push_back(nev);
                        if (shell::menu_item_disabled(m, g)) continue;
                        p.shown.clear();
                        shell::run_menu_item(m, env);
                        bool nincs = false;
                        for (const auto& s : p.shown) nincs = nincs || s.text == shell::kNotAvailable;
                        // The menu shows greyed exactly the bars that would say the notice.
                        if (shell::bar_not_in_version(m, g.evsor(), csonk) != nincs)
                            szurke_elteres += "\n" + std::to_string(ev) + ": " + nev + (nincs ? " says the notice, not greyed" : " greyed, opens a form");
                        if (!nincs) continue;
                        sorok[nev].insert(ev);
                        const std::string u = shell::bar_form(m, g.evsor());
                        bar_urlapok[u].insert(ev);
                        if (!years::nem_elerheto(u))
                            nem_listazott_barok += "\n" + std::to_string(ev) + ": " + nev + " (" + u + ")";
                    }
                };
            bejar(shell::main_menu(), "");
        }
    }
    std::vector<std::string> out;
    for (const std::string& nev : sorrend)
        if (sorok.count(nev)) out.push_back(nev + " (" + evek(sorok[nev]) + ")");
    return out;
}

// The walk is made once.
const std::vector<std::string>& nem_elerheto_sorok() {
    static const std::vector<std::string> sorok = nem_elerheto_sorok_bejarva();
    return sorok;
}

// The list in README: the lines "- …" after the line that starts with `fej`, to the first blank.
std::vector<std::string> readme_lista(const std::string& fej) {
    std::ifstream in(std::filesystem::path(LEDVORA_SOURCE_DIR) / "README.md");
    std::vector<std::string> out;
    std::string sor;
    bool benne = false;
    while (std::getline(in, sor)) {
        if (!benne) {
            benne = sor.starts_with(fej);
            continue;
        }
        if (sor.empty()) break;
        if (sor.starts_with("- ")) out.push_back(sor.substr(2));
    }
    return out;
}

// No bar's caption or message line has a double blank or a blank at an end ("Alkalmazotti
// státuszok" was written with two).
TEST(MainMenu, NoCaptionHasAStrayBlank) {
    std::string hibak;
    std::function<void(const std::vector<shell::MenuItem>&, const std::string&)> bejar =
        [&](const std::vector<shell::MenuItem>& szint, const std::string& ut) {
            for (const shell::MenuItem& m : szint) {
                if (m.separator) continue;
                const std::string nev = ut.empty() ? m.prompt : ut + " › " + m.prompt;
                for (const std::string* t : {&m.prompt, &m.message})
                    if (!t->empty() && (t->find("  ") != std::string::npos || t->front() == ' ' || t->back() == ' '))
                        hibak += "\n" + nev + ": \"" + *t + "\"";
                bejar(m.children, nev);
            }
        };
    bejar(shell::main_menu(), "");
    EXPECT_TRUE(hibak.empty()) << "captions with a stray blank:" << hibak;
}

TEST(MainMenu, TheBarsNotInThisVersionAreThoseReadmeLists) {
    shell::testing::app();
    const std::vector<std::string> menu = nem_elerheto_sorok();
    const std::vector<std::string> readme = readme_lista("Menu bars greyed");
    ASSERT_FALSE(readme.empty()) << "README.md has no list of the bars that are not in this version";
    std::string hianyzik, folosleges;
    for (const auto& s : menu)
        if (std::find(readme.begin(), readme.end(), s) == readme.end()) hianyzik += "\n- " + s;
    for (const auto& s : readme)
        if (std::find(menu.begin(), menu.end(), s) == menu.end()) folosleges += "\n- " + s;
    EXPECT_TRUE(hianyzik.empty()) << "bars missing from README:" << hianyzik;
    EXPECT_TRUE(folosleges.empty()) << "README lines no bar matches:" << folosleges;
    EXPECT_TRUE(nem_listazott_barok.empty()) << "bars whose form the year table does not list:" << nem_listazott_barok;
    EXPECT_TRUE(szurke_elteres.empty()) << "bars greyed otherwise than their notice:" << szurke_elteres;
}

// Every form name a year gives, with where it comes from.
std::map<std::string, std::set<std::string>> nevek(int ev) {
    const std::string kev = std::to_string(ev);
    std::map<std::string, std::set<std::string>> out;
    auto add = [&](const std::string& nev, const std::string& honnan) {
        if (!nev.empty()) out[nev].insert(honnan);
    };
    // The year's record.
    if (const years::Ev* e = years::ev(ev)) {
        add(std::string(e->berb), "berb");
        add(std::string(e->torzs), "torzs");
        add(std::string(e->hozott), "hozott");
        add(std::string(e->berbea), "berbea");
        add(std::string(e->berstat), "berstat");
        add(std::string(e->bevallas), "bevallas");
        if (!e->lista.empty()) {
            add(std::string(e->lista), "lista");
            add(std::string(e->lista) + "ost", "lista");
        }
        add(std::string(e->igazolas), "igazolas");
        add(std::string(e->adatlap), "adatlap");
        for (std::string_view u : e->menu_urlapok) add(std::string(u), "menu_urlapok");
    }
    // The payroll entry's dispatch: a month of an employee, one who left on 5 January, one of the
    // old pension rules, the pay brought forward, the register.
    payroll::entry::Alkalmazott a;
    payroll::entry::Alkalmazott kilepett;
    kilepett.kilepdat = *Date::from_ymd(ev, 1, 5);
    payroll::entry::Alkalmazott regi;
    regi.regitbj = true;
    for (int ho = 1; ho <= 12; ++ho)
        for (const payroll::entry::Alkalmazott* x : {&a, &kilepett, &regi}) {
            add(payroll::entry::szamfejtes(years::legkozelebbi(ev), *x, ho).nev, "szamfejtes");
            add(payroll::entry::modositas(years::legkozelebbi(ev), *x, ho, ho).nev, "modositas");
            add(payroll::entry::modositas(years::legkozelebbi(ev), *x, ho, 12, true).nev, "modositas");
        }
    add(payroll::entry::hozott_ber(years::legkozelebbi(ev)).nev, "hozott_ber");
    add(payroll::entry::torzs_urlap(ev), "torzs_urlap");
    // The certificates and sheets by year.
    for (const char* eljaras : {"tbigazol", "adatlap", "igazolap", "oepb", "kulonadoig", "m30", "munkaltig",
                                "birosagi", "egyszmsz", "k10t1042e", "ekhoigazol", "ksh1405"}) {
        add(taxforms::nyomtatvany(eljaras, years::evszam(kev)).urlap, std::string("nyomtatvany ") + eljaras);
        add(taxforms::nyomtatvany(eljaras, years::evszam(kev), *Date::from_ymd(ev, 1, 5)).urlap, std::string("nyomtatvany ") + eljaras);
    }
    // The month forms, the register module, the declaration member, the pay brought forward's
    // sheet, the settings. A year of a payroll generation has each module its row names: its
    // rules of the generation, its month form's profile named as the row names it, its register
    // module, its settings tables, its declaration member where the row names one.
    const years::Ev* e = years::ev(ev);
    const bool generation = e && e->generacio != years::Generacio::Nincs;
    const payroll::YearRules* rules = payroll::year_rules(years::evszam(kev));
    EXPECT_EQ(rules != nullptr, generation) << ev << ": the year's rules";
    const payroll::BerbProfile* p = payroll::berb_profile(ev);
    EXPECT_EQ(p != nullptr, generation) << ev << ": the month form's profile";
    if (p) {
        EXPECT_EQ(p->name, e->berb) << ev;
        add(std::string(p->name), "berb_profile");
        add(std::string(p->declaration), "berb_profile declaration");
    }
    const payroll::alk::Evmodul* m = payroll::alk::evmodul(years::evszam(kev));
    if (generation) {
        EXPECT_NE(m, nullptr) << ev << ": the register module";
    }
    if (m) add(m->urlap, "evmodul");
    const taxforms::Ev08* d = taxforms::ev08(ev);
    if (generation && !e->bevallas.empty()) {
        EXPECT_NE(d, nullptr) << ev << ": the declaration member";
    }
    if (d) {
        add(d->urlap, "ev08");
        if (!d->lista.empty()) add(d->lista, "ev08 lista");
    }
    if (const payroll::entry::AdatlapEv* s = payroll::entry::adatlap_ev(ev)) add(s->nev, "adatlap_ev");
    auto t = payroll::year_tables(years::evszam(kev));
    if (generation) {
        EXPECT_TRUE(t.has_value()) << ev << ": the settings tables";
    }
    if (t) {
        add(t->form, "year_tables");
        add(t->statusform, "year_tables");
    }
    add(benefits::casual::bevallas_urlap(ev), "casual bevallas_urlap");
    for (int ho = 1; ho <= 12; ++ho) add(benefits::casual::nap_urlap(ev, ho), "casual nap_urlap");
    add(benefits::casual::igazolas_urlap(ev), "casual igazolas_urlap");
    add(benefits::casual::adatok_urlap(ev), "casual adatok_urlap");
    add(shell::monthly_declaration_form(years::legkozelebbi(ev), false), "monthly_declaration_form");
    add(shell::monthly_declaration_form(years::legkozelebbi(ev), true), "monthly_declaration_form");
    return out;
}

// The forms not in this version named in some year, with those years.
std::map<std::string, std::set<int>> nem_elerheto_nevek(const shell::FormRegistry& r, std::string& hibak) {
    std::map<std::string, std::set<int>> out;
    for (int ev = kElso; ev <= years::utolso_ev(); ++ev)
        for (const auto& [nev, honnan] : nevek(ev)) {
            if (r.has(nev)) continue;
            if (!years::nem_elerheto(nev)) {
                hibak += "\n" + std::to_string(ev) + ": " + nev + " (";
                for (const std::string& h : honnan) hibak += h + (h == *honnan.rbegin() ? ")" : ", ");
                continue;
            }
            out[nev].insert(ev);
        }
    nem_elerheto_sorok();
    for (const auto& [nev, ev] : bar_urlapok)
        if (years::nem_elerheto(nev)) out[nev].insert(ev.begin(), ev.end());
    return out;
}

TEST(YearTable, OneRowAYearWithEveryFormRegisteredOrListed) {
    shell::testing::app();
    shell::FormRegistry r;
    app::register_all_forms(r);
    std::string hibak;
    const auto hianyzok = nem_elerheto_nevek(r, hibak);
    EXPECT_TRUE(hibak.empty()) << "forms neither registered nor listed as not in this version:" << hibak;
    // The list names only forms that are not registered and that some year names.
    for (const years::NemElerheto& n : years::nem_elerheto()) {
        EXPECT_FALSE(r.has(n.urlap)) << n.urlap << " is registered: it is in this version";
        EXPECT_TRUE(hianyzok.count(std::string(n.urlap))) << n.urlap << " is named by no year";
    }
    // Every year the menu serves has its row.
    for (int ev = kElso; ev <= years::utolso_ev(); ++ev) EXPECT_NE(years::ev(ev), nullptr) << ev;
}

TEST(YearTable, ReadmeListsTheFormsNotInThisVersion) {
    shell::testing::app();
    shell::FormRegistry r;
    app::register_all_forms(r);
    std::string hibak;
    const auto hianyzok = nem_elerheto_nevek(r, hibak);
    // One line per description, its forms in the list's order, the years they are named in.
    std::vector<std::string> sorrend;
    std::map<std::string, std::pair<std::vector<std::string>, std::set<int>>> csoport;
    for (const years::NemElerheto& n : years::nem_elerheto()) {
        const std::string mi(n.mi);
        if (!csoport.count(mi)) sorrend.push_back(mi);
        auto& [urlapok, ev] = csoport[mi];
        urlapok.push_back("`" + std::string(n.urlap) + "`");
        if (auto it = hianyzok.find(std::string(n.urlap)); it != hianyzok.end()) ev.insert(it->second.begin(), it->second.end());
    }
    std::vector<std::string> vart;
    for (const std::string& mi : sorrend) {
        const auto& [urlapok, ev] = csoport[mi];
        std::string s = mi + " (";
        for (size_t i = 0; i < urlapok.size(); ++i) s += (i ? ", " : "") + urlapok[i];
        vart.push_back(s + "): " + evek(ev));
    }
    const std::vector<std::string> readme = readme_lista("Forms a year names that are not in this version");
    std::string hianyzik, folosleges;
    for (const auto& s : vart)
        if (std::find(readme.begin(), readme.end(), s) == readme.end()) hianyzik += "\n- " + s;
    for (const auto& s : readme)
        if (std::find(vart.begin(), vart.end(), s) == vart.end()) folosleges += "\n- " + s;
    EXPECT_TRUE(hianyzik.empty()) << "forms missing from README:" << hianyzik;
    EXPECT_TRUE(folosleges.empty()) << "README lines no form matches:" << folosleges;
}

}  // namespace
