#include "masterdata/torzsek.h"

#include "platform/years/evtabla.h"
#include "shell/mdf.h"

#include <QApplication>
#include <filesystem>

#include "shell/fields.h"
#include "shell/globals.h"
#include "shell/kodkiv_view.h"
#include "shell/prompter.h"
#include "shell/sajcontrol.h"

namespace vexo::masterdata {

using shell::Elemek;
using shell::Fokusz;
using shell::KodkivGomb;
using shell::KodkivLeiras;
using shell::Mikor;
using shell::Torzs;
using shell::TorzsLeiras;
using shell::TorzsMezo;
using shell::Vezerlo;
using shell::Visszateres;
using table::Cursor;
using table::OpenMode;

namespace {

const char* const kSorok[] = {"afabev", "afabev09", "afabev10", "afabev11", "afabev12"};

std::function<std::string(const shell::Globals&)> in_data(const char* file) {
    return [file](const shell::Globals&) { return std::string(file); };
}

TorzsMezo text_field(const char* f, const char* cap, const char* mask = "") { return shell::szoveg_mezo(f, cap, 0, mask); }

TorzsMezo code_field(const char* f, const char* cap, const char* mask) {
    TorzsMezo m = text_field(f, cap, mask);
    m.mikor = Mikor::UjRekord;
    return m;
}

// The rows of a return generation that a code may feed, by their labels.
Elemek return_rows(Torzs& t, std::string_view mezo) {
    Elemek e;
    auto c = Cursor::open((t.env().mappa / afab_tabla(mezo, t.g().ev)).string(), OpenMode::ReadOnly);
    if (!c || !c->go_top().ok()) return e;
    while (!c->eof()) {
        if (shell::field_bool(*c, "rovsorba"))
            e.emplace_back(shell::field_text(*c, "rovsornev"), Value(shell::field_text(*c, "sorszam")));
        if (!c->skip().ok()) break;
    }
    return e;
}

int column_of(Torzs& t) {
    Value v = t.get("oszlop");
    return v.is_numeric() ? int(v.as_decimal().to_int64().value_or(0)) : 0;
}

void enable_vat(Torzs& t, bool on) {
    t.engedelyez("modafa", on);
    for (const char* f : kSorok) t.engedelyez(f, on);
}

TorzsLeiras make_rovatkez() {
    TorzsLeiras l;
    l.nev = "rovatkez";
    l.fejlec = "Rovat törzs kezelése";
    l.hazon = 5;
    l.tabla = in_data("rovatok.dbf");
    l.sorrendek = {{"rovatszam", "rovatszam"}, {"rovatnev", "rovatnev"}};
    l.oszlopok = {{"Rovatszám", "rovatszam", 0, "", 80}, {"Rovatnév", "rovatnev", 1}};
    l.kod = "rovatszam";
    l.kod_hiba = "Már létező rovatszám, válasszon másikat!";
    l.ujtetatad = "rovatszam";
    l.nyomtatas = "rovnyom";
    l.export_nev = "Rovattörzs_";
    l.mentes_kereso_szoveg = true;
    l.mentes_utan = {false, Fokusz::Kereso};
    l.megsem_utan = {true, Fokusz::Kereso};
    l.torles_utan = {true, Fokusz::Lista};
    l.tippek = {"Új rovatszám felvitele", "Meglévő rovatszám módosítása", "Rovatszám törlése", "Adatok mentése",
                "Vissza mentés nélkül", "Vissza a főmenübe", "Rovatszámok nyomtatása"};

    l.mezok.push_back(code_field("rovatszam", "&Rovatszám:", "9999"));
    l.mezok.push_back(text_field("rovatnev", "Rovat&név:"));
    TorzsMezo col("oszlop", "&Oszlop:", Vezerlo::Lista);
    col.elemforras = [](Torzs& t) {
        Elemek e;
        auto c = Cursor::open((t.env().mappa / "oszlopok.dbf").string(), OpenMode::ReadOnly);
        if (!c || !c->go_top().ok()) return e;
        for (int n = 1; !c->eof(); ++n) {
            e.emplace_back(shell::field_text(*c, "onev"), Value(Decimal(n)));
            if (!c->skip().ok()) break;
        }
        return e;
    };
    l.mezok.push_back(col);
    l.mezok.push_back(TorzsMezo("afas", "&Áfás", Vezerlo::Jelolo));
    l.mezok.push_back(TorzsMezo("modafa", "Á&fa értéke módosítható", Vezerlo::Jelolo));
    l.mezok.push_back(TorzsMezo("kozterm", "Összesítő nyil. (termékértékesítés)", Vezerlo::Jelolo));
    l.mezok.push_back(TorzsMezo("kozszolg", "Összesítő nyil. (szolgáltatás)", Vezerlo::Jelolo));
    const char* captions[] = {"ÁFA bevallás 200&8:", "ÁFA bevallás 200&9:", "ÁFA bevallás 201&0:",
                              "ÁFA bevallás 201&1:", "ÁFA bev. &2012-22:"};
    for (int i = 0; i < 5; ++i) {
        TorzsMezo row(kSorok[i], captions[i], Vezerlo::Lista);
        row.del_urit = true;
        row.hianyozhat = i > 0;  // the migration adds the later generations' columns
        std::string field = kSorok[i];
        row.elemforras = [field](Torzs& t) { return return_rows(t, field); };
        row.ures_lista = std::string("A bevallás sorai nincsenek betöltve. ") + shell::mdf_menu_utmutatas();
        l.mezok.push_back(row);
    }

    auto& h = l.hookok;
    h.alapertekek = [](Torzs& t) { return t.set("oszlop", Value(Decimal(1))); };
    h.allapot = [](Torzs& t) {
        if (t.szerkeszt()) enable_vat(t, !t.uj() && t.logikai("afas"));
    };
    h.valtozott = [](Torzs& t, std::string_view m) {
        if (m == "afas") {
            const bool on = t.logikai("afas");
            auto rows = afas_sorok(column_of(t));
            if (!on) (void)t.set("modafa", Value(false));
            for (int i = 0; i < 5; ++i)
                if (t.cursor().field_index(kSorok[i]) >= 0)
                    (void)t.set(kSorok[i], Value(std::string(on ? rows[size_t(i)] : "")));
            enable_vat(t, on);
        } else if (m == "kozterm" && t.logikai("kozterm")) {
            (void)t.set("kozszolg", Value(false));
        } else if (m == "kozszolg" && t.logikai("kozszolg")) {
            (void)t.set("kozterm", Value(false));
        }
    };
    h.elhagyva = [](Torzs& t, std::string_view m) {
        if (m == "rovatszam" || m == "rovatnev") {
            Value v = t.get(m);
            if (auto col = javasolt_oszlop(v.is_text() ? v.text() : std::string())) (void)t.set("oszlop", Value(Decimal(*col)));
        }
        return true;
    };
    h.szarmaztatott = [](Torzs& t) {
        int col = column_of(t);
        return t.set("bevetel", Value(col == 1 || col == 2));
    };
    return l;
}

TorzsLeiras make_gyujtok() {
    TorzsLeiras l;
    l.nev = "gyujtok";
    l.fejlec = "Gyűjtő törzs kezelése";
    l.hazon = 6;
    l.tabla = in_data("gyujtok.dbf");
    l.sorrendek = {{"gyujtosz", "gyujtosz"}, {"gyujtonev", "gyujtonev"}};
    l.oszlopok = {{"Gyűjtő", "gyujtosz", 0, "", 60}, {"Gyűjtőnév", "gyujtonev", 1}};
    l.kod = "gyujtosz";
    l.kod_hiba = "Már létező gyűjtő, válasszon másikat!";
    l.ujtetatad = "gyujtosz";
    l.nyomtatas = "gyujnyom";
    l.export_nev = "Gyűjtőtörzs_";
    l.mentes_kereso_szoveg = true;
    l.mentes_utan = {false, Fokusz::Kereso};
    l.megsem_utan = {true, Fokusz::Kereso};
    l.torles_utan = {true, Fokusz::Lista};
    l.tippek = {"Új gyűjtő felvitele", "Meglévő gyűjtő módosítása", "Gyűjtő törlése", "Adatok mentése",
                "Visszalépés mentés nélkül", "Vissza a főmenübe", "Gyűjtők nyomtatása"};
    l.mezok = {code_field("gyujtosz", "&Gyűjtő:", "!!"), text_field("gyujtonev", "M&egnevezés:")};
    return l;
}

TorzsLeiras make_penzbank() {
    TorzsLeiras l;
    l.nev = "penzbank";
    l.fejlec = "Pénztár/Bank törzs kezelése";
    l.hazon = 8;
    l.tabla = [](const shell::Globals& g) { return g.hovape; };
    l.sorrendek = {{"", "penzsz"}};  // record order
    l.oszlopok = {{"Kód", "penzsz", -1, "", 50}, {"Pénztár/Bank neve", "penznev", -1, "", 220},
                  {"Akt. egyenleg", "egyenleg", -1, "9 999 999 999"}};
    l.kereso = false;
    l.kod = "penzsz";
    l.kod_hiba = "Már létező azonosító, válasszon másikat!";
    l.mentes_utan = {false, Fokusz::Lista};
    l.megsem_utan = {true, Fokusz::Lista};
    l.torles_utan = {true, Fokusz::Lista};
    l.tippek = {"Új pénzforgalmi hely felvitele", "Meglévő pénzforgalmi hely módosítása", "Pénzforgalmi hely törlése",
                "Adatok mentése", "Visszalépés mentés nélkül", "Vissza a főmenübe", ""};
    TorzsMezo kind("penztar", "", Vezerlo::Opcio);
    kind.elemek = {{"&Pénztár", Value(true)}, {"&Bank", Value(false)}};
    l.mezok = {code_field("penzsz", "K&ód:", "!"), text_field("penznev", "M&egnevezés:"), kind};
    l.hookok.alapertekek = [](Torzs& t) { return t.set("penztar", Value(true)); };
    return l;
}

TorzsLeiras make_devkez() {
    TorzsLeiras l;
    l.nev = "devkez";
    l.fejlec = "Deviza törzs kezelése";
    l.ablakcim = "Deviza törzs kezelése";
    l.bezaro_gomb = true;
    l.hazon = 5;
    l.tabla = in_data("deviza.dbf");
    l.puffer = table::Buffering::RowOptimistic;
    l.sorrendek = {{"devnem", "devnem"}};
    l.oszlopok = {{"Deviza", "devnem", -1, "", 60}, {"Megnevezés", "megnev"}};
    l.kereso = false;
    l.kod = "devnem";
    l.kod_hiba = "Már létező devizanem!";
    l.mentes_utan = {false, Fokusz::Lista};
    l.megsem_utan = {true, Fokusz::Lista};
    l.torles_utan = {true, Fokusz::Lista};
    l.tippek = {"", "", "", "Adatok mentése", "Vissza mentés nélkül", "Vissza a főmenübe", ""};
    l.mezok = {code_field("devnem", "&Deviza:", "!!!"), text_field("megnev", "M&egnevezés:", std::string(30, 'X').c_str())};
    return l;
}

// The street types of the addresses: no official list is shipped, so the user keeps the rows the
// addresses need (a code and its name, as the client register's list shows them).
TorzsLeiras make_ktjellkez() {
    TorzsLeiras l;
    l.nev = "ktjellkez";
    l.fejlec = "Közterület-jellegek";
    l.ablakcim = "Közterület-jellegek";
    l.bezaro_gomb = true;
    l.hazon = 4;
    l.tabla = in_data("ktjelleg.dbf");
    l.puffer = table::Buffering::RowOptimistic;
    l.sorrendek = {{"", "kod"}};  // record order
    l.oszlopok = {{"Kód", "kod", -1, "", 50}, {"Közterület jellege", "ktjelleg"}};
    l.kereso = false;
    l.kod = "kod";
    l.kod_hiba = "Már létező kód, válasszon másikat!";
    l.export_nev = "Közterületjellegek_";
    l.mentes_utan = {false, Fokusz::Lista};
    l.megsem_utan = {true, Fokusz::Lista};
    l.torles_utan = {true, Fokusz::Lista};
    l.tippek = {"Új közterület-jelleg felvitele", "Meglévő közterület-jelleg módosítása", "Közterület-jelleg törlése",
                "Adatok mentése", "Vissza mentés nélkül", "Vissza az ügyfél törzshöz", ""};
    l.mezok = {code_field("kod", "&Kód:", "XXX"), text_field("ktjelleg", "M&egnevezés:", std::string(20, 'X').c_str())};
    return l;
}

KodkivLeiras picker(const char* nev, const char* felirat, const char* tabla, const char* kod, const char* megnev) {
    KodkivLeiras l;
    l.nev = nev;
    l.felirat = felirat;
    l.tabla = [tabla](int) { return std::string(tabla); };
    l.kod = kod;
    l.megnev = megnev;
    l.sorrend = kod;
    l.kereses = shell::Kereses::Index;
    l.nagybetus_kereses = true;
    return l;
}

KodkivLeiras make_rovatkiv() {
    KodkivLeiras l = picker("rovatkiv", "Rovat kiválasztása", "rovatok.dbf", "rovatszam", "rovatnev");
    l.fejlec = "Rovat kiválasztása";
    l.cim = false;
    l.bezaro_gomb = false;
    l.masik_sorrend = "rovatnev";
    l.megsem_gomb = true;
    l.kivalaszt_tipp = "Visszatérés az aktuális rovatszámmal";
    l.sorrend_tipp = "Sorrend váltása rovatszám/rovatnév között";
    l.gombok = {KodkivGomb{"&Új rovatszám", "Új rovatszám felvitele", "rovatkez", true, true}};
    l.visszateres = Visszateres::Rekord;
    return l;
}

KodkivLeiras make_gyujtoki() {
    KodkivLeiras l = picker("gyujtoki", "Gyűjtő kiválasztása", "gyujtok.dbf", "gyujtosz", "gyujtonev");
    l.fejlec = "Gyűjtő kiválasztása";
    l.masik_sorrend = "gyujtonev";
    l.megsem_gomb = true;
    l.kivalaszt_tipp = "Visszatérés a kiválasztott gyűjtővel";
    l.sorrend_tipp = "Sorrend váltása gyűjtő/megnev. között";
    l.gombok = {KodkivGomb{"&Új gyűjtő", "Gyűjtő törzs kezelése", "gyujtok", true, true}};
    l.visszateres = Visszateres::Rekord;
    l.bezaras_valaszt = true;
    return l;
}

KodkivLeiras make_penzkiv() {
    KodkivLeiras l = picker("penzkiv", "Pénzforgalom helye", "pb.dbf", "penzsz", "penznev");
    l.fejlec = "Pénzforgalom helye";
    l.cim = false;
    l.bezaro_gomb = false;
    l.sorrend = "";  // record order
    l.kereso = false;
    l.megsem_gomb = true;
    l.kivalaszt_tipp = "";
    return l;
}

KodkivLeiras make_devkiv() {
    KodkivLeiras l = picker("devkiv", "Devizanem kiválasztása", "deviza.dbf", "devnem", "megnev");
    l.kivalaszt_tipp = "";
    l.kereso_alul = true;
    l.gombok = {KodkivGomb{"&Deviza törzs", "", "devkez", false}};
    return l;
}

QWidget* active() { return QApplication::activeWindow(); }

}  // namespace

std::string afab_tabla(std::string_view mezo, int year) {
    if (mezo == "afabev") return "afab2000.dbf";
    if (mezo == "afabev09") return "afab2009.dbf";
    if (mezo == "afabev10") return "afab2010.dbf";
    if (mezo == "afabev11") return "afab2011.dbf";
    // The column of 2012 on: the rows table of the books' year, of 2012 in earlier books.
    const years::Ev& ev = years::legkozelebbi(year);
    return ev.afa_rovat_oszlop == "afabev12" ? std::string(ev.afa_sortabla) : "afab2012.dbf";
}

std::array<const char*, 5> afas_sorok(int oszlop) {
    if (oszlop == 1 || oszlop == 2) return {"04", "04", "04", "04", "04"};
    return {"66", "52", "59", "63", "63"};
}

std::optional<int> javasolt_oszlop(std::string_view szoveg) {
    if (szoveg.empty() || szoveg[0] < '1' || szoveg[0] > '9') return std::nullopt;
    return szoveg[0] - '0';
}

const TorzsLeiras& rovatkez_leiras() {
    static const TorzsLeiras l = make_rovatkez();
    return l;
}
const TorzsLeiras& gyujtok_leiras() {
    static const TorzsLeiras l = make_gyujtok();
    return l;
}
const TorzsLeiras& penzbank_leiras() {
    static const TorzsLeiras l = make_penzbank();
    return l;
}
const TorzsLeiras& ktjellkez_leiras() {
    static const TorzsLeiras l = make_ktjellkez();
    return l;
}
const TorzsLeiras& devkez_leiras() {
    static const TorzsLeiras l = make_devkez();
    return l;
}
const KodkivLeiras& rovatkiv_leiras() {
    static const KodkivLeiras l = make_rovatkiv();
    return l;
}
const KodkivLeiras& gyujtoki_leiras() {
    static const KodkivLeiras l = make_gyujtoki();
    return l;
}
const KodkivLeiras& penzkiv_leiras() {
    static const KodkivLeiras l = make_penzkiv();
    return l;
}
const KodkivLeiras& devkiv_leiras() {
    static const KodkivLeiras l = make_devkiv();
    return l;
}

Value rovatkiv::run(Cursor& rovatok, std::string_view start, QWidget* parent) {
    return shell::kodkiv::run(rovatkiv_leiras(), rovatok, start, parent ? parent : active());
}

Value gyujtoki::run(Cursor& gyujtok, std::string_view start, QWidget* parent) {
    return shell::kodkiv::run(gyujtoki_leiras(), gyujtok, start, parent ? parent : active());
}

Value penzkiv::run(Cursor& penztar, QWidget* parent) {
    return shell::kodkiv::run(penzkiv_leiras(), penztar, {}, parent ? parent : active());
}

Value devkiv::run(QWidget* parent) { return shell::kodkiv::run(devkiv_leiras(), parent ? parent : active()); }

}  // namespace vexo::masterdata
