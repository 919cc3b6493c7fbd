#include "payrollcore/codes/berkodkiv.h"

#include <algorithm>

#include "platform/years/evtabla.h"
#include "shell/globals.h"

namespace vexo::payroll {

using shell::KodkivGomb;
using shell::KodkivLeiras;

std::string jogcim_tabla(int ev) { return std::string(years::legkozelebbi(ev).jogcim_tabla); }

std::string jogcim_torzs(int ev) { return std::string(years::legkozelebbi(ev).menu.jogcimek); }

std::string statusz_torzs(int ev) { return std::string(years::legkozelebbi(ev).berstat); }

std::vector<int> kategoriak(int valaszto) {
    switch (valaszto) {
        case 1: return {1};
        case 2: return {2};
        case 3: return {3};
        case 4:
        case 5: return {4, 5};
        case 6: return {6};
        case 7: return {1, 2};
        default: return {};
    }
}

namespace {

KodkivLeiras alap(const char* nev, const char* felirat, std::string tabla, const char* kod, const char* megnev,
                  const char* sorrend) {
    KodkivLeiras l;
    l.nev = nev;
    l.felirat = felirat;
    l.tabla = [tabla](int) { return tabla; };
    l.kod = kod;
    l.megnev = megnev;
    l.sorrend = sorrend;
    l.kereses = shell::Kereses::Index;
    return l;
}

}  // namespace

const std::vector<std::string>& berkodkiv_nevek() {
    static const std::vector<std::string> v = {"ajogckiv", "astatkiv", "nypkiv", "nypjbkiv", "nypjckiv",
                                               "nypjvkiv", "alkminkiv", "emmaszkkiv"};
    return v;
}

KodkivLeiras berkodkiv(std::string_view nev, int ev, int valaszto) {
    const shell::Globals& g = shell::globals();
    if (nev == "ajogckiv") {
        auto l = alap("ajogckiv", "Jogcím kiválasztása", jogcim_tabla(ev), "jckod", "megnev", "jckod");
        l.masik_sorrend = "megnev";
        l.nagybetus_kereses = true;
        l.gombok = {KodkivGomb{"&Jogcím törzs", "", jogcim_torzs(ev), false}};
        std::vector<int> kat = kategoriak(valaszto);
        l.szuro = [kat](const table::Record& r) {
            auto v = r.get("jc");
            if (!v || !v->is_numeric()) return false;
            int jc = int(v->as_decimal().to_int64().value_or(0));
            return std::find(kat.begin(), kat.end(), jc) != kat.end();
        };
        return l;
    }
    if (nev == "astatkiv") {
        auto l = alap("astatkiv", "Alkalmazotti státusz kiválasztása", "berstat.dbf", "skod", "megnev", "skod");
        l.masik_sorrend = "megnev";
        l.gombok = {KodkivGomb{"&Alkalmazotti státuszok kezelése", "Alkalmazotti státuszok törzs", statusz_torzs(ev),
                               false}};
        return l;
    }
    if (nev == "nypkiv") {
        auto l = alap("nypkiv", "Nyugdíjpénztár kiválasztása", "nyp.dbf", "sorsz", "nev", "sorsz");
        l.masik_sorrend = "nev";
        l.gombok = {KodkivGomb{"&Nyp. törzs", "Nyugdíjpénztár törzs", "nypenztk", false}};
        return l;
    }
    if (nev == "nypjbkiv") return alap("nypjbkiv", "Belépési jogcím kiválasztása", "nypjbk.dbf", "kod", "megnev", "kod");
    if (nev == "nypjckiv") return alap("nypjckiv", "Jogcímkód kiválasztása", "nypjck.dbf", "kod", "megnev", "kod");
    if (nev == "nypjvkiv") {
        // A table of the company-year folder.
        std::string tabla = (g.ktar.empty() ? std::string() : g.ktar + "/") + std::string(years::legkozelebbi(ev).nypjvk_tabla);
        return alap("nypjvkiv", "Jogviszonykód kiválasztása", tabla, "kod", "megnev", "kod");
    }
    if (nev == "alkminkiv")
        return alap("alkminkiv", "Alkalmazás minősége kiválasztása", std::string(years::legkozelebbi(ev).alkmin_tabla),
                    "kod", "megnev", "kod");
    if (nev == "emmaszkkiv") {
        // Hands back the name of the row it stands on, also when its close box closes it: the
        // name is the picker's code column, searched by prefix in record order.
        auto l = alap("emmaszkkiv", "Szakképzettség kiválasztása", "emmaszk.dbf", "szakkep", "kod", "");
        l.kereses = shell::Kereses::Elotag;
        l.nagybetus_kereses = true;
        l.visszateres = shell::Visszateres::Rekord;
        l.bezaras_valaszt = true;
        l.kod_fejlec = "Szakképzettség";
        l.megnev_fejlec = "Kód";
        return l;
    }
    KodkivLeiras none;
    none.nev = std::string(nev);
    return none;
}

}  // namespace vexo::payroll
