#include "cashbook/konyvbe2.h"

#include "cashbook/mgfordfel.h"
#include "cashbook/szlalike_kiegy.h"

#include "platform/core/path.h"
#include "platform/table/fields.h"
#include "platform/table/unit.h"
#include "shell/fields.h"
#include "shell/helpers.h"
#include "shell/rendezjel.h"

namespace vexo::cashbook {

namespace {

using shell::Ikon;
using table::Cursor;
using table::OpenMode;

// The unpaid invoice a settlement pays, as it was when it was loaded.
struct Szamla {
    uint32_t recno = 0;
    Cursor kurzor;  // on the invoice, in a row buffer: a change by another user is found at write-back
    Sorok sorok;
    Osszeg ossz;
    table::FieldValues mezok;
    std::string kep;  // its record's bytes, to put back when its settlement is taken back
    Value get(const char* n) const { return mezo_erteke(mezok, n); }
};

// A settlement stored with its entry: what taking it back needs.
struct Kiegyenlitve {
    uint32_t szamla = 0;   // the invoice's record
    uint32_t rekord = 0;   // the settled-invoice record
    std::string kep;       // the invoice's record as it was loaded
};

// The settlement's changes besides the entry, buffered and not yet written: the invoice deleted
// (paid in full) or reduced to what is left, in its own cursor; the settled-invoice record
// appended in the cursor returned.
Result<Cursor> kiegyenlites_elokeszit(TetelTablak& t, Szamla& sz, const Kiegyenlites& kieg, const Tetel& e,
                                      const Penztar& hely, Date datum) {
    if (!t.kszamlak) return Error(ErrorKind::NotFound, "A kiegyenlített számlák táblája nincs megnyitva");
    Cursor& c = sz.kurzor;
    if (kieg.teljes) {
        VEXO_TRY(c.delete_record());
    } else {
        table::FieldValues v = sor_mezok(kieg.maradek);
        v.emplace_back("nettossz", Value(kieg.maradek_ossz.netto));
        v.emplace_back("afaossz", Value(kieg.maradek_ossz.afa));
        v.emplace_back("bruttossz", Value(kieg.maradek_ossz.brutto));
        VEXO_TRY(c.replace(v));
    }
    table::FieldValues ks = {{"afaesed", Value(datum)},          {"penzkod", Value(hely.kod)},
                             {"nettossz", Value(e.nettossz)},   {"afaossz", Value(e.afaossz)},
                             {"bruttossz", Value(e.bruttossz)}};
    for (const char* f : {"datum", "telj", "kelt", "puafas", "t_afadat", "bizszam", "cegkod", "cegnev", "szoveg", "gyujto",
                          "bevet"})
        ks.emplace_back(f, sz.get(f));
    auto sorok = sor_mezok(kieg.kifizetett);
    ks.insert(ks.end(), sorok.begin(), sorok.end());
    table::FieldValues letezo;
    for (auto& [f, v] : ks)
        if (t.kszamlak->field_index(f) >= 0 && !v.is_null()) letezo.emplace_back(f, v);
    auto k = t.kszamlak->again();
    if (!k) return k.error();
    VEXO_TRY(k->set_buffering(table::Buffering::TableOptimistic));
    VEXO_TRY(k->append(letezo));
    return std::move(*k);
}

// Takes a stored entry back (marked deleted) and with it the settlement stored in its unit
// (`k`): the settled-invoice record marked deleted, the invoice as it was loaded. Again one
// unit, so that a run killed meanwhile leaves the settlement whole or none of it.
Status tetel_vissza(TetelTablak& t, uint32_t rec, const Kiegyenlitve* k) {
    auto v = t.vexo1->again();
    if (!v) return v.error();
    VEXO_TRY(v->set_buffering(table::Buffering::TableOptimistic));
    VEXO_TRY(v->go_to(rec));
    VEXO_TRY(v->delete_record());
    if (!k) return v->write_back();
    auto ks = t.kszamlak->again();
    if (!ks) return ks.error();
    auto sz = t.szamlak->again();
    if (!sz) return sz.error();
    sz->set_show_deleted(true);
    for (Cursor* c : {&*ks, &*sz}) VEXO_TRY(c->set_buffering(table::Buffering::TableOptimistic));
    VEXO_TRY(ks->go_to(k->rekord));
    VEXO_TRY(ks->delete_record());
    VEXO_TRY(szamla_visszaallit(*sz, k->szamla, k->kep));
    return table::write_back_all({&*v, &*ks, &*sz});
}

class Konyvbe2 : public Valtozat {
public:
    std::string felirat(const TetelUrlap& u) const override {
        return "Könyvelés - " + shell::estr(u.szam("sorszam")) + ". tétel";
    }
    bool kiegyenlites_gomb() const override { return true; }
    bool uj_tetel() const override { return true; }
    bool osa_gomb() const override { return true; }
    bool egyenlegek() const override { return true; }
    bool bizszam_keres() const override { return true; }

