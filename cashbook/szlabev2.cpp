#include "cashbook/szlabev2.h"

#include "cashbook/mgfordfel.h"
#include "platform/core/path.h"
#include "platform/table/unit.h"
#include "shell/fields.h"
#include "shell/helpers.h"

namespace vexo::cashbook {

namespace {

using shell::Ikon;
using table::Cursor;
using table::OpenMode;

const char* const kBevetel = "BEVÉTEL";

Status nyit(const std::string& path, std::optional<Cursor>& out) {
    auto c = Cursor::open(path, OpenMode::Shared);
    if (!c) return Error(c.error().kind, "A(z) " + file_name_of(path) + " tábla nem nyitható meg: " + c.error().message);
    out = std::move(*c);
    return {};
}

class Szlabev2 : public SzamlaValtozat {
public:
    using SzamlaValtozat::SzamlaValtozat;
    // As the cash-book entry's window: the number of the invoice being entered.
    std::string felirat(const TetelUrlap& u) const override {
        return "Könyvelés - " + shell::estr(u.szam("sorszam")) + ". tétel";
    }
    bool uj_tetel() const override { return true; }
    bool osa_gomb() const override { return true; }
    Fokusz osa_fokusz() const override { return Fokusz::Bizszam; }
    void osa_datumok(TetelUrlap& u, const Date& kelt, const Date& telj, const Date& fizhat) override {
        u.kelt_beir(kelt);
        u.telj_beir(telj);
        u.datum_beir(fizhat);
        (void)u.mezo_be("afaesed", Value(u.g().puafasx ? Date() : telj));
    }
    void bezar(TetelUrlap& u) override { u.g().mgft.clear(); }

