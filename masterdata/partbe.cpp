#include "masterdata/partbe.h"
#include "platform/table/fields.h"
#include "shell/cimsor.h"

#include <algorithm>

#include "masterdata/ugyfelbe.h"
#include "shell/adoszvizsg.h"
#include "shell/fields.h"
#include "shell/formregistry.h"
#include "shell/helpers.h"
#include "shell/kodkiv.h"

namespace vexo::masterdata {

using shell::Elemek;
using shell::Ikon;
using shell::jelolo_mezo;
using shell::Megallas;
using shell::Mikor;
using shell::szoveg_mezo;
using shell::Torzs;
using shell::TorzsMezo;
using shell::Vezerlo;
using shell::text::trim;
using table::Cursor;
using table::OpenMode;

namespace {

const char* const kTermeloMezok[] = {"ostigszam", "csalgszam", "ostregszam", "ostatalany", "felirszam", "osttevazon"};

int64_t number_of(const Value& v) {
    return v.is_numeric() ? v.as_decimal().truncate().to_int64().value_or(0) : 0;
}

}  // namespace

// ---- the rules without the form ----

std::string alapszam_kerdes(std::string_view alapszam, const std::vector<PartnerCim>& masok) {
    std::string s = "A(z) " + std::string(alapszam) + " adótörzsszám " + std::to_string(masok.size()) +
                    " alkalommal már szerepel a partner törzsben! Folytassuk a mentést?\n\n";
    for (size_t i = 0; i < masok.size() && i < 5; ++i) {
        const PartnerCim& p = masok[i];
        s += trim(p.nev) + " (" + shell::cim_sor(p.irsz, p.varos, p.cim) + ")\n";
    }
    if (masok.size() > 5) s += "...\n";
    return s;
}

Date szulido_adoazonbol(std::string_view adoazon) {
    if (adoazon.size() < 6) return {};
    int days = 0;
    for (char c : adoazon.substr(1, 5)) {
        if (c < '0' || c > '9') return {};
        days = days * 10 + (c - '0');
    }
    return Date::from_ymd(1867, 1, 1)->add_days(days);
}

bool szammal_kezdodik(std::string_view s) { return !s.empty() && s[0] >= '0' && s[0] <= '9'; }

Result<int64_t> kovetkezo_partazon(const Cursor& partner) {
    auto view = partner.again();
    if (!view) return view.error();
    view->set_show_deleted(true);
    int64_t highest = 0;
    bool tagged = false;
    for (auto& def : view->tags())
        if (shell::text::lower_ascii(def.name) == "partazon") tagged = true;
    if (tagged && view->set_order("partazon").ok()) {
        // The tag keeps the codes in numeric order: the last entry, deleted or not, is the highest.
        VEXO_TRY(view->go_bottom());
        if (!view->eof()) highest = number_of(view->get("partazon").value_or(Value()));
    } else {
        VEXO_TRY(view->go_top());
        for (; !view->eof();) {
            highest = std::max(highest, number_of(view->get("partazon").value_or(Value())));
            VEXO_TRY(view->skip());
        }
    }
    return highest + 1;
}

const std::vector<std::string>& drev_mezok() {
    static const std::vector<std::string> m = {"partnev", "partirsz", "partvaros", "partcim", "partadosz", "figyelve", "pfvdat"};
    return m;
}

// ---- the register ----

Partbe::Partbe() { epit(); }

Result<std::unique_ptr<Torzs>> Partbe::open(shell::TorzsKornyezet env) {
    orszagok_ = shell::read_rows(env.mappa / "orszkod.dbf", {"okod", "onev"});
    allampolgok_ = shell::read_rows(env.mappa / "allampolg.dbf", {"kod", "megnev"});
    tirsz_.reset();
    if (auto c = Cursor::open((env.mappa / "tirsz.dbf").string(), OpenMode::ReadOnly)) {
        tirsz_ = std::make_unique<Cursor>(std::move(*c));
        (void)tirsz_->set_order("irszam");
    }
    cegkereses_latszik_ = false;
    nev_alapu_ = true;
    return Torzs::open(leiras_, std::move(env));
}

std::string Partbe::varos_of(std::string_view irsz) {
    const std::string want = trim(irsz);
    if (!tirsz_ || want.empty()) return {};
    auto same = [&](const table::Record& r) {
        auto v = r.get("irszam");
        return v && v->is_text() && trim(v->text()) == want;
    };
    if (!tirsz_->order().empty()) {
        auto found = tirsz_->seek(Value(want), table::Match::Prefix);
        for (; found && *found && !tirsz_->eof(); (void)tirsz_->skip()) {
            if (same(tirsz_->record())) return shell::field_text(*tirsz_, "varos");
            if (!shell::field_text(*tirsz_, "irszam").starts_with(want)) break;
        }
        return {};
    }
    auto found = tirsz_->locate(same);
    return found && *found ? shell::field_text(*tirsz_, "varos") : std::string();
}

std::string Partbe::ellenorzes_felirat(Torzs& t) const {
    return szammal_kezdodik(t.szoveg("partadosz")) ? "Ellenőrzés adószám alapján" : "Ellenőrzés név alapján";
}

std::string Partbe::cegkereses_felirat() const {
    return nev_alapu_ ? "Belvora név alapú keresés" : "Belvora adószám alapú keresés";
}

void Partbe::vezerlok(Torzs& t) {
    const shell::Globals& g = t.g();
    const bool edit = t.szerkeszt();
    const bool engbelvo = g.engbelvo;
    // The partner's regimes, each in the books of its years.
    static const Kapcsolo rendszerek[] = {{"eva", "EVA alany", false, 0, 2020},
                                         {"kataspart", "KATA alany", false, 2013, 0},
                                         {"puafaspart", "Pénzforgalmi áfás", false, 2013, 0}};
    for (const Kapcsolo& k : rendszerek) t.mutat(k.mezo, shown_in(k, g.ev));
    if (edit) {
        t.engedelyez("kata40", t.logikai("kataspart"));
        t.engedelyez("partadosz", !t.logikai("nincsasz"));
        for (const char* f : kTermeloMezok) t.engedelyez(f, t.logikai("ostermelo"));
    }
    const bool figyelve = engbelvo && t.logikai("figyelve");
    t.mutat(kEllenorzesGomb, engbelvo);
    t.engedelyez(kEllenorzesGomb, !edit && !t.logikai("nincsasz"));
    t.mutat(kBelvoraInfo, engbelvo);
    t.engedelyez(kBelvoraInfo, true);
    t.mutat(kCegkeresesGomb, engbelvo && edit && cegkereses_latszik_);
    t.engedelyez(kCegkeresesGomb, edit);
    t.mutat(kFigyeltFelirat, figyelve && !t.uj());
    t.engedelyez(kFigyeltFelirat, true);
    t.mutat(kFigyelesTorlese, figyelve && !edit);
    t.engedelyez(kFigyelesTorlese, !edit);
}

void Partbe::szabaly(Torzs& t, std::string_view mezo) {
    if (mezo == "nev_t" || mezo == "nev_v" || mezo == "nev_k") {
        (void)t.set("partnev", Value(teljes_nev(t.szoveg("nev_t"), t.szoveg("nev_v"), t.szoveg("nev_k"))));
    } else if (mezo == "kataspart") {
        if (!t.logikai("kataspart")) (void)t.set("kata40", Value(false));
    } else if (mezo == "nincsasz") {
        if (t.logikai("nincsasz")) {
            (void)t.set("partadosz", Value(std::string()));
            cegkereses_latszik_ = false;
        } else {
            cegkereses_latszik_ = t.g().engbelvo;
        }
    }
    vezerlok(t);
}

bool Partbe::elhagy(Torzs& t, std::string_view mezo) {
    auto notice = [&t](const std::string& s) {
        if (t.env().jelzes) t.env().jelzes(s);
    };
    if (mezo == "partirsz") {
        const std::string irsz = t.szoveg("partirsz");
        if (irsz.size() != 4 || !t.szoveg("partvaros").empty()) return true;
        if (irsz[0] == '1') (void)t.set("partvaros", Value(std::string("Budapest")));
        else if (std::string v = varos_of(irsz); !v.empty()) (void)t.set("partvaros", Value(v));
        return true;
    }
    // A code of a code table: its name as a notice; true when the table holds the code.
    auto known = [&](const std::vector<std::vector<std::string>>& rows, const std::string& kod) {
        for (auto& row : rows)
            if (row[0] == kod) {
                notice(row[0] + " - " + row[1]);
                return true;
            }
        return false;
    };
    if (mezo == "orszkod") {
        const std::string kod = t.szoveg("orszkod");
        if (kod.empty() || known(orszagok_, kod)) return true;
        t.prompter().message(Ikon::Figyelmeztetes, "Hiba!", "Nem létező országkód!");
        (void)t.set("orszkod", Value(std::string()));
        return false;
    }
    if (mezo == "allamp") {
        const std::string kod = t.szoveg("allamp");
        if (!kod.empty() && !known(allampolgok_, kod)) notice("A megadott kód nem szerepel a nyilvántartásban!");
        return true;
    }
    return true;
}

std::optional<Megallas> Partbe::alapszam_ellenorzes(Torzs& t) {
    const std::string adosz = t.szoveg("partadosz");
    if (adosz.size() < 8) return std::nullopt;
    const std::string alap = adosz.substr(0, 8);
    const int64_t sajat = number_of(t.get("partazon"));
    // What the other users have saved: an unbuffered view, in record order.
    auto view = t.cursor().again();
    if (!view) return shell::megallit(t, Ikon::Hiba, "HIBA!", view.error().message, kSzemelyes, "partadosz");
    std::vector<PartnerCim> masok;
    (void)view->set_order("");
    for ((void)view->go_top(); !view->eof(); (void)view->skip()) {
        if (number_of(view->get("partazon").value_or(Value())) == sajat) continue;
        if (table::text_of(view->get("partadosz").value_or(Value())).substr(0, 8) != alap) continue;
        masok.push_back({shell::field_text(*view, "partnev"), shell::field_text(*view, "partirsz"),
                         shell::field_text(*view, "partvaros"), shell::field_text(*view, "partcim")});
    }
    if (masok.empty()) return std::nullopt;
    if (t.prompter().question(Ikon::Figyelmeztetes, "Létező adószám!", alapszam_kerdes(alap, masok), false))
        return std::nullopt;
    Megallas m;
    m.elvet = true;
    return m;
}

void Partbe::epit() {
    shell::TorzsLeiras& l = leiras_;
    l.nev = "partbe";
    l.fejlec = "Partner törzs kezelése";
    l.hazon = 7;
    l.tabla = [](const shell::Globals& g) { return g.hovap; };
    l.sorrendek = {{"partnev", "partnev"}};
    l.oszlopok = {{"Név", "partnev", -1, "", 200}, {"Adószám", "partadosz", -1, "", 95}, {"Város", "partvaros"}};
    l.kereso_mezok = {"partnev", "partadosz"};
    l.ujtetatad = "partnev";
    l.szerkesztes_fokusz = "partnev";
    l.lapok = {"S&zemélyes adatok", "&Egyéb adatok", "&Őstermelő", "Őstermelő &2"};
    l.nyomtatas = "partnyom";
    l.export_nev = "Partnerek_";
    l.mentes_utan = {false, shell::Fokusz::Kereso};
    l.megsem_utan = {false, shell::Fokusz::Kereso};
    l.torles_utan = {true, shell::Fokusz::Lista};
    l.tippek = {"Új partner felvitele", "Meglévő partner módosítása", "Partner törlése", "Adatok mentése",
                "Vissza mentés nélkül", "Vissza a főmenübe", "Partnerek nyomtatása"};

    auto& f = l.mezok;
    // "Személyes adatok"
    TorzsMezo code = szoveg_mezo("partazon", "Azonosító:", kSzemelyes, "999999");
    code.mikor = Mikor::Soha;
    f.push_back(code);
    f.push_back(szoveg_mezo("partnev", "&Név:", kSzemelyes));
    TorzsMezo irsz = szoveg_mezo("partirsz", "Vá&ros:", kSzemelyes, "999999");
    irsz.gomb = [this](Torzs& t) { irsz_valasztas(t, false); };
    f.push_back(irsz);
    TorzsMezo varos = szoveg_mezo("partvaros", "", kSzemelyes);
    varos.uj_sor = false;
    varos.gomb = [this](Torzs& t) { irsz_valasztas(t, true); };
    f.push_back(varos);
    f.push_back(szoveg_mezo("partcim", "&Cím:", kSzemelyes));
    f.push_back(szoveg_mezo("partadosz", "A&dószám:", kSzemelyes, "99999999-9-99"));
    f.push_back(jelolo_mezo("eva", "E&VA alany", kSzemelyes));
    f.push_back(jelolo_mezo("kataspart", "K&ATA alany", kSzemelyes));
    f.push_back(jelolo_mezo("kata40", "40% adó a teljes összegre", kSzemelyes));
    f.push_back(jelolo_mezo("puafaspart", "P&énzforgalmi áfás", kSzemelyes));
    f.push_back(jelolo_mezo("nincsasz", "Magánszemély / nincs adószáma", kSzemelyes));
    // "Egyéb adatok"
    f.push_back(szoveg_mezo("cegjszam", "Cégjegyzék/nyilv.szám:", kEgyeb, "!!!!!!!!!!!!"));
    f.push_back(szoveg_mezo("partbank", "Bank:", kEgyeb));
    f.push_back(szoveg_mezo("partszamla", "Bankszámlaszám:", kEgyeb, "99999999-99999999-99999999"));
    f.push_back(szoveg_mezo("parttel", "Telefon:", kEgyeb));
    f.push_back(szoveg_mezo("partfax", "Fax:", kEgyeb));
    f.push_back(szoveg_mezo("partemail", "e-mail:", kEgyeb));
    f.push_back(szoveg_mezo("kadoszam", "Köz.asz.:", kEgyeb));
    TorzsMezo orszag = szoveg_mezo("orszkod", "Országkód:", kEgyeb, "!!");
    orszag.kodkiv = "okodkiv";
    orszag.szelesseg = 50;
    f.push_back(orszag);
    f.push_back(szoveg_mezo("partadocs", "Csoportos adószám:", kEgyeb, "99999999-9-99"));
    f.push_back(jelolo_mezo("onyil", "Összesítő nyilatkozat", kEgyeb));
    // "Őstermelő"
    f.push_back(jelolo_mezo("ostermelo", "Ős&termelő", kOstermelo));
    f.push_back(szoveg_mezo("ostigszam", "Őstermelői igazolvány száma:", kOstermelo, "9999999"));
    f.push_back(szoveg_mezo("csalgszam", "Családi gazdaság nyilvántartási száma:", kOstermelo, "!!!!!!!!!!!!!!!"));
    f.push_back(szoveg_mezo("ostregszam", "Reg. mg. termelő regisztrációs száma:", kOstermelo, "XXXXXXXXXX"));
    f.push_back(jelolo_mezo("ostatalany", "&Átalányadózó", kOstermelo));
    f.push_back(szoveg_mezo("felirszam", "FELIR azonosító:", kOstermelo, "!!!!!!!!!"));
    f.push_back(szoveg_mezo("osttevazon", "Tevékenység azonosító:", kOstermelo, "!!!!!9999999999"));
    // "Őstermelő 2"
    TorzsMezo prefix("nev_t", "Név:", Vezerlo::Lista);
    prefix.lap = kOstermelo2;
    prefix.del_urit = true;
    prefix.elemforras = [](Torzs& t) {
        Elemek e;
        for (auto& r : shell::read_rows(t.env().mappa / "titulus.dbf", {"titulus"})) e.emplace_back(r[0], Value(r[0]));
        return e;
    };
    prefix.szelesseg = 80;
    f.push_back(prefix);
    // The family and the given name in the cell of the title, under its caption.
    TorzsMezo vezetek = szoveg_mezo("nev_v", "", kOstermelo2);
    vezetek.uj_sor = false;
    vezetek.cellaba = true;
    vezetek.tipp = "Családi név";
    f.push_back(vezetek);
    TorzsMezo kereszt = szoveg_mezo("nev_k", "", kOstermelo2);
    kereszt.uj_sor = false;
    kereszt.cellaba = true;
    kereszt.tipp = "Utónév";
    f.push_back(kereszt);
    f.push_back(szoveg_mezo("szulnev", "Születési név:", kOstermelo2));
    f.push_back(szoveg_mezo("anyjaneve", "Anyja neve:", kOstermelo2));
    f.push_back(szoveg_mezo("szulhely", "Születési hely:", kOstermelo2));
    TorzsMezo born("szulido", "Idő:", Vezerlo::Datum);
    born.lap = kOstermelo2;
    f.push_back(born);
    f.push_back(szoveg_mezo("adoazon", "Adóazonosító:", kOstermelo2, "9999999999"));
    f.push_back(szoveg_mezo("tajszam", "TAJ:", kOstermelo2, "999999999"));
    TorzsMezo allamp = szoveg_mezo("allamp", "Állampolgárság:", kOstermelo2, "!!!");
    allamp.kodkiv = "allampkiv";
    allamp.szelesseg = 60;
    f.push_back(allamp);
    TorzsMezo neme("neme", "Neme:", Vezerlo::Lista);
    neme.lap = kOstermelo2;
    neme.elemek = {{"Férfi", Value(Decimal(1))}, {"Nő", Value(Decimal(2))}};
    f.push_back(neme);

    auto& h = l.hookok;
    // The code shown while the new partner is typed, and the one it is written with: taken
    // again under the append lock, so that a code another user took meanwhile is not repeated.
    auto new_code = [](Torzs& t) -> Status {
        auto next = kovetkezo_partazon(t.cursor());
        if (!next) return next.error();
        return t.set("partazon", Value(Decimal(*next)));
    };
    h.uj_kulcs = new_code;
    h.alapertekek = [this, new_code](Torzs& t) -> Status {
        cegkereses_latszik_ = t.g().engbelvo;
        VEXO_TRY(new_code(t));
        VEXO_TRY(t.set("allamp", Value(std::string("HUN"))));
        return t.set("neme", Value(Decimal(1)));
    };
    h.allapot = [this](Torzs& t) {
        if (t.allapot() == shell::Allapot::Modositas || !t.szerkeszt()) cegkereses_latszik_ = false;
        vezerlok(t);
    };
    h.rekord = [this](Torzs& t) { vezerlok(t); };
    h.valtozott = [this](Torzs& t, std::string_view m) { szabaly(t, m); };
    h.elhagyva = [this](Torzs& t, std::string_view m) { return elhagy(t, m); };
    h.megsem_utan = [this](Torzs& t) { vezerlok(t); };
    h.mentes_utan = [this](Torzs& t, bool) { vezerlok(t); };
    h.ellenorzesek = {
        [this](Torzs& t) { return alapszam_ellenorzes(t); },
        [](Torzs& t) -> std::optional<Megallas> {
            if (!t.logikai("onyil") || (!t.szoveg("kadoszam").empty() && !t.szoveg("orszkod").empty()))
                return std::nullopt;
            return shell::megallit(t, Ikon::Figyelmeztetes, "Hiányzó adat",
                                   "Ha bejelölte az Összesítő nyilatkozat mezőt, meg kell adnia a közösségi adószámot "
                                   "és az országkódot is!",
                                   kEgyeb, "kadoszam");
        },
        [](Torzs& t) -> std::optional<Megallas> {
            if (shell::tajvizsg(t.szoveg("tajszam")) ||
                t.prompter().question(Ikon::Figyelmeztetes, "ADATHIBA!", "Hibás tajszám! Folytassam a mentést?", false))
                return std::nullopt;
            return Megallas{kOstermelo2, "tajszam"};
        },
        [](Torzs& t) -> std::optional<Megallas> {
            const std::string id = t.szoveg("adoazon");
            if (!shell::adoszvizsg(id)) {
                if (t.prompter().question(Ikon::Figyelmeztetes, "ADATHIBA!", "Hibás adóazonosító! Folytassam a mentést?",
                                          false))
                    return std::nullopt;
                return Megallas{kOstermelo2, "adoazon"};
            }
            Value born = t.get("szulido");
            const bool empty = born.type() != ValueType::Date || born.date().is_empty();
            if (!id.empty() && empty &&
                t.prompter().question(Ikon::Kerdes, "Születési idő", "Kitöltsem a születési időt az adóazonosító alapján?",
                                      true))
                (void)t.set("szulido", Value(szulido_adoazonbol(id)));
            return std::nullopt;
        },
    };
    h.szarmaztatott = [](Torzs& t) -> Status {
        if (!szammal_kezdodik(t.szoveg("partadocs"))) return t.set("partadocs", Value(std::string()));
        return {};
    };
}

// ---- the company-data check ----

Belvora Partbe::belvora(Torzs& t) const {
    return Belvora{t.env().urlapok ? *t.env().urlapok : shell::forms(), t.prompter(), t.g(), uzenet_be, uzenet_ki};
}

std::optional<std::string> Partbe::nev_alapu_kereses(Torzs& t) {
    return belvora(t).nev_alapu(t.szoveg("partnev"), t.szoveg("partvaros"));
}

bool Partbe::ceginfo2(Torzs& t) {
    const uint32_t recno = t.cursor().recno();
    if (t.cursor().eof() || recno == 0) return false;
    return belvora(t).ceginfo2(t.cursor().path(), recno);
}

Partbe::Ellenorzes Partbe::ellenorzes(Torzs& t) {
    Ellenorzes e;
    e.elotte = e.utana = t.szoveg("partnev");
    if (t.szerkeszt() || t.cursor().eof() || !t.g().engbelvo) return e;
    std::string adosz;
    if (ellenorzes_felirat(t) == "Ellenőrzés név alapján") {
        auto chosen = nev_alapu_kereses(t);
        if (!chosen) return e;
        adosz = *chosen;
    } else {
        adosz = t.szoveg("partadosz");
    }
    if (belvora(t).lekerdez("Belvora ellenőrzés", t.szoveg("partadosz"), adosz.substr(0, 8)) == 0 && ceginfo2(t)) {
        // The result window wrote the partner's record through a cursor of its own.
        if (auto st = t.ujraolvas(); !st.ok()) t.prompter().message(Ikon::Hiba, "HIBA!", st.error().message);
    }
    vezerlok(t);
    e.utana = t.szoveg("partnev");
    return e;
}

std::optional<Megallas> Partbe::cegkereses(Torzs& t) {
    if (!t.szerkeszt() || !t.g().engbelvo) return std::nullopt;
    if (nev_alapu_) {
        auto chosen = nev_alapu_kereses(t);
        if (!chosen) return std::nullopt;
        (void)t.set("partadosz", Value(*chosen));
    }
    const std::string adosz = t.szoveg("partadosz");
    if (t.uj()) {
        if (trim(adosz.substr(0, 8)).size() < 8)
            return shell::megallit(t, Ikon::Figyelmeztetes, "Hibás adat",
                                   "Az adószám első nyolc számjegyét (az adótörzsszámot) kötelezően meg kell adni a "
                                   "lekérdezéshez!",
                                   kSzemelyes, "partadosz");
        if (belvora(t).lekerdez("Belvora adatok lekérdezése", shell::csakszam(adosz), adosz) != 0) return std::nullopt;
        (void)belvora(t).urlap("drevceginfo", {Value(Belvora::eredmeny())});
        kitolt(t);
    } else {
        if (belvora(t).lekerdez("Belvora ellenőrzés", adosz, adosz.substr(0, 8)) == 0 && ceginfo2(t)) {
            if (auto st = t.ujraolvas_szerkesztes(drev_mezok()); !st.ok())
                t.prompter().message(Ikon::Hiba, "HIBA!", st.error().message);
        }
    }
    vezerlok(t);
    t.frissit();
    return std::nullopt;
}

void Partbe::kitolt(Torzs& t) {
    auto c = Cursor::open(Belvora::eredmeny(), OpenMode::ReadOnly);
    if (!c || !c->go_top().ok() || c->eof()) {
        t.prompter().message(Ikon::Figyelmeztetes, kBelvora, kBelvoraHiba);
        return;
    }
    auto get = [&](const char* f) { return shell::field_text(*c, f); };
    const std::string adosz = get("adoszam");
    const std::pair<const char*, std::string> values[] = {
        {"partnev", get("cegnev")},
        {"partirsz", get("irszam")},
        {"partvaros", get("varos")},
        {"partcim", get("cim")},
        {"partadosz", adosz},
        {"cegjszam", get("cegforma") == "Civil szervezet" ? std::string() : get("nyilvszam")},
        {"partbank", get("szlabank")},
        {"partszamla", get("szlaszam")},
        {"partemail", get("email")},
    };
    for (auto& [field, value] : values) (void)t.set(field, Value(value));
    (void)t.set("eva", Value(adosz.size() >= 10 && adosz[9] == '3'));
}

void Partbe::belvora_info(Torzs& t) {
    t.prompter().message(
        Ikon::Informacio, kBelvora,
        "BELVORA ELLENŐRZÉS\n\nAmennyiben a partner adószáma ki van töltve, az ellenőrzés az adószám alapján fog "
        "lefutni.\n\nHa a partner adószáma nincs kitöltve, az ellenőrzés név alapján fog megtörténni. Ebben az esetben "
        "megjelenik egy ablak a találati listával, ahol több találat esetén pontosíthat a keresésen, valamint "
        "kiválaszthatja, hogy a listából kivel azonos az adott partner.\n\nFontos tudnivaló: az adatbázisban egyelőre "
        "csak a cégközlönyben szereplő vállalkozások és az egyéni vállalkozók szerepelnek, magánszemélyek, egyéb "
        "szervezetek nem, ez utóbbiakra nem tud keresni vagy ellenőrzést indítani!\n");
}

void Partbe::tesmiro_info(Torzs& t) {
    t.prompter().message(
        Ikon::Informacio, "Tesmiro",
        "TESMIRO\n\nA figyelésre jelölt cégek változásait az Alapadatok => Tesmiro csoportos ellenőrzés menüpontban "
        "lehet megtekinteni.\nFigyelésre csak a cégközlönyben szereplő társas vállalkozásokat lehet jelölni. A "
        "jelöléshez először válassza az Ellenőrzés név vagy adószám alapján funkciót, és a megjelenő ablakban tudja "
        "figyelésre jelölni a céget, amennyiben létezik.");
}

bool Partbe::figyeles_torlese(Torzs& t) {
    if (t.szerkeszt() || t.cursor().eof()) return false;
    if (!t.prompter().question(Ikon::Kerdes, "Tesmiro", "Biztosan meg szeretné szüntetni a vállalkozás figyelését?", true))
        return false;
    Status st = t.set("figyelve", Value(false));
    if (st.ok()) st = t.cursor().write_back();
    if (!st.ok()) {
        t.cursor().revert();
        t.prompter().message(Ikon::Figyelmeztetes, "Adathiba",
                             st.error().kind == ErrorKind::Conflict || st.error().kind == ErrorKind::Locked
                                 ? std::string(shell::kModositasHiba)
                                 : "A módosítás nem sikerült: " + st.error().message);
    }
    (void)t.ujraolvas();
    vezerlok(t);
    return st.ok();
}

void Partbe::irsz_valasztas(Torzs& t, bool varosbol) {
    if (!t.szerkeszt()) return;
    const shell::FormRegistry& r = t.env().urlapok ? *t.env().urlapok : shell::forms();
    auto result = r.open("irszkiv", {Value(t.szoveg(varosbol ? "partvaros" : "partirsz"))});
    if (!result || !shell::kodkiv_valasztott(*result)) return;
    const std::string irsz = trim(result->text());
    (void)t.set("partirsz", Value(irsz));
    if (std::string v = varos_of(irsz); !v.empty()) (void)t.set("partvaros", Value(v));
}

}  // namespace vexo::masterdata
