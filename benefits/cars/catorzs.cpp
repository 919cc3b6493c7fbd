#include "benefits/cars/catorzs.h"

#include <cstdlib>

#include "benefits/cars/caszabaly.h"
#include "benefits/cars/catablak.h"
#include "payroll/tabla.h"
#include "platform/table/fields.h"
#include "shell/helpers.h"

namespace vexo::benefits::cars {

using shell::Fokusz;
using shell::Ikon;
using shell::Megallas;
using shell::Mikor;
using shell::Torzs;
using shell::TorzsLeiras;
using shell::TorzsMezo;
using shell::Vezerlo;

namespace {

TorzsMezo mezo(const char* m, const char* f, Vezerlo v = Vezerlo::Szoveg, const char* mask = "") {
    TorzsMezo t(m, f, v, mask);
    if (v == Vezerlo::Szoveg) t.formatum = "K";
    return t;
}

std::string caber_utja(Torzs& t) { return (t.env().mappa / t.g().ktar / kCaber).string(); }

TorzsLeiras make_catorzskez() {
    TorzsLeiras l;
    l.nev = "catorzskez";
    l.fejlec = "Cégautó törzs kezelése";
    l.hazon = 6;
    l.tabla = [](const shell::Globals& g) { return g.ktar + "/" + kCatorzs; };
    l.puffer = table::Buffering::RowPessimistic;
    l.sorrendek = {{"rendszam", "rendszam"}, {"nev", "nev"}};
    l.oszlopok = {{"Rendszám", "rendszam", 0, "", 90}, {"Megnevezés", "nev", 1}};
    l.sorrend_kiemelt = true;
    l.kod = "rendszam";
    l.kod_hiba = kLetezoRendszam;
    l.kod_helye = 1;  // after the check of an empty number
    l.ujtetatad = "rendszam";
    l.nyomtatas = "catorzs";
    l.export_nev = "Cégautók_";
    l.mentes_kereso_szoveg = true;
    l.mentes_utan = {false, Fokusz::Kereso};
    l.megsem_utan = {true, Fokusz::Kereso};
    l.torles_utan = {true, Fokusz::Lista};
    l.tippek = {"Új jármű felvitele", "Meglévő jármű módosítása", "Jármű törlése", "Adatok mentése",
                "Vissza mentés nélkül", "Vissza a főmenübe", "Cégautók nyomtatása"};

    TorzsMezo rsz = mezo("rendszam", "&Rendszám:", Vezerlo::Szoveg, "!!!!!!!!");
    rsz.mikor = Mikor::UjRekord;
    TorzsMezo uz = mezo("uzemanyag", "Üzemanyag:", Vezerlo::Lista);
    for (const char* f : {"ESZ-95", "ESZ-98", "Gázolaj", "Keverék", "Gáz", "Hibrid", "Elektromos"})
        uz.elemek.emplace_back(f, Value(std::string(f)));
    TorzsMezo ko = mezo("kornyvo", "Körny.véd.o.:", Vezerlo::Lista);
    int i = 1;
    for (const std::string& n : kornyvo_nevek()) ko.elemek.emplace_back(n, Value(Decimal(i++)));
    TorzsMezo gjado = mezo("gjado", "Gépjárműadó (Ft/Év):", Vezerlo::Szoveg, "999 999 999");
    gjado.gepelesre = true;
    TorzsMezo lev = mezo("gjadolev",
                         "A gépjárműadó határidőre megfizetve, így időarányosan levonható a cégautóadóból",
                         Vezerlo::Jelolo);
    l.mezok = {rsz,
               mezo("nev", "M&egnevezés:", Vezerlo::Szoveg, std::string(30, 'X').c_str()),
               mezo("beszdat", "Beszerzés:", Vezerlo::Datum),
               mezo("beszertek", "Besz. érték (Ft):", Vezerlo::Szoveg, "999 999 999"),
               mezo("motorterf", "Motortérf. (cm³):", Vezerlo::Szoveg, "999 999"),
               mezo("teljesitm", "Teljesítmény (kW):", Vezerlo::Szoveg, "9 999"),
               uz,
               ko,
               mezo("alvazszam", "Alvázszám:", Vezerlo::Szoveg, std::string(30, 'X').c_str()),
               mezo("motorszam", "Motorszám:", Vezerlo::Szoveg, std::string(30, 'X').c_str()),
               mezo("muszakierv", "Műszaki:", Vezerlo::Datum),
               mezo("eladdat", "Eladás:", Vezerlo::Datum),
               gjado,
               mezo("gjadoh", "Ft/Hónap:", Vezerlo::Szoveg, "999 999 999"),
               lev};

    auto& h = l.hookok;
    h.alapertekek = [](Torzs& t) -> Status {
        for (const char* f : {"beszertek", "motorterf", "teljesitm", "gjado", "gjadoh"})
            VEXO_TRY(t.set(f, Value(Decimal())));
        VEXO_TRY(t.set("gjadolev", Value(false)));
        VEXO_TRY(t.set("uzemanyag", Value(std::string("ESZ-95"))));
        return t.set("kornyvo", Value(Decimal(1)));
    };
    // The monthly share follows every change typed into the yearly tax.
    auto havi = [](Torzs& t, std::string_view m) {
        if (m == "gjado") t.set("gjadoh", Value(gjadoh_of(payroll::number_of(t.get("gjado")))));
    };
    h.gepeles = havi;
    h.valtozott = havi;
    h.ellenorzesek.push_back([](Torzs& t) -> std::optional<Megallas> {
        if (t.uj() && t.szoveg("rendszam").empty())
            return shell::megallit(t, Ikon::Hiba, "HIBA!", kNincsRendszam, 0, "rendszam");
        return std::nullopt;
    });
    h.ellenorzesek.push_back([](Torzs& t) -> std::optional<Megallas> {
        const Value d = t.get("beszdat");
        if (d.type() != ValueType::Date || d.date().is_empty())
            return shell::megallit(t, Ikon::Hiba, "HIBA!", kNincsBeszdat, 0, "beszdat");
        return std::nullopt;
    });
    h.ellenorzesek.push_back([](Torzs& t) -> std::optional<Megallas> {
        if (payroll::number_of(t.get("beszertek")).is_zero())
            return shell::megallit(t, Ikon::Hiba, "HIBA!", kNincsBeszertek, 0, "beszertek");
        return std::nullopt;
    });
    h.torolheto = [](Torzs& t) {
        auto van = van_honapja(caber_utja(t), t.szoveg("rendszam"));
        if (!van) {
            t.prompter().message(Ikon::Hiba, "Törlés", van.error().message);
            return false;
        }
        if (*van) {
            t.prompter().message(Ikon::Figyelmeztetes, "Törlés", kVanHonapja);
            return false;
        }
        return true;
    };
    h.allapot = [](Torzs& t) {
        // The deduction flag is neither shown nor changed before 2009.
        const bool levonas = gjado_levonas(t.g().ev);
        t.mutat("gjadolev", levonas);
        if (!levonas) t.engedelyez("gjadolev", false);
    };
    return l;
}

}  // namespace

const TorzsLeiras& catorzskez_leiras() {
    static const TorzsLeiras l = make_catorzskez();
    return l;
}

Result<bool> van_honapja(const std::string& caber_path, std::string_view rendszam) {
    if (!exists_nocase(caber_path)) return false;  // no month table: no months
    auto c = table::Cursor::open(caber_path);
    if (!c) return c.error();
    const std::string kulcs = shell::text::trim(rendszam);
    VEXO_TRY(c->go_top());
    while (!c->eof()) {
        if (table::trimmed_of(c->record(), "rendszam") == kulcs) return true;
        VEXO_TRY(c->skip());
    }
    return false;
}

}  // namespace vexo::benefits::cars