    Status nyit(TetelUrlap& u);
    bool ment(TetelUrlap& u) override;

private:
    void kovetkezo(TetelUrlap& u, const table::FieldValues& masolat, int64_t sorszam);
};

Status Szlabev2::nyit(TetelUrlap& u) {
    shell::Globals& g = u.g();
    auto utolso = utolso_szamla(*u.tablak().vexo1);
    if (!utolso) return utolso.error();
    int64_t sorszam = utolso->van_elo ? utolso->sorszam + 1 : 1;
    Date start = utolso->van_elo ? utolso->datum : Date();
    if (!utolso->van_rekord) start = Date::from_ymd(g.ev, 1, 1).value_or(Date());
    VEXO_TRY(u.tablak().vexo->append_blank());
    if (g.puafasx && penzforgalmi_afa(g.ev)) (void)u.mezo_be("puafas", Value(true));
    u.kezdo_penztar();
    (void)u.mezo_be(sormezo("afakod", 1), Value(Decimal(alap_afakod(g.ev))));
    (void)u.mezo_be("t_afaelter", Value(false));
    (void)u.mezo_be("t_afaossz", Value(Decimal(0)));
    (void)u.mezo_be("sorszam", Value(Decimal(sorszam)));
    u.cegkod_beir(Decimal(0), false);
    u.datum_beir(start);
    u.kelt_beir(start);
    u.telj_beir(start);
    u.sorok_alaphelyzet();
    u.osszesit();
    return {};
}

bool Szlabev2::ment(TetelUrlap& u) {
    TetelTablak& t = u.tablak();
    if (!u.ellenoriz(3)) return false;
    u.ures_sorok_urit(1);

    // The number after the last stored invoice, taken while nobody else appends, so that two
    // users storing at once do not give their invoices one number.
    Cursor& vexo = *t.vexo;
    int64_t sorszam = 1;
    Status st = vexo.lock_append();
    if (st.ok()) {
        auto utolso = utolso_szamla(*t.vexo1);
        if (!utolso) st = utolso.error();
        else if (utolso->van_elo) sorszam = utolso->sorszam + 1;
        if (st.ok()) st = u.mezo_be("sorszam", Value(Decimal(sorszam)));
        // The received online invoice it books, marked booked with it as one unit: both are
        // written, or neither.
        Cursor* osa = nullptr;
        if (st.ok()) {
            auto jel = u.osa_jelol();
            if (jel) osa = *jel;
            else st = jel.error();
        }
        if (st.ok()) st = osa ? table::write_back_all({&vexo, osa}) : vexo.write_back();
        u.osa_vege();
        vexo.unlock_append();
    }
    if (!st.ok()) {
        u.adathiba(st.error());
        return false;
    }
    uint32_t rec = vexo.recno();
    Tetel e = u.tetel();
    Date telj = u.datum("telj");

    // The follow-ups, in this order: the agricultural items, the reverse-charge VAT. The invoice
    // is stored; a follow-up that fails is told.
    for (int n = 1; n <= kSorok; ++n) {
        auto m = u.mezogazdasagi_tetel(n, sorszam, telj);
        if (!m) u.prompter().message(Ikon::Figyelmeztetes, "Adathiba", m.error().message);
    }
    u.forditott_afa(e, "fordafasz", rec);
    (void)vexo.go_to(rec);
    kovetkezo(u, minden_mezo(vexo), sorszam);
    return false;
}

void Szlabev2::kovetkezo(TetelUrlap& u, const table::FieldValues& masolat, int64_t sorszam) {
    TetelTablak& t = u.tablak();
    if (!t.vexo->append_blank().ok() || !t.vexo->replace(masolat).ok()) return;
    for (const char* f : {"nettossz", "afaossz", "bruttossz"}) (void)u.mezo_be(f, Value(Decimal(0)));
    (void)u.mezo_be("t_afadat", Value(u.datum("telj")));
    u.kovetkezo_megtart();
    (void)u.mezo_be("sorszam", Value(Decimal(sorszam + 1)));
    if (u.logikai("puafas") && penzforgalmi_afa(u.g().ev)) (void)u.mezo_be("afaesed", Value(Date()));
    for (int n = 1; n < kSorok; ++n) u.kovetkezo_sor(n);
    u.osszesit();
    u.ment_gomb_be(false);
    u.fokusz_kell(Fokusz::Kelt);
    u.alap_rogzit();
}

}  // namespace

SzamlaValtozat::SzamlaValtozat(const table::Cursor& conf)
    : abnap_(shell::field_int(conf, "abnap")), abnap08_(shell::field_int(conf, "abnap08")) {}

bool SzamlaValtozat::puafas_latszik(const TetelUrlap& u) const { return penzforgalmi_afa(u.g().ev); }

void SzamlaValtozat::ajanl(TetelUrlap& u, bool bevetel) const {
    const shell::Globals& g = u.g();
    if (!ajanl_e() || !g.bx[6]) return;
    if (u.logikai("puafas") && penzforgalmi_afa(g.ev)) return;
    Date telj = u.datum("telj");
    if (telj.is_empty()) return;
    int napok = bevetel ? (halasztas_08(g.ev) ? abnap08_ : abnap_) : 0;
    (void)u.mezo_be("afaesed", Value(telj.add_days(napok)));
}

void SzamlaValtozat::rovat1_elfogadva(TetelUrlap& u, bool bevetel) { ajanl(u, bevetel); }

void SzamlaValtozat::telj_utan(TetelUrlap& u) { (void)u.mezo_be("t_afadat", Value(u.datum("telj"))); }

void SzamlaValtozat::telj_elhagyva(TetelUrlap& u) {
    if (!u.fajta().empty()) ajanl(u, u.fajta() == kBevetel);
    (void)u.mezo_be("datum", Value(u.datum("telj")));
}

void SzamlaValtozat::puafas_utan(TetelUrlap& u) {
    if (u.logikai("puafas")) {
        (void)u.mezo_be("afaesed", Value(Date()));
        return;
    }
    if (!u.rovat(1).empty()) u.rovat_beir(1, u.rovat(1), false);
}

table::Cursor* SzamlaValtozat::korr_szamlak(TetelUrlap& u) { return &*u.tablak().vexo; }

Result<UtolsoSzamla> utolso_szamla(table::Cursor& c) {
    UtolsoSzamla out;
    out.van_rekord = c.record_count() > 0;
    VEXO_TRY(c.set_order(""));
    VEXO_TRY(c.go_bottom());
    if (c.eof()) return out;
    out.van_elo = true;
    auto s = c.get("sorszam");
    out.sorszam = s && s->is_numeric() ? s->as_decimal().truncate().to_int64().value_or(0) : 0;
    auto d = c.get("datum");
    out.datum = d && d->type() == ValueType::Date ? d->date() : Date();
    return out;
}

Result<std::unique_ptr<TetelUrlap>> szlabev2_modell(shell::Globals& g, shell::Prompter& p,
                                                    const shell::FormRegistry& forms, Parbeszedek parbeszedek) {
    TetelTablak t;
    VEXO_TRY(nyit(g.hovas, t.vexo));
    VEXO_TRY(t.vexo->set_buffering(table::Buffering::TableOptimistic));
    auto vexo1 = t.vexo->again();
    if (!vexo1) return vexo1.error();
    t.vexo1 = std::move(*vexo1);
    VEXO_TRY(alaptablak_nyit(g, t));
    if (exists_nocase(g.ktar + "/mgnyil.dbf")) VEXO_TRY(nyit(g.ktar + "/mgnyil.dbf", t.mgnyil));
    if (exists_nocase(g.ktar + "/osaszal.dbf")) VEXO_TRY(nyit(g.ktar + "/osaszal.dbf", t.osaszal));
    mgft_letrehoz(g.mgft);
    auto valtozat = std::make_unique<Szlabev2>(*t.conf);  // before `t` moves into the model
    return uj_urlap(g, p, forms, std::move(t), std::move(valtozat), std::move(parbeszedek));
}

}  // namespace vexo::cashbook