    void datum_utan(TetelUrlap& u) override {
        Date d = u.datum("datum");
        if (!u.kiegyenlites()) {
            if (u.szam("bruttossz").is_zero()) u.afaesed_beir(d);
            return;
        }
        Date sz = szamla_ ? table::date_of(szamla_->get("afaesed")) : Date();
        if (sz.is_empty() || (u.logikai("bevet") && d < sz)) u.afaesed_beir(d);
        else u.afaesed_beir(sz);
    }
    void afaesed_utan(TetelUrlap& u) override {
        if (u.kiegyenlites()) return;
        Date a = u.datum("afaesed");
        u.t_afadat_beir(a.is_empty() ? u.datum("datum") : a);
    }
    void bezar(TetelUrlap& u) override { u.g().mgft.clear(); }

    Status nyit(TetelUrlap& u);
    void kiegyenlites_be(TetelUrlap& u, uint32_t rec) override;
    bool ment(TetelUrlap& u) override;

private:
    Status kezdet_olvas(TetelUrlap& u);
    void kovetkezo(TetelUrlap& u, const table::FieldValues& masolat);
    bool visszavon(TetelUrlap& u, const Error& e, const table::FieldValues& masolat,
                   std::vector<std::function<void()>>& vissza);
    void eszkoz_kerdesek(TetelUrlap& u, const Tetel& t, const table::FieldValues& masolat);

