#include "assets/teszkbe.h"

#include "assets/ecs.h"
#include "assets/nyomtat.h"
#include "assets/tablak.h"
#include "platform/table/fields.h"
#include "platform/table/structure.h"
#include "platform/tableexpr/tableexpr.h"
#include "shell/formregistry.h"
#include "shell/helpers.h"

namespace vexo::assets {

using shell::Ikon;
using shell::Mikor;
using shell::Torzs;
using shell::TorzsMezo;
using shell::Vezerlo;
using table::Buffering;

namespace {

Decimal szam(const Torzs& t, const char* mezo) {
    Value v = t.get(mezo);
    return v.is_numeric() ? v.as_decimal() : Decimal(0);
}

Date datum(const Torzs& t, const char* mezo) {
    Value v = t.get(mezo);
    return v.type() == ValueType::Date ? v.date() : Date();
}

int tipus(const Torzs& t) { return int(szam(t, "tipus").to_int64().value_or(0)); }

constexpr const char* kOsszeg = "999 999 999";
// The useful life's column as the schema dictionary makes it (eszkoz.dbf `leido` N(8,2)): wide
// enough for the life of every rate the rate column holds (100 / 0.01 = 10 000 years).
constexpr int kLeidoSzelesseg = 8;

}  // namespace

std::optional<Elotoltes> elotoltes_of(const std::vector<Value>& args) {
    if (args.empty() || args[0].type() != ValueType::Logical || !args[0].logical()) return std::nullopt;
    auto arg = [&](size_t i) { return i < args.size() ? args[i] : Value(); };
    Elotoltes e;
    if (arg(1).type() == ValueType::Date) e.datumy = arg(1).date();
    e.netto1y = table::decimal_of(arg(2));
    e.szovegy = table::trimmed_of(arg(3));
    e.bizszamy = table::trimmed_of(arg(4));
    e.cegkody = table::decimal_of(arg(5));
    e.cegnevy = table::trimmed_of(arg(6));
    return e;
}

Teszkbe::Teszkbe() { epit(); }

void Teszkbe::epit() {
    shell::TorzsLeiras& l = leiras_;
    l.nev = "teszkbe";
    l.fejlec = "Tárgyi eszközök kezelése";
    l.ablakcim = "Tárgyi eszközök kezelése";
    l.bezaro_gomb = true;
    l.hazon = 45;
    l.tabla = [](const shell::Globals& g) { return g.hovat; };
    l.puffer = Buffering::TablePessimistic;
    l.sorrendek = {{"leltszam", "leltszam"}, {"megnev", "megnev"}};
    l.oszlopok = {{"Leltári szám", "leltszam", 0, "", 90}, {"Megnevezés", "megnev", 1}};
    l.kereso = false;
    l.kod = "leltszam";
    l.kod_hiba = kLetezoLeltszam;
    l.kod_hiba_cim = kHibasAdat;
    l.kod_helye = 1;
    l.lapok = {"Adatok &1", "Adatok &2", "Ta&rtozékok"};
    l.ures_tilt = true;
    l.bezaras_megsem = true;
    l.sorrend_kiemelt = true;
    l.mentes_utan = {true, shell::Fokusz::Lista};
    l.megsem_utan = {true, shell::Fokusz::Lista};
    l.torles_utan = {true, shell::Fokusz::Lista};
    l.tippek.uj = "Új eszköz felvitele";
    l.tippek.modositas = "Az eszköz adatainak módosítása";
    l.tippek.torles = "Az eszköz törlése a tartozékaival és értékváltozásaival";

    auto mezo = [](const char* m, const char* felirat, Vezerlo v = Vezerlo::Szoveg, const char* maszk = "",
                   Mikor mikor = Mikor::Szerkesztes, int lap = 0) {
        TorzsMezo f{m, felirat, v, maszk};
        f.mikor = mikor;
        f.lap = lap;
        f.formatum = v == Vezerlo::Szoveg ? "K" : "";
        return f;
    };
    TorzsMezo tip = mezo("tipus", "Ti&pus:", Vezerlo::Lista, "", Mikor::UjRekord);
    tip.elemek = {{"Immateriális javak", Value(Decimal(kImmaterialis))},
                  {"Tárgyi eszközök", Value(Decimal(kTargyi))},
                  {"Kis értékű tárgyi eszközök", Value(Decimal(kKisErteku))}};
    TorzsMezo kulcs_mezo = mezo("lekulcs", "", Vezerlo::Szoveg, "999.99");
    // F2 in the partner code or its ">": the partner picker.
    TorzsMezo partkod = mezo("partkod", "Partner&kód:", Vezerlo::Szoveg, "999999", Mikor::Szerkesztes, 1);
    partkod.gomb = [this](Torzs& t) { partner_valaszt(t); };
    partkod.tipp = "F2 vagy >: partner kiválasztása listából";
    kulcs_mezo.uj_sor = false;
    l.mezok = {
        mezo("leltszam", "&Leltári szám:", Vezerlo::Szoveg, "", Mikor::UjRekord),
        mezo("megnev", "Me&gnevezés:"),
        tip,
        mezo("egysegar", "Besz. &egységár:", Vezerlo::Szoveg, kOsszeg),
        mezo("menny", "Me&nnyiség:", Vezerlo::Szoveg, kOsszeg),
        mezo("brutto", "Bruttó érték:", Vezerlo::Szoveg, kOsszeg, Mikor::Soha),
        mezo("beszdat", "&Beszerzés:", Vezerlo::Datum),
        mezo("uzembedat", "Ü&zembehely.:", Vezerlo::Datum),
        mezo("leido", "&Haszn.i. (év/%):", Vezerlo::Szoveg, "99999.99"),
        kulcs_mezo,
        mezo("nullaradat", "Leírás &vár.vége:", Vezerlo::Datum),
        mezo("eddigelsz", "Eddig e. écs:", Vezerlo::Szoveg, kOsszeg, Mikor::Soha),
        mezo("idenelsz", "Idén e. écs.:", Vezerlo::Szoveg, kOsszeg, Mikor::Soha),
        mezo("netto", "Nettó érték:", Vezerlo::Szoveg, kOsszeg, Mikor::Soha),
        mezo("utelszdat", "Nullára írva:", Vezerlo::Datum, "", Mikor::Soha),
        partkod,
        mezo("partnev", "&Partner:", Vezerlo::Szoveg, "", Mikor::Szerkesztes, 1),
        mezo("bizszam", "Bi&zonylatszám:", Vezerlo::Szoveg, "", Mikor::Szerkesztes, 1),
        mezo("gyariszam", "&Gyári szám:", Vezerlo::Szoveg, "", Mikor::Szerkesztes, 1),
    };

    shell::TorzsHookok& h = l.hookok;
    h.alapertekek = [this](Torzs& t) -> Status {
        elotoltott_ = false;
        kulcs_nyitva_ = true;
        return t.cursor().replace({{"egysegar", Value(Decimal(0))},
                                   {"menny", Value(Decimal(1))},
                                   {"brutto", Value(Decimal(0))},
                                   {"netto", Value(Decimal(0))},
                                   {"eddigelsz", Value(Decimal(0))},
                                   {"idenelsz", Value(Decimal(0))},
                                   {"tipus", Value(Decimal(kTargyi))},
                                   {"leido", Value(Decimal(5))},
                                   {"lekulcs", Value(Decimal(20))}});
    };
    h.valtozott = [this](Torzs& t, std::string_view m) { szabalyok(t, m); };
    h.elhagyva = [this](Torzs& t, std::string_view m) { return elhagy(t, m); };
    h.ellenorzesek.push_back([](Torzs& t) -> std::optional<shell::Megallas> {
        if (!t.szoveg("leltszam").empty()) return std::nullopt;
        return shell::megallit(t, Ikon::Hiba, kHibasAdat, kUresLeltszam, 0, "leltszam");
    });
    h.kod_letezik = [this](Torzs& t) { return letezik(t); };
    // A new asset's purchase line goes with the asset as one unit: both are saved, or neither.
    h.iras = [this](Torzs& t) -> Status { return beszerzes_sor(t); };
    h.mentes_egyutt = [this](Torzs&) {
        std::vector<table::Cursor*> v;
        if (beszerzes_) v.push_back(&*beszerzes_);
        return v;
    };
    h.mentes_utan = [this](Torzs& t, bool) {
        beszerzes_elenged();
        hiba(t, t.rendez(0));
    };
    h.torles_fuggok = [this](Torzs& t) { return torles_fuggok(t); };
    h.torles_egyutt = [this](Torzs&) { return torlendok(); };
    h.torles_vege = [this](Torzs& t, bool torolve) { torles_vege(t, torolve); };
    h.allapot = [this](Torzs& t) {
        if (t.allapot() == shell::Allapot::Modositas) {
            kulcs_nyitva_ = true;
            elotoltott_ = false;
        } else if (t.allapot() == shell::Allapot::Bongeszes) {
            elotoltott_ = false;
        }
        if (t.szerkeszt()) terv_megjegyez(t);
        elutasitott_.clear();
        engedelyek(t);
    };
    h.rekord = [this](Torzs& t) {
        if (tartozekok_) hiba(t, tartozekok_->mutat(kulcs_of(t.get("leltszam"))));
        if (tartozek_valtozott_) tartozek_valtozott_();
        engedelyek(t);
    };
}

Result<std::unique_ptr<Torzs>> Teszkbe::open(shell::TorzsKornyezet env) {
    const shell::Globals& g = env.g;
    auto tart = nyit(env.mappa, g.hovatt);
    if (!tart) return tart.error();
    auto sor = nyit(env.mappa, g.hovate);
    if (!sor) return sor.error();
    auto part = nyit(env.mappa, g.hovap);
    if (!part) return part.error();
    auto masik = nyit(env.mappa, g.hovat);
    if (!masik) return masik.error();
    tartozekok_ = std::make_unique<Tartozekok>(std::move(*tart));
    teertek_.emplace(std::move(*sor));
    partner_.emplace(std::move(*part));
    (void)partner_->set_order("partazon");
    masik_.emplace(std::move(*masik));
    return Torzs::open(leiras_, std::move(env));
}

void Teszkbe::hiba(Torzs& t, const Status& st) {
    if (!st.ok()) t.prompter().message(Ikon::Hiba, "HIBA!", st.error().message);
}

void Teszkbe::engedelyek(Torzs& t) {
    const bool edit = t.szerkeszt();
    t.engedelyez("lekulcs", edit && kulcs_nyitva_);
    t.engedelyez("leido", edit && t.uj() && elotoltott_);
    t.engedelyez("partnev", edit && szam(t, "partkod").is_zero());
    const bool van = !edit && !t.cursor().eof() && t.cursor().recno() > 0 && t.lista().sorok() > 0;
    t.engedelyez(kKarton, van);
    t.engedelyez(kErtekvaltozas, van && tipus(t) != kKisErteku);
    t.lap_engedelyez(2, !edit);
}

void Teszkbe::szabalyok(Torzs& t, std::string_view m) {
    if (m == "egysegar" || m == "menny") szamol(t);
    else if (m == "tipus") {
        nullaraszamol(t, m);
        szamol(t);
    } else if (m == "uzembedat") nullaraszamol(t, m);
    else if (m == "leido") idobol(t);
    else if (m == "partkod") partner(t);
    engedelyek(t);
}

bool Teszkbe::elhagy(Torzs& t, std::string_view m) {
    bool tovabb = true;
    if (m == "lekulcs") tovabb = nullaraszamol(t, m);
    else if (m == "beszdat" && datum(t, "uzembedat").is_empty() && !datum(t, "beszdat").is_empty()) {
        hiba(t, t.set("uzembedat", Value(datum(t, "beszdat"))));
        tovabb = nullaraszamol(t, m);
    }
    // A change refused by its rule (the date or the life written as the box was left) keeps
    // the focus in its box.
    if (!elutasitott_.empty()) {
        tovabb = tovabb && elutasitott_ != m;
        elutasitott_.clear();
    }
    engedelyek(t);
    return tovabb;
}

void Teszkbe::szamol(Torzs& t) {
    const Decimal brutto = (szam(t, "egysegar") * szam(t, "menny")).round(0);
    const bool kis = tipus(t) == kKisErteku;
    hiba(t, t.cursor().replace({{"brutto", Value(brutto)},
                                {"eddigelsz", Value(kis ? brutto : Decimal(0))},
                                {"netto", Value(kis ? Decimal(0) : brutto)}}));
    kulcs_nyitva_ = !kis;
}

bool Teszkbe::nullaraszamol(Torzs& t, std::string_view mezo) {
    const Terv p = terv_kulcsbol(tipus(t), szam(t, "lekulcs"), datum(t, "uzembedat"));
    table::FieldValues f = {{"leido", Value(p.leido)}, {"lekulcs", Value(p.lekulcs)}, {"nullaradat", Value(p.nullaradat)}};
    if (p.teljes) f.emplace_back("utelszdat", Value(p.utelszdat));
    return terv_ir(t, p, f, mezo);
}

bool Teszkbe::idobol(Torzs& t) {
    const Terv p = terv_idobol(tipus(t), szam(t, "leido"), datum(t, "uzembedat"));
    table::FieldValues f = {{"lekulcs", Value(p.lekulcs)}, {"nullaradat", Value(p.nullaradat)}};
    if (p.teljes) {
        f.emplace_back("leido", Value(p.leido));
        f.emplace_back("utelszdat", Value(p.utelszdat));
    }
    return terv_ir(t, p, f, "leido");
}

void Teszkbe::terv_megjegyez(Torzs& t) {
    terv_bemenet_.clear();
    for (const char* m : {"tipus", "lekulcs", "leido", "uzembedat"}) terv_bemenet_.emplace_back(m, t.get(m));
}

bool Teszkbe::terv_ir(Torzs& t, const Terv& p, const table::FieldValues& f, std::string_view mezo) {
    // One replace writes the whole plan or, when a value does not fit its column, nothing.
    std::optional<std::string> ok = terv_hiba(p, tipus(t), datum(t, "uzembedat"));
    Status st;
    if (!ok) {
        st = t.cursor().replace(f);
        if (st.ok()) {
            terv_megjegyez(t);
            return true;
        }
        ok = st.error().message;
    }
    // Refused: what the plan in the buffer was computed from goes back.
    const Value ertek = t.get(std::string(mezo));
    hiba(t, t.cursor().replace(terv_bemenet_));
    elutasitott_ = std::string(mezo);
    auto szam2 = [](const Value& v) { return v.is_numeric() ? v.as_decimal().to_string(2) : std::string(); };
    std::string mi;
    if (mezo == "lekulcs") mi = "A(z) " + szam2(ertek) + " %-os leírási kulcs";
    else if (mezo == "leido") mi = "A(z) " + szam2(ertek) + " év hasznos élettartam";
    else if (mezo == "tipus") mi = "Az eszköz típusa";
    else mi = "Az üzembe helyezés dátuma";
    std::string szoveg = mi + " nem használható, mert a hozzá tartozó leírási terv nem tárolható: " + *ok + ".";
    if (!st.ok() && t.cursor().field_index("leido") >= 0 &&
        t.cursor().schema().field(t.cursor().field_index("leido")).width < kLeidoSzelesseg)
        szoveg += " A hosszabb hasznos élettartamok helyét az Állományok rendezése (Alapadatok menü) teremti meg az "
                  "eszköztáblában.";
    t.prompter().message(Ikon::Hiba, kHibasAdat, szoveg + " A mező visszakapta korábbi értékét.");
    return false;
}

void Teszkbe::partner(Torzs& t) {
    const Decimal kod = szam(t, "partkod");
    if (kod.is_zero() || !partner_) return;
    Result<bool> talalt = false;
    if (!partner_->order().empty()) talalt = partner_->seek(Value(kod), table::Match::Exact);
    else
        talalt = partner_->locate([&](const table::Record& r) {
            auto v = r.get("partazon");
            return v && v->is_numeric() && v->as_decimal() == kod;
        });
    if (talalt.ok() && *talalt && !partner_->eof()) {
        Value nev = partner_->get("partnev").value_or(Value(std::string()));
        hiba(t, t.set("partnev", Value(table::trimmed_of(nev))));
        return;
    }
    hiba(t, t.set("partkod", Value(Decimal(0))));
    t.prompter().message(Ikon::Figyelmeztetes, "Hiba!", kNemLetezoPartner);
}

Status Teszkbe::elotolt(Torzs& t, const Elotoltes& e) {
    VEXO_TRY(t.uj_tetel());
    elotoltott_ = true;
    kulcs_nyitva_ = false;
    VEXO_TRY(t.cursor().replace({{"beszdat", Value(e.datumy)},
                                 {"uzembedat", Value(e.datumy)},
                                 {"lekulcs", Value(Decimal(0))},
                                 {"egysegar", Value(e.netto1y)},
                                 {"brutto", Value(e.netto1y)},
                                 {"netto", Value(e.netto1y)},
                                 {"megnev", Value(e.szovegy)},
                                 {"bizszam", Value(e.bizszamy)},
                                 {"partkod", Value(e.cegkody)}}));
    nullaraszamol(t, "uzembedat");
    partner(t);
    VEXO_TRY(t.set("partnev", Value(e.cegnevy)));
    engedelyek(t);
    t.frissit();
    return {};
}

Result<bool> Teszkbe::letezik(Torzs& t) {
    if (!masik_) return false;
    auto r = rekordjai(*masik_, kulcs_of(t.get("leltszam")));
    if (!r) return r.error();
    return !r->empty();
}

Status Teszkbe::beszerzes_sor(Torzs& t) {
    beszerzes_elenged();
    if (!t.uj()) return {};
    // In a buffered cursor of its own, which the frame writes with the asset.
    auto c = nyit(t.env().mappa, t.g().hovate);
    if (!c) return c.error();
    VEXO_TRY(c->set_buffering(Buffering::TableOptimistic));
    Sor s;
    s.datum = datum(t, "beszdat");
    s.megnev = kBeszerzes;
    s.brutto = s.obrutto = szam(t, "brutto");
    s.ecs = s.oecs = szam(t, "eddigelsz");
    s.netto = s.brutto - s.ecs;
    VEXO_TRY(c->append(uj_sor_mezoi(kulcs_of(t.get("leltszam")), s)));
    beszerzes_.emplace(std::move(*c));
    return {};
}

void Teszkbe::beszerzes_elenged() {
    if (!beszerzes_) return;
    beszerzes_->revert();
    beszerzes_.reset();
}

Status Teszkbe::torles_fuggok(Torzs& t) {
    torlendo_.clear();
    const std::string szam = kulcs_of(t.get("leltszam"));
    // The accessories and the lines are deleted in buffered cursors of their own: the frame
    // writes them with the asset's deletion as one unit, so a kill or a full disk leaves the
    // asset with all its rows or with none.
    std::vector<std::unique_ptr<table::Cursor>> nyitott;
    auto elenged = [&] {
        for (auto& c : nyitott) {
            c->revert();
            c->unlock_all();
        }
    };
    for (const std::string* tabla : {&t.g().hovatt, &t.g().hovate}) {
        auto c = nyit(t.env().mappa, *tabla);
        if (!c) {
            elenged();
            return c.error();
        }
        nyitott.push_back(std::make_unique<table::Cursor>(std::move(*c)));
        table::Cursor& cur = *nyitott.back();
        Status st = cur.set_buffering(Buffering::TableOptimistic);
        if (!st.ok()) {
            elenged();
            return st;
        }
        auto recs = rekordjai(cur, szam);
        if (!recs) {
            elenged();
            return recs.error();
        }
        // Every row locked first: one another user holds stops the deletion before anything goes.
        for (uint32_t r : *recs) {
            if (auto lk = cur.lock_record(r); !lk.ok()) {
                elenged();
                if (lk.error().kind != ErrorKind::Locked) return lk;
                return Error(ErrorKind::Locked, "A(z) " + szam + " leltári számú eszköz tartozékait vagy "
                                                "értékváltozásait jelenleg más használja, ezért az eszköz most nem törölhető.");
            }
        }
        for (uint32_t r : *recs) {
            st = cur.go_to(r);
            if (st.ok()) st = cur.delete_record();
            if (!st.ok()) {
                elenged();
                return Error(st.error().kind, "A törlés nem sikerült, semmi sem törlődött: " + st.error().message);
            }
        }
    }
    torlendo_ = std::move(nyitott);
    return {};
}

std::vector<table::Cursor*> Teszkbe::torlendok() {
    std::vector<table::Cursor*> v;
    for (auto& c : torlendo_) v.push_back(c.get());
    return v;
}

void Teszkbe::torles_vege(Torzs& t, bool torolve) {
    // The asset's deletion refused: nothing of its rows was written, their buffers go back.
    for (auto& c : torlendo_) {
        if (!torolve) c->revert();
        c->unlock_all();
    }
    torlendo_.clear();
}

void Teszkbe::ertekvaltozasok(Torzs& t) {
    if (t.szerkeszt() || t.cursor().eof() || tipus(t) == kKisErteku) return;
    const shell::FormRegistry* urlapok = t.env().urlapok;
    if (!urlapok || !urlapok->open("teertkez", {Value(kulcs_of(t.get("leltszam")))}))
        t.prompter().message(Ikon::Informacio, "Figyelem!", shell::kNotAvailable);
    hiba(t, t.ujraolvas());
}

void Teszkbe::partner_valaszt(Torzs& t) {
    if (!t.szerkeszt()) return;
    const shell::FormRegistry* urlapok = t.env().urlapok;
    std::optional<Value> r = urlapok ? urlapok->open("partkiv") : std::nullopt;
    if (!r) {
        t.prompter().message(Ikon::Informacio, "Figyelem!", shell::kNotAvailable);
        return;
    }
    auto src = t.forras("partkod");
    if (!src) return hiba(t, src.error());
    hiba(t, (*src)->set(Value(table::decimal_of(*r))));
}

Result<table::Cursor> Teszkbe::karton_masolat(Torzs& t) {
    auto temp = table::create_temp(t.env().mappa.string(), {{"resz", 'N', 1, 0},
                                                           {"tleltszam", 'C', 10, 0},
                                                           {"megnev", 'C', 50, 0},
                                                           {"menny", 'N', 9, 0},
                                                           {"datum", 'D', 8, 0},
                                                           {"brutto", 'N', 14, 0},
                                                           {"ecs", 'N', 14, 0},
                                                           {"obrutto", 'N', 14, 0},
                                                           {"oecs", 'N', 14, 0},
                                                           {"netto", 'N', 14, 0}});
    if (!temp) return temp.error();
    const std::string sz = kulcs_of(t.get("leltszam"));
    VEXO_TRY(tartozekok_->mutat(sz));
    for (int i = 0; i < tartozekok_->sorok(); ++i)
        VEXO_TRY(temp->append({{"resz", Value(Decimal(1))},
                               {"tleltszam", tartozekok_->cella(i, 0)},
                               {"megnev", tartozekok_->cella(i, 1)},
                               {"menny", tartozekok_->cella(i, 2)}}));
    auto s = sorok(*teertek_, sz);
    if (!s) return s.error();
    for (const Sor& x : *s)
        VEXO_TRY(temp->append({{"resz", Value(Decimal(2))},
                               {"megnev", Value(x.megnev)},
                               {"datum", Value(x.datum)},
                               {"brutto", Value(x.brutto)},
                               {"ecs", Value(x.ecs)},
                               {"obrutto", Value(x.obrutto)},
                               {"oecs", Value(x.oecs)},
                               {"netto", Value(x.netto)}}));
    return temp;
}

Status Teszkbe::karton(Torzs& t, const report::PrintJob& job) {
    if (t.szerkeszt() || t.cursor().eof() || !masik_) return {};
    auto temp = karton_masolat(t);
    if (!temp) return temp.error();
    VEXO_TRY(masik_->go_to(t.cursor().recno()));
    tableexpr::CursorSource eszkoz(*masik_);
    return nyomtat(t.env().nyomtatasi_mintak, "tekarton", *temp, t.g(), job, {{"eszkoz", &eszkoz}});
}

}  // namespace vexo::assets