    Kezdet kezdet_;
    std::optional<Szamla> szamla_;
};

Status Konyvbe2::kezdet_olvas(TetelUrlap& u) {
    auto k = kezdet(*u.tablak().vexo1, u.penztarak(), shell::rendezes_kell(u.g().ktar));
    if (!k) return k.error();
    kezdet_ = *k;
    shell::Globals& g = u.g();
    g.gok = kezdet_.futo.go;
    g.gafabex = kezdet_.futo.gafabe;
    g.gafavix = kezdet_.futo.gafavi;
    g.pey = kezdet_.futo.penzegyenl;
    g.bey = kezdet_.futo.bankegyenl;
    return {};
}

Status Konyvbe2::nyit(TetelUrlap& u) {
    VEXO_TRY(kezdet_olvas(u));
    shell::Globals& g = u.g();
    Date start = kezdet_.datum;
    if (!kezdet_.van_tetel || start.is_empty()) start = Date::from_ymd(g.ev, 1, 1).value_or(Date());
    VEXO_TRY(u.tablak().vexo->append_blank());
    u.kezdo_penztar();
    (void)u.mezo_be(sormezo("afakod", 1), Value(Decimal(alap_afakod(g.ev))));
    (void)u.mezo_be("t_afaelter", Value(false));
    (void)u.mezo_be("t_afaossz", Value(Decimal(0)));
    (void)u.mezo_be("sorszam", Value(Decimal(kezdet_.sorszam)));
    u.cegkod_beir(Decimal(0), false);
    u.datum_beir(start);
    (void)u.mezo_be("penzegyenl", Value(g.pey));
    (void)u.mezo_be("bankegyenl", Value(g.bey));
    u.sorok_alaphelyzet();
    u.osszesit();
    return {};
}

void Konyvbe2::kiegyenlites_be(TetelUrlap& u, uint32_t rec) {
    if (rec == 0) {
        u.kiegyenlites_mod(false);
        szamla_.reset();
        for (int n = kSorok; n >= 1; --n) u.rovat_beir(n, "", false);
        u.eredet_torol();
        u.fokusz_kell(Fokusz::Datum);
        return;
    }
    TetelTablak& t = u.tablak();
    if (!t.szamlak) return;
    auto c = t.szamlak->again();
    Status st = c ? c->set_buffering(table::Buffering::RowOptimistic) : Status(c.error());
    if (st.ok()) st = c->go_to(rec);
    if (st.ok() && (c->eof() || c->deleted())) st = Error(ErrorKind::Conflict, "a számla időközben törlődött");
    if (!st.ok()) {
        u.adathiba(st.error());
        u.fokusz_kell(Fokusz::Datum);
        return;
    }
    auto kep = szamla_kep(*c, rec);
    if (!kep) {
        u.adathiba(kep.error());
        u.fokusz_kell(Fokusz::Datum);
        return;
    }
    Szamla sz{rec, std::move(*c), {}, {}, {}, std::move(*kep)};
    sz.mezok = minden_mezo(sz.kurzor);
    for (int n = 1; n <= kSorok; ++n) {
        Sor& s = sz.sorok[size_t(n - 1)];
        s.rovat = shell::text::trim(sz.get(sormezo("rovat", n).c_str()).is_text() ? sz.get(sormezo("rovat", n).c_str()).text() : "");
        s.oszlop = int(table::decimal_of(sz.get(sormezo("oszlop", n).c_str())).to_int64().value_or(0));
        s.afakod = int(table::decimal_of(sz.get(sormezo("afakod", n).c_str())).to_int64().value_or(0));
        s.netto = table::decimal_of(sz.get(sormezo("netto", n).c_str()));
        s.afa = table::decimal_of(sz.get(sormezo("afa", n).c_str()));
    }
    sz.ossz = {table::decimal_of(sz.get("nettossz")), table::decimal_of(sz.get("afaossz")),
               table::decimal_of(sz.get("bruttossz"))};
    szamla_ = std::move(sz);
    const Szamla& s = *szamla_;
    auto text = [&](const char* n) { return table::trimmed_of(s.get(n)); };
    auto logical = [&](const char* n) { return table::bool_of(s.get(n)); };

    u.kiegyenlites_mod(true);
    u.datum_beir(table::date_of(s.get("datum")));
    Date esed = table::date_of(s.get("afaesed")), d = u.datum("datum");
    if (logical("bevet") || esed.is_empty()) u.afaesed_beir(esed.is_empty() ? d : std::min(esed, d));
    else u.afaesed_beir(esed);
    (void)u.mezo_be("cegnev", Value(text("cegnev")));
    u.cegkod_beir(table::decimal_of(s.get("cegkod")), false);
    (void)u.mezo_be("bizszam", Value(text("bizszam")));
    (void)u.mezo_be("szoveg", Value(text("szoveg")));
    (void)u.mezo_be("penzkod", Value(text("penzkod")));
    u.gyujto_beir(text("gyujto"), false);
    u.eredet_torol();
    int k = 1;
    for (int i = 1; i <= kSorok; ++i) {
        const Sor& l = s.sorok[size_t(i - 1)];
        if (l.rovat.empty()) continue;
        u.rovat_beir(k, l.rovat, false);
        u.afakod_beir(k, l.afakod);
        u.netto_beir(k, l.netto);
        u.afa_beir(k, l.afa);
        u.eredet()[size_t(k - 1)] = i - 1;
        ++k;
    }
    for (int n = 1; n <= kSorok; ++n) u.kovetkezo_sor(n);
    for (const char* f : {"korrekcio", "ebizszam", "ekelte", "etelj", "eafa", "enetto"}) (void)u.mezo_be(f, s.get(f));
    u.penzkod_beir(text("penzkod"), false);
    for (const char* f : {"t_afaelter", "t_afaossz", "t_afadat", "vegszamla", "vegsznetto", "vegszafa"})
        (void)u.mezo_be(f, s.get(f));
    u.osszesit();
    u.ment_gomb_be(true);
    if (logical("t_afaelter") && u.reszletek().t_afa) u.reszletek_mod().t_afaosszeg = true;
    u.fokusz_kell(Fokusz::Datum);
}

void Konyvbe2::kovetkezo(TetelUrlap& u, const table::FieldValues& masolat) {
    TetelTablak& t = u.tablak();
    shell::Globals& g = u.g();
    u.kiegyenlites_mod(false);
    szamla_.reset();
    u.eredet_torol();
    if (!t.vexo->append_blank().ok() || !t.vexo->replace(masolat).ok()) return;
    if (auto st = kezdet_olvas(u); !st.ok()) u.prompter().message(Ikon::Figyelmeztetes, "Könyvelés", st.error().message);
    for (const char* f : {"nettossz", "afaossz", "bruttossz"}) (void)u.mezo_be(f, Value(Decimal(0)));
    (void)u.mezo_be("penzegyenl", Value(g.pey));
    (void)u.mezo_be("bankegyenl", Value(g.bey));
    (void)u.mezo_be("t_afadat", Value(u.datum("afaesed")));
    u.kovetkezo_megtart();
    (void)u.mezo_be("sorszam", Value(Decimal(kezdet_.sorszam)));
    for (int n = 1; n < kSorok; ++n) u.kovetkezo_sor(n);
    u.osszesit();
    u.ment_gomb_be(false);
    u.fokusz_kell(Fokusz::Datum);
    u.alap_rogzit();
}

bool Konyvbe2::visszavon(TetelUrlap& u, const Error& e, const table::FieldValues& masolat,
                         std::vector<std::function<void()>>& vissza) {
    for (auto it = vissza.rbegin(); it != vissza.rend(); ++it) (*it)();
    u.adathiba(e);
    // The entry stays in the form for another try, in normal mode.
    TetelTablak& t = u.tablak();
    u.kiegyenlites_mod(false);
    szamla_.reset();
    u.eredet_torol();
    if (t.vexo->append_blank().ok()) (void)t.vexo->replace(masolat);
    (void)kezdet_olvas(u);
    (void)u.mezo_be("sorszam", Value(Decimal(kezdet_.sorszam)));
    u.osszesit();
    return false;
}

bool Konyvbe2::ment(TetelUrlap& u) {
    shell::Globals& g = u.g();
    shell::Prompter& p = u.prompter();
    TetelTablak& t = u.tablak();
    if (!u.ellenoriz(1)) return false;

    std::optional<Kiegyenlites> kieg;
    if (u.kiegyenlites() && szamla_) {
        Tetel e = u.tetel();
        auto k = kiegyenlit(szamla_->sorok, szamla_->ossz, e.sorok, {e.nettossz, e.afaossz, e.bruttossz}, u.eredet());
        if (!k) {
            p.message(Ikon::Figyelmeztetes, "Hiba!", k.error().message);
            u.fokusz_kell(Fokusz::Brutto, 1);
            return false;
        }
        kieg = std::move(*k);
    }
    const Penztar* desk = u.penztar_most();
    if (!desk) {
        p.message(Ikon::Figyelmeztetes, "Hiba!", "Nem létező pénzforgalmi hely!");
        u.fokusz_kell(Fokusz::Penzkod);
        return false;
    }
    Penztar hely = *desk;
    u.penztar_adat(&hely);
    u.ures_sorok_urit(2);
    (void)u.mezo_be("telj", Value(u.datum("afaesed")));

    // The entry and then its desk's balance and the other tables: a run that dies in between
    // leaves its file, which the next look at the mark turns into the mark.
    auto felbe = shell::MentesJel::kezd(g.ktar);
    if (!felbe) {
        u.adathiba(felbe.error());
        return false;
    }

    // The entry, with its totals and its number, under the append lock; in settlement mode the
    // invoice's change and the settled-invoice record with it, as one unit of the engine: a run
    // killed or failing half-way leaves the book and the invoices both as they were or both
    // written, for whatever opens any of those tables next.
    Cursor& vexo = *t.vexo;
    Tetel e = u.tetel();
    Penztarak asztalok = u.penztarak();
    auto f = Folytato::kezd(vexo, *t.vexo1, asztalok, g.ktar, &kezdet_);
    Status st = f ? (*f)->hozzaad(e) : Status(f.error());
    std::optional<Cursor> ksz;
    std::optional<Kiegyenlitve> kiegyenlitve;
    if (st.ok() && kieg) {
        auto k = kiegyenlites_elokeszit(t, *szamla_, *kieg, e, hely, u.datum("datum"));
        if (k) {
            ksz = std::move(*k);
            kiegyenlitve = Kiegyenlitve{szamla_->recno, 0, szamla_->kep};
        } else {
            st = k.error();
        }
    }
    // The received online invoice it books, marked booked in the same unit: a kill leaves the
    // entry and the mark both written or neither, so an invoice is never offered again once
    // booked, nor marked without its entry.
    Cursor* osa = nullptr;
    if (st.ok()) {
        auto jel = u.osa_jelol();
        if (jel) osa = *jel;
        else st = jel.error();
    }
    if (st.ok()) {
        std::vector<Cursor*> egyutt;
        if (kiegyenlitve) egyutt = {&*ksz, &szamla_->kurzor};
        if (osa) egyutt.push_back(osa);
        st = (*f)->ir(egyutt);
    }
    u.osa_vege();
    if (!st.ok()) {
        // Nothing of it is written: the invoice's change goes, the entry stays in the form.
        if (szamla_) szamla_->kurzor.revert();
        const Error& h = st.error();
        if (kiegyenlitve && h.kind != ErrorKind::Conflict && h.kind != ErrorKind::Locked)
            p.message(Ikon::Figyelmeztetes, "Adathiba",
                      shell::mentes_hiba("A tétel és a számla kiegyenlítése", h,
                                         {file_name_of(vexo.path()), file_name_of(ksz->path()),
                                          file_name_of(szamla_->kurzor.path())}));
        else u.adathiba(h);
        return false;
    }
    const Futo& futo = (*f)->futo();
    int64_t sorszam = (*f)->sorszam() - 1;
    uint32_t rec = vexo.recno();
    g.gok = futo.go;
    g.gafabex = futo.gafabe;
    g.gafavix = futo.gafavi;
    g.pey = futo.penzegyenl;
    g.bey = futo.bankegyenl;
    table::FieldValues masolat = minden_mezo(vexo);

    // The writes that follow; a failure undoes those before it, and last the entry (with its
    // settlement, again as one unit).
    std::vector<std::function<void()>> vissza;
    if (kiegyenlitve) kiegyenlitve->rekord = ksz->recno();
    vissza.push_back([&t, &p, rec, k = kiegyenlitve] {
        if (Status v = tetel_vissza(t, rec, k ? &*k : nullptr); !v.ok())
            p.message(Ikon::Figyelmeztetes, "Adathiba",
                      std::string(k ? "A tétel és a számla kiegyenlítése" : "A tétel") +
                          " mentve maradt, nem vonható vissza: " + v.error().message);
    });
    // The online invoice's mark, written with the entry, goes back with it.
    if (osa)
        if (auto v = u.osa_vissza()) vissza.push_back(std::move(v));
    if (konyvbe2_mentes_teszt) konyvbe2_mentes_teszt();
    Decimal valtozas = egyenleg_valtozas(e);
    if (Status m = egyenleg_mozgat(*t.penztar, hely.recno, valtozas); !m.ok())
        return visszavon(u, m.error(), masolat, vissza);
    Cursor* pb = &*t.penztar;
    uint32_t prec = hely.recno;
    vissza.push_back([pb, prec, valtozas] { (void)egyenleg_mozgat(*pb, prec, -valtozas); });

    // The agricultural quantities of the lines.
    for (int n = 1; n <= kSorok; ++n) {
        auto m = u.mezogazdasagi_tetel(n, sorszam, u.datum("datum"));
        if (!m) return visszavon(u, m.error(), masolat, vissza);
        if (*m) {
            Cursor* mg = &*t.mgnyil;
            uint32_t mrec = **m;
            vissza.push_back([mg, mrec] {
                if (mg->go_to(mrec).ok()) (void)mg->delete_record();
            });
        }
    }

    felbe->kesz();

    // Reverse-charge VAT, then the next entry, then the fixed assets.
    if (!u.kiegyenlites()) u.forditott_afa(e, "fordafa", rec);
    kovetkezo(u, masolat);
    if (u.penztarak().sorok().size() > 2 && u.parbeszedek().egyenleg_jelzes) {
        if (t.penztar->go_to(hely.recno).ok()) {
            auto v = t.penztar->get("egyenleg");
            Decimal egy = v ? table::decimal_of(*v) : Decimal(0);
            u.parbeszedek().egyenleg_jelzes(hely.nev + " : " + egy.round(0).to_string(0) + " Ft");
        }
    }
    eszkoz_kerdesek(u, e, masolat);
    return false;
}

void Konyvbe2::eszkoz_kerdesek(TetelUrlap& u, const Tetel& e, const table::FieldValues& masolat) {
    auto get = [&](const char* n) { return mezo_erteke(masolat, n); };
    auto text = [&](const char* n) { return table::trimmed_of(get(n)); };
    const std::string& rovat1y = e.sorok[0].rovat;
    Value datumy = get("datum"), netto1y = Value(e.sorok[0].netto), szovegy = Value(text("szoveg")),
          bizszamy = Value(text("bizszam")), cegkody = get("cegkod"), cegnevy = Value(text("cegnev"));
    const TetelBeallitas& b = u.beallitas();
    auto benne = [&](const std::array<std::string, 4>& r) {
        return tartomanyban(rovat1y, r[0], r[1]) || tartomanyban(rovat1y, r[2], r[3]);
    };
    shell::Prompter& p = u.prompter();
    if (benne(b.terov) &&
        p.question(Ikon::Kerdes, "Tárgyi eszköz beszerzés",
                   "Ön tárgyieszköz beszerzést könyvelt. Kívánja felvinni az eszközt a nyilvántartásba?", true))
        (void)u.megnyit("teszkbe", {Value(true), datumy, netto1y, szovegy, bizszamy, cegkody, cegnevy});
    if (benne(b.tevrov) &&
        p.question(Ikon::Kerdes, "Tárgyi eszköz értékváltozás",
                   "Ön tárgyieszköz értékváltozást könyvelt. Kívánja felvinni az eszköznyilvántartásba is?", true))
        (void)u.megnyit("tertval2", {datumy, szovegy, netto1y});
    if (benne(b.teert) &&
        p.question(Ikon::Kerdes, "Tárgyi eszköz értékesítés",
                   "Ön tárgyieszköz értékesítést könyvelt. Kívánja elszámolni a nettó értéket értékcsökkenésként?", true))
        (void)u.megnyit("tertval3", {datumy, szovegy});
}

Status tablak_nyit(const shell::Globals& g, TetelTablak& t) {
    auto vexo = Cursor::open(g.hova, OpenMode::Shared);
    if (!vexo) return Error(vexo.error().kind, "A pénztárkönyv nem nyitható meg: " + vexo.error().message);
    VEXO_TRY(vexo->set_buffering(table::Buffering::TableOptimistic));
    auto vexo1 = vexo->again();
    if (!vexo1) return vexo1.error();
    t.vexo = std::move(*vexo);
    t.vexo1 = std::move(*vexo1);
    VEXO_TRY(alaptablak_nyit(g, t));
    auto valaszthato = [](const std::string& path, std::optional<Cursor>& out) -> Status {
        if (!exists_nocase(path)) return {};
        auto c = Cursor::open(path, OpenMode::Shared);
        if (!c) return Error(c.error().kind, "A(z) " + file_name_of(path) + " tábla nem nyitható meg: " + c.error().message);
        out = std::move(*c);
        return {};
    };
    VEXO_TRY(valaszthato(g.hovas, t.szamlak));
    VEXO_TRY(valaszthato(g.hovaks, t.kszamlak));
    VEXO_TRY(valaszthato(g.ktar + "/mgnyil.dbf", t.mgnyil));
    return valaszthato(g.ktar + "/osaszal.dbf", t.osaszal);
}

}  // namespace

Result<std::unique_ptr<TetelUrlap>> konyvbe2_modell(shell::Globals& g, shell::Prompter& p,
                                                    const shell::FormRegistry& forms, Parbeszedek parbeszedek) {
    // A settlement from the invoice list that an earlier version's run left half-way in its own
    // journal is finished or rolled back before the form settles or continues the book.
    helyreall_es_jelez(g.ktar, p);
    TetelTablak t;
    VEXO_TRY(tablak_nyit(g, t));
    mgft_letrehoz(g.mgft);
    g.gok = {};
    g.gafabex = g.gafavix = g.pey = g.bey = Decimal(0);
    g.bizkeres = 0;
    return uj_urlap(g, p, forms, std::move(t), std::make_unique<Konyvbe2>(), std::move(parbeszedek));
}

}  // namespace vexo::cashbook
